#pragma once

#include <QDateTime>
#include <QString>

// Firing by preparation time, as a waiting line shows it.
namespace fire {

// At `now`, a line planned to start at `start` is held (minutes to its start, rounded up, at least
// 1) or due; none when it is not planned.
struct Hold {
    enum class State { None, Held, Due };
    State state = State::None;
    int minutes = 0;
    friend bool operator==(const Hold&, const Hold&) = default;
};
[[nodiscard]] Hold holdAt(const QDateTime& start, const QDateTime& now);
// "começar em 4 min" / "agora" in the display's language; empty for none.
[[nodiscard]] QString holdText(const Hold& hold);

} // namespace fire

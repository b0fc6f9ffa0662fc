/*
 * Works out how long a line is still held before its planned start, and words the result for
 * display.
 */
#include "app/shared/components/line_hold.h"

#include <QCoreApplication>

#include <algorithm>

namespace fire {

Hold holdAt(const QDateTime& start, const QDateTime& now)
{
    if (!start.isValid() || !now.isValid())
        return {};
    const qint64 ms = now.msecsTo(start);
    if (ms <= 0)
        return {Hold::State::Due, 0};
    // Part of a minute counts as a whole one: 60'000 ms gives 1, 60'001 gives 2.
    return {Hold::State::Held, int(std::max<qint64>(1, (ms + 59'999) / 60'000))};
}

QString holdText(const Hold& hold)
{
    switch (hold.state) {
    case Hold::State::Held:
        return QCoreApplication::translate("fire", "começar em %1 min").arg(hold.minutes);
    case Hold::State::Due:
        return QCoreApplication::translate("fire", "agora");
    case Hold::State::None:
        break;
    }
    return {};
}

} // namespace fire

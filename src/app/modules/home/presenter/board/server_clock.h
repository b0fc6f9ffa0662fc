#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>

#include <chrono>
#include <deque>
#include <optional>

// The back office's clock as this display sees it. Orders are stamped with the server's clock, so
// their waiting time must be measured with it too: a display whose own clock is minutes off would
// paint every card too early or too late. Each orders reply's Date header, against our clock when
// the reply arrived, gives one sample of the difference; the difference in use is the median of
// the last few samples, so one odd reply cannot move it, and it stays put while the samples only
// wander within the header's one-second grain.
class ServerClock final {
public:
    // Samples kept, and how many must be on hand before the server's clock is trusted at all.
    static constexpr std::size_t kSamples = 5;
    static constexpr std::size_t kQuorum = 3;
    // The Date header counts whole seconds and the reply spends time on the way.
    static constexpr std::chrono::milliseconds kTolerance {2000};
    // A difference worth telling whoever looks at the console.
    static constexpr std::chrono::minutes kNoticeable {2};

    // One reply's Date header (raw) and our clock when it arrived. An absent, unreadable or
    // implausible date is ignored. True when the difference in use changed.
    bool observe(QByteArrayView dateHeader, const QDateTime& arrival);

    // Takes a difference seen before (the last run's) until replies give one of their own.
    void assume(std::chrono::milliseconds offset)
    {
        if (_samples.empty())
            _offset = offset;
    }

    // Server clock minus ours; zero until enough replies agree.
    [[nodiscard]] std::chrono::milliseconds offset() const { return _offset; }
    // True once enough replies agreed on the server's clock, or once as many in a row came without
    // a usable Date (such a server does not tell its time, and ours stands in). Until then "now" and "today"
    // may be another day's: what shows them waits.
    [[nodiscard]] bool learnt() const { return _learnt; }
    // Server clock minus ours as far as the replies so far tell it: the difference in use once
    // learnt, before that the median of the samples on hand (one reply is enough), or the
    // difference assumed once a reply without a usable Date came; nothing before any reply.
    [[nodiscard]] std::optional<std::chrono::milliseconds> guess() const;
    // The server's time when ours reads `local`.
    [[nodiscard]] QDateTime now(const QDateTime& local) const { return local.addMSecs(_offset.count()); }
    [[nodiscard]] bool noticeable() const;

    // An HTTP date in any of its three forms ("Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94
    // 08:49:37 GMT", "Sun Nov  6 08:49:37 1994"), in UTC; nothing when the text is none of them.
    [[nodiscard]] static std::optional<QDateTime> parseHttpDate(QByteArrayView text);
    // A date a working server can send: this century, well after this software was written.
    [[nodiscard]] static bool plausible(const QDateTime& date);

private:
    std::deque<std::chrono::milliseconds> _samples;
    std::chrono::milliseconds _offset {0};
    std::size_t _undated = 0;
    bool _learnt = false;
};

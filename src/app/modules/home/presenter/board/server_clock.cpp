/*
 * Estimates how far the server's clock stands from this one. parseHttpDate() reads a reply's date,
 * observe() turns it into a sample and moves the offset in use when the median strays from it, and
 * guess() gives an early answer before the quorum is met. Replies without a usable date are
 * counted apart, so that a server that tells no time still ends the wait for learnt().
 */
#include "app/modules/home/presenter/board/server_clock.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <array>
#include <vector>

namespace {

int monthOf(QStringView name)
{
    static constexpr std::array<const char*, 12> months {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug",
                                                         "Sep", "Oct", "Nov", "Dec"};
    for (std::size_t i = 0; i < months.size(); ++i) {
        if (name == QLatin1String(months[i]))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

std::optional<QDateTime> utc(int year, QStringView month, int day, int hour, int minute, int second)
{
    // An unknown month comes in as 0, which makes the QDate invalid, as does a day such as 31 Feb.
    const QDate date(year, monthOf(month), day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

int number(const QRegularExpressionMatch& match, int group) { return match.captured(group).toInt(); }

std::chrono::milliseconds median(std::vector<std::chrono::milliseconds> values)
{
    std::sort(values.begin(), values.end());
    // Needs at least one value, which both callers see to. 100, 300, 900 give 300; 100, 300, 500,
    // 900 give (300 + 500) / 2 = 400.
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1)
        return values[middle];
    return (values[middle - 1] + values[middle]) / 2;
}

} // namespace

std::optional<QDateTime> ServerClock::parseHttpDate(QByteArrayView text)
{
    static const QRegularExpression imf(QStringLiteral(
        R"(^(?:Mon|Tue|Wed|Thu|Fri|Sat|Sun), (\d{2}) ([A-Z][a-z]{2}) (\d{4}) (\d{2}):(\d{2}):(\d{2}) GMT$)"));
    static const QRegularExpression rfc850(QStringLiteral(
        R"(^(?:Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday), (\d{2})-([A-Z][a-z]{2})-(\d{2}) (\d{2}):(\d{2}):(\d{2}) GMT$)"));
    static const QRegularExpression asctime(QStringLiteral(
        R"(^(?:Mon|Tue|Wed|Thu|Fri|Sat|Sun) ([A-Z][a-z]{2}) ([ \d]\d) (\d{2}):(\d{2}):(\d{2}) (\d{4})$)"));

    const QString date = QString::fromLatin1(text.data(), text.size()).trimmed();
    if (const auto m = imf.match(date); m.hasMatch())
        return utc(number(m, 3), m.capturedView(2), number(m, 1), number(m, 4), number(m, 5), number(m, 6));
    if (const auto m = rfc850.match(date); m.hasMatch()) {
        // Two-digit years: the nearer century.
        const int yy = number(m, 3);
        // 94 becomes 1994 and 06 becomes 2006.
        return utc(yy < 70 ? 2000 + yy : 1900 + yy, m.capturedView(2), number(m, 1), number(m, 4), number(m, 5),
            number(m, 6));
    }
    if (const auto m = asctime.match(date); m.hasMatch())
        return utc(number(m, 6), m.capturedView(1), m.captured(2).trimmed().toInt(), number(m, 3), number(m, 4),
            number(m, 5));
    return std::nullopt;
}

bool ServerClock::plausible(const QDateTime& date)
{
    // A server whose clock fell back to its epoch, or a garbled header, says nothing about the time.
    return date.isValid() && date.date().year() >= 2020 && date.date().year() < 2100;
}

bool ServerClock::observe(QByteArrayView dateHeader, const QDateTime& arrival)
{
    const std::optional<QDateTime> serverDate =
        dateHeader.isEmpty() || !arrival.isValid() ? std::nullopt : parseHttpDate(dateHeader);
    if (!serverDate || !plausible(*serverDate)) {
        // Replies in a row that do not tell the time: our clock is all there is.
        if (++_undated >= kQuorum)
            _learnt = true;
        return false;
    }
    // One usable date ends the run, as the undated replies must come in a row.
    _undated = 0;

    // The header names the second the reply was made in: its middle is the best guess.
    _samples.push_back(std::chrono::milliseconds(arrival.msecsTo(*serverDate) + 500));
    if (_samples.size() > kSamples)
        _samples.pop_front();
    if (_samples.size() < kQuorum)
        return false;
    // Learnt even when the offset below stays as it is: agreeing with the offset in use is an
    // answer too.
    _learnt = true;

    // A header of 12:00:10 that arrives at 12:00:08.200 gives a sample of 1800 + 500 = 2300 ms. As
    // the median, against an offset of 0, it is beyond the 2000 ms tolerance and replaces it; a
    // median of 1500 would leave 0 in use.
    const std::chrono::milliseconds candidate = median({_samples.begin(), _samples.end()});
    if (std::chrono::abs(candidate - _offset) <= kTolerance)
        return false;
    _offset = candidate;
    return true;
}

std::optional<std::chrono::milliseconds> ServerClock::guess() const
{
    if (_learnt)
        return _offset;
    // Before the quorum, an assumed offset gives way to the samples, however few.
    if (!_samples.empty())
        return median({_samples.begin(), _samples.end()});
    if (_undated > 0)
        return _offset;
    return std::nullopt;
}

bool ServerClock::noticeable() const { return std::chrono::abs(_offset) > kNoticeable; }

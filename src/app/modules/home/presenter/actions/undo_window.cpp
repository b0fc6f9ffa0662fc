/*
 * Keeps a list of finishes that can still be taken back, each with its own deadline, and runs a
 * callback when a window closes. open adds an entry, undoLatest takes the newest away and calls
 * its undo, and check passes expired or no longer live entries to release. One timer drives check
 * while the list has entries.
 */
#include "app/modules/home/presenter/actions/undo_window.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>

namespace {
// Often enough for the seconds on the bar to tick on time.
constexpr std::chrono::milliseconds kPasso {100};
} // namespace

UndoWindow::UndoWindow(QObject* parent) : QObject(parent), _clock([] { return std::chrono::steady_clock::now(); })
{
    _tick.setInterval(kPasso);
    connect(&_tick, &QTimer::timeout, this, &UndoWindow::check);
}

// Windows still open stay held in the queue on disk: the next start sends them.
UndoWindow::~UndoWindow() = default;

void UndoWindow::setWindow(std::chrono::milliseconds window)
{
    // Only windows opened afterwards use the new length, since open fixes each deadline on entry.
    _window = std::clamp(window, std::chrono::milliseconds(0),
        std::chrono::milliseconds(std::chrono::duration_cast<std::chrono::milliseconds>(kMaximo)));
}

void UndoWindow::setClock(Clock clock)
{
    _clock = std::move(clock);
}

void UndoWindow::open(Entry entry)
{
    _open.push_back({std::move(entry), _clock() + _window});
    schedule();
    _shownSeconds = secondsLeft();
    emit changed();
}

bool UndoWindow::undoLatest()
{
    // Expired windows are released first, so an undo pressed between two ticks cannot take back a
    // finish whose time is up.
    check();
    if (_open.empty())
        return false;
    Open latest = std::move(_open.back());
    _open.pop_back();
    schedule();
    _shownSeconds = secondsLeft();
    if (latest.entry.undo)
        latest.entry.undo();
    emit changed();
    emit undone(latest.entry.cardId);
    return true;
}

void UndoWindow::check()
{
    const TimePoint now = _clock();
    // Closing entries are moved out and called after the loop, because a release that reached back
    // into _open would upset the iterators.
    std::vector<Open> due;
    bool dropped = false;
    for (auto it = _open.begin(); it != _open.end();) {
        if (it->entry.alive && !it->entry.alive()) {
            // Nothing left to send: its release only lets go of what it kept.
            due.push_back(std::move(*it));
            it = _open.erase(it);
            dropped = true;
        } else if (it->deadline <= now) {
            due.push_back(std::move(*it));
            it = _open.erase(it);
        } else {
            ++it;
        }
    }
    schedule();
    // In the order the cook finished them.
    for (Open& open : due) {
        if (open.entry.release)
            open.entry.release();
    }
    const int seconds = secondsLeft();
    // The timer ticks every 100 ms, but the signal goes out only when a window closed or the whole
    // second shown has changed.
    if (!due.empty() || dropped || seconds != _shownSeconds) {
        _shownSeconds = seconds;
        emit changed();
    }
}

void UndoWindow::schedule()
{
    // A running timer is left alone, as starting it again would restart its interval and put off
    // the next check.
    if (_open.empty())
        _tick.stop();
    else if (!_tick.isActive())
        _tick.start();
}

QString UndoWindow::text() const
{
    if (_open.empty())
        return {};
    // The header's first line (origin and identification): what the cook reads across the kitchen.
    const QString identificacao = _open.back().entry.identificacao.section(QLatin1Char('\n'), 0, 0);
    return QCoreApplication::translate("UndoWindow", "Pedido %1 finalizado").arg(identificacao);
}

int UndoWindow::secondsLeft() const
{
    if (_open.empty())
        return 0;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(_open.back().deadline - _clock());
    // Rounds up: 4200 ms gives 5199 / 1000 = 5, and 1 ms still gives 1. A deadline already past
    // gives 0.
    return static_cast<int>(std::max<std::int64_t>(0, (left.count() + 999) / 1000));
}

std::chrono::seconds UndoWindow::secondsFrom(const QString& environment, const QString& stored, QString* problem)
{
    const auto read = [](const QString& text) -> std::optional<int> {
        bool ok = false;
        const int seconds = text.trimmed().toInt(&ok);
        if (!ok || seconds < 0 || seconds > kMaximo.count())
            return std::nullopt;
        return seconds;
    };
    // With "61" in the environment and "8" stored, the first exceeds kMaximo, so the result is 8
    // seconds and problem receives "61". When both are unusable, only the first is reported and
    // kPadrao applies.
    for (const QString& text : {environment, stored}) {
        if (text.trimmed().isEmpty())
            continue;
        if (const std::optional<int> seconds = read(text))
            return std::chrono::seconds(*seconds);
        if (problem && problem->isEmpty())
            *problem = text;
    }
    return kPadrao;
}

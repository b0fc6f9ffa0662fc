/*
 * Folds the board's outage, queue and write-problem streams into one banner text. The listeners
 * store what changed and call refresh(), which rebuilds the text from scratch and emits changed().
 * A valid _since is the outage flag throughout, so it is set or cleared before refresh() runs.
 */
#include "app/modules/home/presenter/board/outage_banner.h"

#include "app/modules/configuracoes/domain/errors/failure.h"
#include "app/modules/home/presenter/board/orders_board.h"
#include "app/modules/home/presenter/home_rules.h"

#include <algorithm>

OutageBanner::OutageBanner(OrdersBoard& board, QObject* parent) : QObject(parent), _board(board)
{
    _clock.setInterval(1000);
    connect(&_clock, &QTimer::timeout, this, &OutageBanner::refresh);
    // A new queue size matters while the banner stands, as its text counts the waiting taps;
    // otherwise nothing is redrawn.
    _queueSubscription = _board.queueStream().listen([this](std::size_t) {
        if (outage() || queueNotKept())
            refresh();
    });
    _queueProblemSubscription = _board.queueWriteProblemStream().listen([this](const QString& problem) {
        if (problem == _queueProblem)
            return;
        _queueProblem = problem;
        refresh();
    });
    _outageSubscription = _board.outageStream().listen(
        [this](const std::shared_ptr<const Failure>& failure) { onOutage(failure); });
}

void OutageBanner::onOutage(const std::shared_ptr<const Failure>& failure)
{
    if (!failure) {
        if (!_since.isValid())
            return;
        _since = QDateTime();
        _clock.stop();
        refresh();
        return;
    }
    _refusal = failure->refused() ? failure->message().value_or(QString()) : QString();
    // Later failures of the same outage may change the refusal text but keep the first start time
    // and the running clock.
    if (!_since.isValid()) {
        _since = _board.outageSince();
        _clock.start();
    }
    refresh();
}

void OutageBanner::refresh()
{
    // A finish still in its undo window is not in the queue yet for the cook.
    const std::vector<PendingActions::Action> actions = _board.queuedActions();
    const auto queued = static_cast<std::size_t>(
        std::count_if(actions.begin(), actions.end(), [](const PendingActions::Action& a) { return !a.held(); }));
    if (_since.isValid())
        _text = home_rules::outageBanner(_refusal, _since, _board.agora(), _board.ordersAt(), queued, queueNotKept());
    else if (queueNotKept())
        _text = home_rules::queueNotKeptBanner(queued);
    else
        _text.clear();
    emit changed();
}

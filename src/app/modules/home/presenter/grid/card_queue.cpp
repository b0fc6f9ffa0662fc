#include "app/modules/home/presenter/grid/card_queue.h"

#include <QQmlEngine>

#include <algorithm>

namespace {
bool hasCard(const QObject* cell)
{
    return cell->property("made").toBool();
}
} // namespace

bool CardQueue::request(QObject* cell, int index)
{
    const QQmlEngine* engine = qmlEngine(this);
    if (!cell || !engine || !engine->incubationController())
        return false;
    // A cell selected while it was being made has its card already; queued, it would take a turn
    // it never hands back, and every cell behind it would stay empty.
    if (hasCard(cell))
        return false;
    _waiting.push_back({cell, index});
    // A cell that goes before its turn frees its place.
    connect(cell, &QObject::destroyed, this, [this, cell] { release(cell); });
    emit pendingChanged();
    grantNext();
    return true;
}

void CardQueue::release(QObject* cell)
{
    const int before = pending();
    std::erase_if(_waiting, [cell](const Waiting& w) { return !w.cell || w.cell.data() == cell; });
    // A current cell already gone reads as null here.
    const bool wasCurrent = _current.isNull() || _current.data() == cell;
    if (wasCurrent)
        _current = nullptr;
    grantNext();
    if (pending() != before)
        emit pendingChanged();
}

int CardQueue::pending() const
{
    return static_cast<int>(_waiting.size()) + (_current ? 1 : 0);
}

void CardQueue::grantNext()
{
    if (_current)
        return;
    // A key may have made a waiting cell's card before its turn: it needs none.
    std::erase_if(_waiting, [](const Waiting& w) { return !w.cell || hasCard(w.cell); });
    if (_waiting.empty())
        return;
    const auto first = std::min_element(_waiting.begin(), _waiting.end(),
        [](const Waiting& a, const Waiting& b) { return a.index < b.index; });
    _current = first->cell;
    _waiting.erase(first);
    // The cell starts making its card at once; it releases the turn when the card is made.
    _current->setProperty("turn", true);
}

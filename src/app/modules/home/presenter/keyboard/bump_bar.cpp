/*
 * Turns key presses into a selected card, a line cursor inside it, and requests to the published
 * orders or scroll signals to the page. A press goes from keyPressEvent through the key map to
 * keyDown, where an open speed or recall view takes it first, and otherwise on to perform. Each
 * publication comes in through readOrders, which rebuilds the selection's cards. Both paths meet
 * in afterSelection, which rebuilds the lines and emits what changed; its callers must note the
 * selected row and id before touching the selection. Three single-shot timers end the card numbers
 * and the two views after a time without use.
 */
#include "app/modules/home/presenter/keyboard/bump_bar.h"

#include "app/keys/key_map_file.h"
#include "app/modules/home/domain/entities/pedidos.h"
#include "app/modules/home/presenter/grid/pedidos_grid_model.h"
#include "app/shared/components/card_kds_logic.h"

#include <QKeyEvent>

namespace {

// An item without an id gives an empty text; such a line can hold the cursor, but its status is
// not advanced by key.
QString itemIdText(const DadosItemPedido& item)
{
    // As the product line names itself.
    return item.kdsItemId ? QString::number(item.kdsItemId->toInt()) : QString();
}

// The order id as its card names it (0 for none), so the page can tell the card still shows it.
double cardIdOf(const Pedidos& pedido)
{
    return pedido.kdsPedidoId ? static_cast<double>(pedido.kdsPedidoId->toInt()) : 0;
}

bool repeatsHarmlessly(KeyAction action)
{
    // Moving and scrolling may run while the key is held; anything that changes an order may not.
    switch (action) {
    case KeyAction::Finalizar:
    case KeyAction::AvancarStatus:
    case KeyAction::Finalizados:
    case KeyAction::Velocidade:
    case KeyAction::Desfazer:
        return false;
    default:
        return true;
    }
}

} // namespace

BumpBar::BumpBar(QQuickItem* parent) : QQuickItem(parent), _keyMap(key_map_file::load())
{
    setFlag(ItemIsFocusScope, false);
    setActiveFocusOnTab(false);
    // Single shot, because keyUsed starts the countdown again on each key and the timeout must act
    // once.
    _keyboardIdle.setSingleShot(true);
    _keyboardIdle.setInterval(kKeyboardIdleMs);
    connect(&_keyboardIdle, &QTimer::timeout, this, [this] {
        _numbersShown = false;
        emit numbersShownChanged();
    });
    _recallIdle.setSingleShot(true);
    _recallIdle.setInterval(kRecallIdleMs);
    connect(&_recallIdle, &QTimer::timeout, this, [this] { setRecallOpen(false); });
    _speedIdle.setSingleShot(true);
    _speedIdle.setInterval(kSpeedIdleMs);
    connect(&_speedIdle, &QTimer::timeout, this, [this] { setSpeedOpen(false); });
}

void BumpBar::setOrders(PublishedOrders* orders)
{
    if (orders == _orders)
        return;
    // The old object must be cut off first, or its later publications would still run readOrders
    // here.
    if (_orders)
        disconnect(_orders, nullptr, this, nullptr);
    _orders = orders;
    if (_orders) {
        connect(_orders, &PublishedOrders::published, this, &BumpBar::readOrders);
        connect(_orders, &PublishedOrders::cardBack, this, &BumpBar::cardBack);
    }
    // Read at once rather than at the next publication; with null orders this hands the selection
    // an empty list of cards.
    readOrders();
    emit ordersChanged();
}

void BumpBar::setColumns(int columns)
{
    // At least 1, because the page keys divide by the column count.
    columns = std::max(columns, 1);
    if (columns == _columns)
        return;
    _columns = columns;
    emit columnsChanged();
}

void BumpBar::setFirstVisible(int index)
{
    index = std::max(index, 0);
    if (index == _firstVisible)
        return;
    _firstVisible = index;
    emit firstVisibleChanged();
}

void BumpBar::setVisibleCount(int count)
{
    // At least 1, because this is also the step of the page keys, and 0 would leave them without
    // effect.
    count = std::max(count, 1);
    if (count == _visibleCount)
        return;
    _visibleCount = count;
    emit visibleCountChanged();
}

void BumpBar::setKeyboardIdleMs(int ms)
{
    // If the timer is running, QTimer starts the countdown over with the new interval.
    _keyboardIdle.setInterval(ms);
    emit timingChanged();
}

void BumpBar::setRecallIdleMs(int ms)
{
    _recallIdle.setInterval(ms);
    emit timingChanged();
}

void BumpBar::setSpeedIdleMs(int ms)
{
    _speedIdle.setInterval(ms);
    emit timingChanged();
}

int BumpBar::rowCount() const
{
    return _orders ? static_cast<int>(_orders->cells().size()) : 0;
}

const Pedidos* BumpBar::selectedPedido() const
{
    const int row = _selection.row();
    // The pointer leads into the published cells, so callers use it at once and do not keep it
    // past a publication.
    if (row < 0 || row >= rowCount())
        return nullptr;
    return &_orders->cells()[static_cast<std::size_t>(row)].pedido;
}

QString BumpBar::lineItemId() const
{
    // _line is either -1 or a valid index into _lines; refreshLines restores that whenever the
    // list is rebuilt.
    return _line >= 0 ? _lines[static_cast<std::size_t>(_line)].kdsItemId : QString();
}

int BumpBar::lineProductRow() const
{
    return _line >= 0 ? _lines[static_cast<std::size_t>(_line)].productRow : -1;
}

void BumpBar::readOrders()
{
    // One card per cell in the same order, so a row of the selection is also an index into
    // cells().
    std::vector<GridSelection::Card> cards;
    if (_orders) {
        cards.reserve(_orders->cells().size());
        for (const PedidosGridModel::Cell& cell : _orders->cells()) {
            GridSelection::Card card;
            card.leaving = cell.kind == home_rules::CellKind::Exit;
            if (cell.pedido.kdsPedidoId)
                card.kdsPedidoId = cell.pedido.kdsPedidoId->toInt();
            cards.push_back(card);
        }
    }
    // Taken before update(), which may move the selection; both the check below and afterSelection
    // compare against them.
    const int rowBefore = _selection.row();
    const auto idBefore = _selection.kdsPedidoId();
    _selection.update(std::move(cards));
    if (idBefore && _selection.kdsPedidoId() != idBefore) {
        // Its order left under the selection: an undo brings both back.
        _leftSelected.push_back(*idBefore);
        // Past 16 remembered orders the oldest is forgotten.
        if (_leftSelected.size() > kLeftSelectedKept)
            _leftSelected.pop_front();
    }
    afterSelection(rowBefore, idBefore);
}

void BumpBar::cardBack(qint64 kdsPedidoId)
{
    // Only an order that was selected as it left gets the selection back; another one returning
    // leaves it where it is.
    const auto left = std::find(_leftSelected.begin(), _leftSelected.end(), kdsPedidoId);
    if (left == _leftSelected.end() || !_orders)
        return;
    // Forgotten even when the order has no row now, so one departure restores the selection at
    // most once.
    _leftSelected.erase(left);
    const int row = _orders->rowOf(kdsPedidoId);
    if (row >= 0)
        selectRow(row);
}

void BumpBar::afterSelection(int rowBefore, std::optional<std::int64_t> idBefore)
{
    // Read before refreshLines, which replaces the lines these values come from.
    const QString lineBefore = lineItemId();
    const int productRowBefore = lineProductRow();
    // The row signs are compared as well because a card may have no id: going from no selection to
    // such a card leaves both ids empty and equal.
    if (_selection.kdsPedidoId() != idBefore || (_selection.row() < 0) != (rowBefore < 0))
        _line = -1; // another card: its lines start without a cursor
    // Needed even when the card is the same, since a publication may have changed its items.
    refreshLines();
    if (_selection.row() != rowBefore)
        emit selectionChanged();
    if (lineItemId() != lineBefore || lineProductRow() != productRowBefore)
        emit lineChanged();
}

void BumpBar::refreshLines()
{
    // Saved before the clear, because lineItemId() reads from _lines.
    const QString cursorId = lineItemId();
    const int cursorAt = _line;
    _lines.clear();
    // Flattens the card into one list: each product's own item, then its further items, all with
    // that product's row. A first product with one further item and a second with none give
    // product rows 0, 0, 1.
    if (const Pedidos* pedido = selectedPedido()) {
        const auto produtos = listProdutos(pedido->itensPedido.value_or(std::vector<ItensPedido>()));
        for (std::size_t p = 0; p < produtos.size(); ++p) {
            const int productRow = static_cast<int>(p);
            _lines.push_back({itemIdText(produtos[p].produto), productRow});
            for (const ItensPedido& further : produtos[p].produto.itensPedido.value_or(std::vector<ItensPedido>()))
                _lines.push_back({itemIdText(further), productRow});
        }
    }
    if (cursorAt < 0 || _lines.empty()) {
        _line = -1;
        return;
    }
    // The cursor stays on its line; when the line went, on the one that took its place.
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        // Empty ids are left out of the match, or the cursor would jump to the first line without
        // an id.
        if (!cursorId.isEmpty() && _lines[i].kdsItemId == cursorId) {
            _line = static_cast<int>(i);
            return;
        }
    }
    // With the cursor at 3 and three lines left, it lands on 2, the last one.
    _line = std::min(cursorAt, static_cast<int>(_lines.size()) - 1);
}

void BumpBar::keyUsed()
{
    // start() on a running timer begins the countdown again, so the numbers go only after a full
    // quiet interval.
    _keyboardIdle.start();
    if (!_numbersShown) {
        _numbersShown = true;
        emit numbersShownChanged();
    }
    if (_recallOpen)
        _recallIdle.start();
    if (_speedOpen)
        _speedIdle.start();
}

void BumpBar::keyPressEvent(QKeyEvent* event)
{
    const KeyChord chord = KeyChord::fromEvent(*event);
    // Recorded for every key, bound or not, before anything is decided, so that the matching
    // release and any repeat are recognised.
    const HeldKeys::Press press = _held.press(*event);
    keyUsed();
    const std::optional<KeyAction> action = _keyMap.action(chord);
    if (action && press.modifier) {
        // Acts when let go alone (keyReleaseEvent), so a chord through it (Ctrl+Alt+F2) does nothing.
        event->accept();
        return;
    }
    // A key that keyDown does not take stays unaccepted, and Qt can pass it on to the parent item.
    event->setAccepted(keyDown(chord, action, press.repeat));
}

// Asks the speed page first, then the recall view, then the grid. While a view is open every key
// is reported as taken, even one that does nothing, so none gets past it.
bool BumpBar::keyDown(const KeyChord& chord, std::optional<KeyAction> action, bool repeat)
{
    if (_speedOpen) {
        // As the recall view: the page covers the grid, so only its own keys act.
        if (repeat && (action == KeyAction::Velocidade || action == KeyAction::Finalizados))
            return true;
        // Escape closes the view only while the key map gives it no action of its own; a bound
        // Escape does what it is bound to.
        if (action == KeyAction::Velocidade || (!action && chord.key == Qt::Key_Escape))
            setSpeedOpen(false);
        else if (action == KeyAction::Finalizados)
            setRecallOpen(true);
        else if (action == KeyAction::Esquerda)
            emit speedDayRequested(-1);
        else if (action == KeyAction::Direita)
            emit speedDayRequested(1);
        return true;
    }
    if (_recallOpen) {
        // The view covers the grid: only its own keys act, so nothing is finished unseen.
        if ((action == KeyAction::Finalizados && !repeat) || (!action && chord.key == Qt::Key_Escape))
            setRecallOpen(false);
        else if (action == KeyAction::Velocidade && !repeat)
            setSpeedOpen(true);
        else if (action == KeyAction::Acima || action == KeyAction::PaginaAcima)
            emit recallScrollRequested(-1);
        else if (action == KeyAction::Abaixo || action == KeyAction::PaginaAbaixo)
            emit recallScrollRequested(1);
        return true;
    }
    if (!action) {
        if (chord.key == Qt::Key_Escape && (_line >= 0 || _selection.hasSelection())) {
            // Escape steps back: first the line cursor, then the selection.
            const int rowBefore = _selection.row();
            const auto idBefore = _selection.kdsPedidoId();
            if (_line >= 0) {
                _line = -1;
                emit lineChanged();
            } else {
                _selection.clear();
                afterSelection(rowBefore, idBefore);
            }
            return true;
        }
        return false;
    }
    perform(*action, repeat);
    return true;
}

void BumpBar::keyReleaseEvent(QKeyEvent* event)
{
    // A modifier let go alone acts here as a first press, with repeat false, through the same
    // keyDown as other keys.
    if (const std::optional<KeyChord> lone = _held.release(*event)) {
        if (const std::optional<KeyAction> action = _keyMap.action(*lone)) {
            keyUsed();
            keyDown(*lone, action, false);
        }
    }
    event->accept();
}

void BumpBar::focusOutEvent(QFocusEvent* event)
{
    // Releases made elsewhere never reach us.
    _held.clear();
    QQuickItem::focusOutEvent(event);
}

void BumpBar::perform(int action)
{
    const auto& actions = allKeyActions();
    // The number comes from the page as a plain int, so it is checked before it indexes the list
    // of actions.
    if (action >= 0 && action < static_cast<int>(actions.size())) {
        keyUsed();
        perform(actions[static_cast<std::size_t>(action)], false);
    }
}

void BumpBar::perform(KeyAction action, bool repeat)
{
    if (repeat && !repeatsHarmlessly(action))
        return;
    // With the logo and an error up, the cards are not on screen: nothing may act on them unseen.
    if (!gridShown() && action != KeyAction::Finalizados && action != KeyAction::Velocidade)
        return;
    switch (action) {
    case KeyAction::Cartao1:
    case KeyAction::Cartao2:
    case KeyAction::Cartao3:
    case KeyAction::Cartao4:
    case KeyAction::Cartao5:
    case KeyAction::Cartao6:
    case KeyAction::Cartao7:
    case KeyAction::Cartao8:
    case KeyAction::Cartao9: {
        // Counts on Cartao1 to Cartao9 being consecutive. Cartao3 gives 2, so with 8 as the first
        // visible index it selects row 10; a position beyond the screen or the last order does
        // nothing.
        const int n = static_cast<int>(action) - static_cast<int>(KeyAction::Cartao1);
        if (n < _visibleCount && _firstVisible + n < rowCount())
            selectRow(_firstVisible + n);
        break;
    }
    case KeyAction::Esquerda:
        moveSelection(GridSelection::Move::Left);
        break;
    case KeyAction::Direita:
        moveSelection(GridSelection::Move::Right);
        break;
    case KeyAction::Acima:
        moveSelection(GridSelection::Move::Up);
        break;
    case KeyAction::Abaixo:
        moveSelection(GridSelection::Move::Down);
        break;
    case KeyAction::PaginaAcima:
    case KeyAction::PaginaAbaixo: {
        // A screen is whole rows; the selection goes a screen along too, so it stays in sight.
        const int step = action == KeyAction::PaginaAbaixo ? _visibleCount : -_visibleCount;
        // First index of the last grid row: 10 orders in 4 columns give 9 / 4 * 4 = 8. Clamping to
        // it keeps the scroll at the start of a row at the end of the list.
        const int lastRowStart = std::max(rowCount() - 1, 0) / _columns * _columns;
        emit gridScrollRequested(std::clamp(_firstVisible + step, 0, lastRowStart));
        // With 10 orders and 8 per screen, paging down from row 5 stops at 9 instead of 13.
        if (_selection.hasSelection())
            selectRow(std::clamp(_selection.row() + step, 0, std::max(rowCount() - 1, 0)));
        break;
    }
    case KeyAction::Primeiro:
    case KeyAction::Ultimo: {
        const int rowBefore = _selection.row();
        const auto idBefore = _selection.kdsPedidoId();
        if (action == KeyAction::Primeiro)
            _selection.selectFirst();
        else
            _selection.selectLast();
        afterSelection(rowBefore, idBefore);
        break;
    }
    case KeyAction::Finalizar:
        // Carried out here, on the published orders: the card only shows the busy state.
        if (const Pedidos* pedido = selectedPedido())
            (void)_orders->finishByKey(static_cast<std::int64_t>(cardIdOf(*pedido)));
        break;
    case KeyAction::LinhaSeguinte:
        moveLine(1);
        break;
    case KeyAction::LinhaAnterior:
        moveLine(-1);
        break;
    case KeyAction::AvancarStatus:
        if (!_selection.hasSelection())
            break;
        // The first press only shows which line the next one changes.
        if (_line < 0)
            moveLine(1);
        else if (const Pedidos* pedido = selectedPedido(); pedido && !lineItemId().isEmpty())
            (void)_orders->advanceLineByKey(static_cast<std::int64_t>(cardIdOf(*pedido)), lineItemId());
        break;
    case KeyAction::RolarCartaoAcima:
    case KeyAction::RolarCartaoAbaixo:
        if (_selection.hasSelection())
            emit cardScrollRequested(_selection.row(), action == KeyAction::RolarCartaoAbaixo ? 1 : -1);
        break;
    case KeyAction::Finalizados:
        setRecallOpen(!_recallOpen);
        break;
    case KeyAction::Velocidade:
        setSpeedOpen(!_speedOpen);
        break;
    // Needs no selection. _orders is not null at this point, because gridShown() was required
    // above.
    case KeyAction::Desfazer:
        (void)_orders->undoByKey();
        break;
    }
}

void BumpBar::moveSelection(GridSelection::Move move)
{
    const int rowBefore = _selection.row();
    const auto idBefore = _selection.kdsPedidoId();
    _selection.move(move, _columns, _firstVisible);
    afterSelection(rowBefore, idBefore);
}

void BumpBar::selectRow(int row)
{
    const int rowBefore = _selection.row();
    const auto idBefore = _selection.kdsPedidoId();
    // When row 4 is refused, the tries go 5, 3, 6, 2 and so on. The loop stops short of rowCount()
    // steps, since no other card can be further away.
    if (!_selection.select(row)) {
        // A card leaving there: the nearest one that stays, searching forwards first.
        for (int step = 1; step < rowCount(); ++step) {
            if (_selection.select(row + step) || _selection.select(row - step))
                break;
        }
    }
    afterSelection(rowBefore, idBefore);
}

void BumpBar::moveLine(int step)
{
    if (!_selection.hasSelection())
        moveSelection(GridSelection::Move::Right); // selects the first card on screen
    // Still empty when there is no card to select or the card has no items.
    if (_lines.empty())
        return;
    // Adding count before the remainder keeps it from going negative. With 4 lines, forwards from
    // 3 gives 8 % 4 = 0 and backwards from 0 gives 3 % 4 = 3.
    const int count = static_cast<int>(_lines.size());
    // From no cursor, forwards starts at the first line and backwards at the last.
    _line = _line < 0 ? (step > 0 ? 0 : count - 1) : (_line + step + count) % count;
    emit lineChanged();
}

void BumpBar::openRecall()
{
    setRecallOpen(true);
}

void BumpBar::closeRecall()
{
    setRecallOpen(false);
}

void BumpBar::openSpeed()
{
    setSpeedOpen(true);
}

void BumpBar::closeSpeed()
{
    setSpeedOpen(false);
}

void BumpBar::speedTouched()
{
    // A late touch must not start the countdown of a page that is already closed.
    if (_speedOpen)
        _speedIdle.start();
}

// This and setRecallOpen call each other, but only to close, and closing calls nothing back, so
// the chain ends there.
void BumpBar::setSpeedOpen(bool open)
{
    // One view over the grid at a time.
    if (open)
        setRecallOpen(false);
    // Done before the check for no change, so opening a page that is already open gives it a fresh
    // countdown.
    if (open)
        _speedIdle.start();
    else
        _speedIdle.stop();
    if (open == _speedOpen)
        return;
    _speedOpen = open;
    emit speedOpenChanged();
}

void BumpBar::setRecallOpen(bool open)
{
    // The other view closes before this one's flag is set, so listeners never see both open.
    if (open)
        setSpeedOpen(false);
    if (open)
        _recallIdle.start();
    else
        _recallIdle.stop();
    if (open == _recallOpen)
        return;
    // Set before the signal, so a handler reading recallOpen gets the new value.
    _recallOpen = open;
    emit recallOpenChanged();
}

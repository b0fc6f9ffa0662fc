/*
 * Keeps the list of orders that left the display, fed from two places: cards seen leaving the
 * source, put on top, and the stored history, read once and placed below them. Each published
 * change is compared with the cards leaving at the last look, and a new exit becomes a row whose
 * state is then followed part by part. Rows from the history carry no parts, which is how the
 * later passes tell them apart. A clock that may not know the time yet governs the history read,
 * the stamps and the daily clearing, so these steps are tried again on each scan and each timer
 * tick.
 */
#include "app/modules/home/presenter/recall/finished_orders.h"

#include "app/history/service_speed.h"

#include "app/modules/configuracoes/domain/entities/painel_pedidos1.h"
#include "app/shared/components/card_kds_logic.h"
#include "app/shared/components/produto_tile_logic.h"
#include "app/language/language_choice.h"
#include "app/history/history_store.h"
#include "app/shared/functions/fraction_converter.h"
#include "app/modules/home/presenter/board/history_feed.h"
#include "framework/modular.h"

#include <QLocale>

#include <algorithm>

namespace {

// A quantity as the history keeps it ("2", "0.5"), back to the number the card wrote it from.
Number qtdNumber(const QString& text)
{
    bool whole = false;
    const qint64 count = text.toLongLong(&whole);
    return whole ? Number(count) : Number(text.toDouble());
}

QString lineText(const DadosItemPedido& produto, bool principal)
{
    // The texts of the card's line; the layout values of the panel play no part in them.
    const ProdutoLinha linha = describeProduto(produto, principal, PainelPedidos());
    return linha.qtdText + linha.descricaoText;
}

} // namespace

FinishedOrders::FinishedOrders(QObject* parent) : QAbstractListModel(parent)
{
    // The timer is only set up here and starts in setSource(). Each tick tries the history first,
    // as the clock may have become known since, then clears what belongs to a past service day.
    _dayCheck.setInterval(std::chrono::minutes(1));
    connect(&_dayCheck, &QTimer::timeout, this, [this] {
        loadHistory();
        keepToServiceDay();
    });
}

int FinishedOrders::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant FinishedOrders::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry& entry = _entries[static_cast<std::size_t>(index.row())];
    switch (role) {
    case IdentificacaoRole:
        return entry.identificacao;
    case ItensRole:
        return entry.itens;
    case FinalizadoEmRole:
        return entry.finalizadoEm;
    case NaFilaRole:
        return entry.naFila;
    case ComoRole:
        return entry.como;
    case AguardandoRole:
        return entry.aguardando;
    default:
        return {};
    }
}

QHash<int, QByteArray> FinishedOrders::roleNames() const
{
    return {{IdentificacaoRole, "identificacao"}, {ItensRole, "itens"}, {FinalizadoEmRole, "finalizadoEm"},
        {NaFilaRole, "naFila"}, {ComoRole, "como"}, {AguardandoRole, "aguardandoEnvio"}};
}

void FinishedOrders::setSource(PublishedOrders* source)
{
    if (source == _source)
        return;
    // The old source must be let go of first, or its signals would go on changing this list.
    if (_source)
        disconnect(_source, nullptr, this, nullptr);
    _source = source;
    if (_source) {
        connect(_source, &PublishedOrders::published, this, &FinishedOrders::scanSource);
        connect(_source, &PublishedOrders::queuedFinishesChanged, this, &FinishedOrders::refreshStates);
        connect(_source, &PublishedOrders::departed, this, &FinishedOrders::refreshStates);
        connect(_source, &PublishedOrders::cardBack, this, &FinishedOrders::dropReturned);
    }
    // Forgetting the old source's exits lets the scan below record cards already leaving in the
    // new one. The rows listed so far stay.
    _leaving.clear();
    // A clock given through setClock() beforehand is kept.
    if (!_clock) {
        // The server's clock, as the history's feed keeps it.
        Modular* modular = Modular::current();
        QPointer<HistoryFeed> feed(modular ? modular->find<HistoryFeed>() : nullptr);
        _clock = [feed]() -> std::optional<QDateTime> {
            // No feed, or one destroyed since, means this computer's time. A feed that does not
            // know the time yet gives nothing instead, which puts the history read off.
            if (!feed)
                return QDateTime::currentDateTime();
            return feed->now();
        };
    }
    loadHistory();
    scanSource();
    _dayCheck.start();
    emit sourceChanged();
}

std::optional<QDateTime> FinishedOrders::now() const
{
    return _clock ? _clock() : std::optional(QDateTime::currentDateTime());
}

QDateTime FinishedOrders::serviceDayStart(const QDateTime& now)
{
    return history::serviceDayStart(now);
}

void FinishedOrders::loadHistory()
{
    if (_historyLoaded)
        return;
    // The service day is the server's: read once its clock is known.
    const std::optional<QDateTime> at = now();
    // The flag is still unset here, so the next scan or tick tries again.
    if (!at)
        return;
    // Set before the store is looked up: with no store, or with the list already full, the read is
    // not tried again.
    _historyLoaded = true;
    Modular* modular = Modular::current();
    HistoryStore* store = modular ? modular->find<HistoryStore>() : nullptr;
    if (!store || count() >= kCapacity)
        return;
    // Only the free places are asked for: with 3 rows shown, 47 of the 50.
    QList<history::DepartedOrder> orders = store->departedSince(serviceDayStart(*at), kCapacity - count());
    // What this run already shows (it left before the clock was known) is not listed twice.
    orders.removeIf([this](const history::DepartedOrder& order) {
        return std::any_of(_entries.begin(), _entries.end(),
            [&order](const Entry& entry) { return entry.kdsPedidoId == order.kdsPedidoId; });
    });
    if (orders.isEmpty())
        return;
    beginInsertRows(QModelIndex(), count(), count() + static_cast<int>(orders.size()) - 1);
    for (const history::DepartedOrder& order : orders) {
        QStringList itens;
        for (const history::LineRecord& line : order.lines)
            itens.append(fraction(qtdNumber(line.qtd)) + QStringLiteral("x - ") + line.descricao);
        Pedidos pedido;
        pedido.origem = order.origem;
        pedido.identificacao = order.identificacao;
        // The parts are left empty, so refreshStates() and dropReturned() pass over this row, and
        // its time is not taken as stamped by our clock.
        _entries.push_back({identificacaoText(pedido), itens,
            QLocale().toString(order.leftAt, language::clockFormat(false)), order.kdsPedidoId, false,
            order.how ? history::departureName(*order.how) : QString(), order.leftAt});
    }
    endInsertRows();
    emit countChanged();
}

void FinishedOrders::keepToServiceDay()
{
    const std::optional<QDateTime> at = now();
    if (!at)
        return;
    // What left while the server's clock was not known yet was stamped by ours: put it right.
    const qint64 offset = QDateTime::currentDateTime().msecsTo(*at);
    for (std::size_t row = 0; row < _entries.size(); ++row) {
        Entry& entry = _entries[row];
        if (!entry.byOwnClock)
            continue;
        // Cleared along with the shift, so that a later call does not move the same time twice.
        entry.byOwnClock = false;
        // With the server at 12:05 and this computer at 12:00 the offset is five minutes, and a
        // row stamped 11:58 becomes 12:03.
        entry.leftAt = entry.leftAt.addMSecs(offset);
        entry.finalizadoEm = QLocale().toString(entry.leftAt, language::clockFormat(false));
        const QModelIndex changed = index(static_cast<int>(row));
        emit dataChanged(changed, changed, {FinalizadoEmRole});
    }
    // This comes after the correction above, so that the rows are compared with the server's day
    // in the server's time. A row that left exactly at the start stays, as does one without a
    // valid time.
    const QDateTime start = serviceDayStart(*at);
    removeRowsWhere([&start](const Entry& entry) { return entry.leftAt.isValid() && entry.leftAt < start; });
}

void FinishedOrders::scanSource()
{
    if (!_source)
        return;
    // The history is read before new exits are recorded, so its rows are appended below whatever
    // this scan puts on top.
    loadHistory();
    keepToServiceDay();
    std::set<std::int64_t> leaving;
    // Until the server's clock is known this computer's stands in, and is put right later.
    const std::optional<QDateTime> server = now();
    const QDateTime at = server.value_or(QDateTime::currentDateTime());
    for (const PedidosGridModel::Cell& cell : _source->cells()) {
        if (cell.kind != home_rules::CellKind::Exit)
            continue;
        const Pedidos& pedido = cell.pedido;
        // Without an id a card could not be recognised at the next scan and would be recorded
        // again each time.
        if (!pedido.kdsPedidoId)
            continue;
        const std::int64_t id = pedido.kdsPedidoId->toInt();
        leaving.insert(id);
        // If order 7 was leaving at the last look and 7 and 9 are now, only 9 is recorded.
        if (!_leaving.contains(id)) {
            record(pedido, at);
            // record() puts its row at the front and trims only the back, so front() is the row
            // just made.
            _entries.front().byOwnClock = !server;
        }
    }
    // Replaced as a whole, not added to: an order whose card came back is forgotten here and is
    // recorded again if it leaves once more.
    _leaving = std::move(leaving);
}

void FinishedOrders::dropReturned(qint64 kdsPedidoId)
{
    // Only this run's rows that have not left for good.
    removeRowsWhere([kdsPedidoId](const Entry& entry) {
        return !entry.parts.empty() && entry.como.isEmpty() && entry.kdsPedidoId == kdsPedidoId;
    });
}

void FinishedOrders::removeRowsWhere(const std::function<bool(const Entry&)>& drop)
{
    bool dropped = false;
    // Going from the end keeps the row numbers still to be visited right after an erase. Each row
    // is announced on its own, the new count once at the end.
    for (int row = count() - 1; row >= 0; --row) {
        if (!drop(_entries[static_cast<std::size_t>(row)]))
            continue;
        beginRemoveRows(QModelIndex(), row, row);
        _entries.erase(_entries.begin() + row);
        endRemoveRows();
        dropped = true;
    }
    if (dropped)
        emit countChanged();
}

QStringList FinishedOrders::itemLines(const Pedidos& pedido)
{
    QStringList lines;
    // A card without items gives an empty list. Items nested in a line are listed one level deep.
    for (const ProdutoDoCard& line : listProdutos(pedido.itensPedido.value_or(std::vector<ItensPedido>()))) {
        lines.append(lineText(line.produto, true));
        for (const ItensPedido& further : line.produto.itensPedido.value_or(std::vector<ItensPedido>()))
            lines.append(QStringLiteral("    ") + lineText(further, false));
    }
    return lines;
}

void FinishedOrders::record(const Pedidos& pedido, const QDateTime& when)
{
    beginInsertRows(QModelIndex(), 0, 0);
    std::optional<std::int64_t> id;
    if (pedido.kdsPedidoId)
        id = pedido.kdsPedidoId->toInt();
    // An expo card's lines name the order of their own location; the card's own id need not be one.
    std::set<std::int64_t> parts;
    for (const ItensPedido& line : pedido.itensPedido.value_or(std::vector<ItensPedido>())) {
        if (line.kdsPedidoId)
            parts.insert(line.kdsPedidoId->toInt());
    }
    // When no line names an order, the card's own id stands as the single part to wait for.
    if (parts.empty() && id)
        parts.insert(*id);
    // The time is taken as the server's here; scanSource() marks the row afterwards when it was
    // not.
    Entry entry {identificacaoText(pedido), itemLines(pedido), QLocale().toString(when, language::clockFormat(false)),
        id, false, QString(), when, false, std::move(parts)};
    // The state is settled before the row goes in, so the view first sees it complete and needs no
    // dataChanged.
    refreshState(entry);
    _entries.push_front(std::move(entry));
    endInsertRows();
    if (_entries.size() > static_cast<std::size_t>(kCapacity)) {
        // A 51st row makes count() 51, so the range removed is row 50 alone, the oldest.
        beginRemoveRows(QModelIndex(), kCapacity, count() - 1);
        _entries.resize(kCapacity);
        endRemoveRows();
    }
    emit countChanged();
}

bool FinishedOrders::refreshState(Entry& entry) const
{
    bool naFila = false;
    QString como;
    const bool aguardando = _source && std::any_of(entry.parts.begin(), entry.parts.end(),
        [this](std::int64_t part) { return _source->heldFinishes().contains(part); });
    if (_source && _source->tracksDepartures()) {
        // One part that has not left keeps the whole row queued with no way of leaving. Say the
        // card's own order is 5 and its parts are 4 and 5: with 4 gone by "sumiu" and 5 by "toque"
        // the row says "toque", whereas with only 4 gone it stays queued.
        for (const std::int64_t part : entry.parts) {
            const auto left = _source->departures().find(part);
            if (left == _source->departures().end()) {
                naFila = true;
                como.clear();
                break;
            }
            // The card's own order says how; an expo sale's other parts say it otherwise.
            if (como.isEmpty() || part == entry.kdsPedidoId)
                como = left->second;
        }
    } else {
        // Without tracked departures only the card's own id is looked up in the queue, and how it
        // left stays as it was.
        naFila = entry.kdsPedidoId && _source && _source->queuedFinishes().contains(*entry.kdsPedidoId);
        como = entry.como;
    }
    // In its undo window it is not in the queue yet, whatever the history says.
    if (aguardando)
        naFila = false;
    // Callers rely on this answer to signal only rows that really changed.
    if (naFila == entry.naFila && como == entry.como && aguardando == entry.aguardando)
        return false;
    entry.naFila = naFila;
    entry.como = como;
    entry.aguardando = aguardando;
    return true;
}

void FinishedOrders::refreshStates()
{
    for (std::size_t row = 0; row < _entries.size(); ++row) {
        Entry& entry = _entries[row];
        // Rows read from the history have left already.
        if (entry.parts.empty())
            continue;
        if (!refreshState(entry))
            continue;
        const QModelIndex at = index(static_cast<int>(row));
        // One pass settles these three values together, so they are announced together.
        emit dataChanged(at, at, {NaFilaRole, ComoRole, AguardandoRole});
    }
}

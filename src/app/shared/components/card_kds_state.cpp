/*
 * Holds the state of one order card and keeps it in step with the order, the panel configuration,
 * the clock, the window and pending status changes. Work runs in three stages: rebuild describes
 * the order's lines into _sources, layLines measures them into the rows of _lines, and placeList
 * decides how much of the list shows. Each stage ends by running the next, so a change enters at
 * the earliest stage it touches: a new order at the first, a new width at the second, scrolling at
 * the third. Taps go out through tapLine to the shared actions.
 */
#include "app/shared/components/card_kds_state.h"

#include "app/app_bloc.h"
#include "app/shared/components/card_kds_logic.h"
#include "app/shared/components/card_registry.h"
#include "app/shared/components/line_hold.h"
#include "app/modules/home/domain/entities/item_status.h"
#include "app/shared/components/produto_tile_logic.h"
#include "app/shared/text/line_measures.h"
#include "app/shared/text/text_fit.h"
#include "app/shared/components/pedido_actions.h"
#include "app/shared/functions/config_color.h"
#include "app/shared/functions/discover_background_color.h"
#include "app/shared/marks/warning_marks.h"
#include "framework/modular.h"

#include <QDateTime>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

// Each stream is tied to the least work that answers it: a new panel configuration can change
// everything, a finish answer only the busy state, a queue change only the rows.
CardKdsState::CardKdsState(QObject* parent)
    : QObject(parent), _actions(Modular::get<IPedidoActions>()), _appBloc(Modular::get<AppBloc>())
{
    _painelSubscription = _appBloc.painelPedidos1Stream().listen([this](const PainelPedidos&) {
        _gate.pass([this] { rebuild(); });
    });
    // The answer itself is not read; refreshBusy asks the actions about this card's own order
    // instead.
    _finishSubscription = _actions.finalizarPedidoStream().listen([this](const ResponseState&) {
        _gate.pass([this] { refreshBusy(); });
    });
    // One subscription for all the card's lines: the queue marks a line whose change waits in it.
    _queueSubscription = _actions.queueStream().listen([this](std::size_t) { _gate.pass([this] { layLines(); }); });
    // Marks switched on or off on the settings screen: the lines are described afresh.
    _marks = WarningMarks::ofRun();
    if (_marks)
        connect(_marks, &WarningMarks::enabledChanged, this, [this] { _gate.pass([this] { rebuild(); }); });
}

CardKdsState::~CardKdsState()
{
    // The registry was given this pointer in enroll; leaving takes it back before the card is
    // gone.
    if (_registry)
        _registry->leave(this);
}

void CardKdsState::setRegistry(CardRegistry* registry)
{
    if (registry == _registry)
        return;
    // The old registry is left while _registry still points to it; enroll then works on the new
    // one.
    if (_registry)
        _registry->leave(this);
    _registry = registry;
    enroll();
    emit registryChanged();
}

// An empty order stands in when there is none, so the other methods read fields without asking
// first. Do not keep the reference past setPedido, which replaces what it refers to.
const Pedidos& CardKdsState::shown() const
{
    static const Pedidos none;
    return _pedido ? *_pedido : none;
}

// The card is entered under its order's id, so this has to run again whenever the order or the
// registry changes. An order without an id takes the card out.
void CardKdsState::enroll()
{
    if (!_registry)
        return;
    if (shown().kdsPedidoId)
        _registry->enter(shown().kdsPedidoId->toInt(), this);
    else
        _registry->leave(this);
}

void CardKdsState::componentComplete()
{
    if (_gate.complete()) {
        rebuild();
        refreshBusy();
    }
}

// There is no comparison with the previous order: every assignment describes and measures the card
// again. _pedido is set first because the three calls below read it through shown().
void CardKdsState::setPedido(const QVariant& pedido)
{
    _pedido = pedidoOf(pedido);
    emit pedidoChanged();
    enroll();
    rebuild();
    refreshBusy();
}

void CardKdsState::setShownIn(QQuickItem* item)
{
    if (item == _shownIn)
        return;
    // Without this, the former item changing windows would still move this card's height.
    if (_shownIn)
        disconnect(_shownIn, &QQuickItem::windowChanged, this, &CardKdsState::followWindow);
    _shownIn = item;
    if (item)
        connect(item, &QQuickItem::windowChanged, this, &CardKdsState::followWindow);
    // windowChanged reports later changes only, so the window the item already has is taken here.
    // No item gives a window height of 0, and with it a card height of 0.
    followWindow(item ? item->window() : nullptr);
    emit shownInChanged();
}

void CardKdsState::followWindow(QQuickWindow* window)
{
    // Lets go of the former window's height, so that just one window drives the card.
    disconnect(_windowHeightConnection);
    if (window)
        _windowHeightConnection = connect(window, &QWindow::heightChanged, this, [this](int height) { setWindowHeight(height); });
    setWindowHeight(window ? window->height() : 0);
}

void CardKdsState::setWindowHeight(qreal height)
{
    if (height == _windowHeight)
        return;
    _windowHeight = height;
    emit windowHeightChanged();
    // cardHeight() is worked out from this height at each call, so the card has changed too.
    emit cardChanged();
}

void CardKdsState::setTick(const QDateTime& tick)
{
    if (tick == _tick)
        return;
    _tick = tick;
    emit tickChanged();
    // The order is unchanged: only the time-driven header can have moved on, and a held line's
    // wait.
    if (_tick.isValid() && updateHeader(_tick))
        emit cardChanged();
    // _planned comes from rebuild: a card with no planned start is spared a full measuring at
    // every tick. Where there is one, the hold text may change and with it the row's height.
    if (_tick.isValid() && _planned)
        layLines();
}

// Tells whether the stage or a colour differs from the stored one and leaves the signal to the
// caller: setTick emits only on a change, rebuild emits in any case.
bool CardKdsState::updateHeader(const QDateTime& now)
{
    const PainelPedidos& painel = _appBloc.painelPedidos1();
    const int stage = static_cast<int>(waitingStageOf(shown(), painel, now));
    const QRgb header = corFundo(shown(), painel, now);
    const QColor headerColor = QColor::fromRgba(header);
    const QColor headerTextColor = QColor::fromRgba(discoverTextColorByBgColor(header));
    if (stage == _waitingStage && headerColor == _headerColor && headerTextColor == _headerTextColor)
        return false;
    _waitingStage = stage;
    _headerColor = headerColor;
    _headerTextColor = headerTextColor;
    return true;
}

void CardKdsState::rebuild()
{
    _identificacao = identificacaoText(shown());
    // An expo card says under its identification how far its locations are.
    if (const QString prontos = prontosText(shown()); !prontos.isEmpty())
        _identificacao += QStringLiteral("\n") + prontos;
    const bool hasFirst = shown().itensPedido && !shown().itensPedido->empty();
    _tempoLancto = hasFirst ? shown().itensPedido->front().tempoLancto.value_or(QString()) : QString();
    _qtdItens = shown().qtdItensPedido ? shown().qtdItensPedido->toText() : QString();

    // The tick is the back office's time (it stamps the orders); until the first one, our own.
    updateHeader(_tick.isValid() ? _tick : QDateTime::currentDateTime());

    const PainelPedidos& painel = _appBloc.painelPedidos1();
    auto hitsOf = [this](const DadosItemPedido& line) {
        return _marks ? warning_marks::hitsOfLine(line, [this](const QString& text) { return _marks->hits(text); })
                      : warning_marks::Hits();
    };
    // Cleared before the loop because the loop only raises it: one line with an allergy hit marks
    // the whole card.
    _alergia = false;
    _sources.clear();
    static const std::vector<ItensPedido> noLines;
    // Each product goes in followed by its further lines, one source per row and in the same
    // order, so a row number is also an index into _sources. tapLine depends on that.
    for (const ProdutoDoCard& line : listProdutos(shown().itensPedido ? *shown().itensPedido : noLines)) {
        const Produto& produto = line.produto;
        Source main;
        main.kind = CardLineModel::Line;
        main.tileIndex = line.index;
        if (produto.kdsItemId)
            main.kdsItemId = produto.kdsItemId->toInt();
        main.status = produto.status;
        main.linha = describeProduto(produto, true, painel);
        main.estacao = produto.estacao.value_or(QString());
        main.estacaoSemResposta = produto.estacaoSemResposta;
        main.inicioPreparo = produto.inicioPreparo;
        const auto& further = produto.itensPedido;
        // The bottom margin belongs to the product's last row, which is the main line only when no
        // further line follows.
        main.lastOfProduct = !further || further->empty();
        main.hits = hitsOf(produto);
        _alergia = _alergia || !main.hits.allergies.isEmpty();
        _sources.push_back(std::move(main));
        if (!further)
            continue;
        for (std::size_t i = 0; i < further->size(); ++i) {
            const ItensPedido& item = (*further)[i];
            Source next;
            next.kind = CardLineModel::Further;
            // Further lines carry their product's index and so get its background.
            next.tileIndex = line.index;
            if (item.kdsItemId)
                next.kdsItemId = item.kdsItemId->toInt();
            next.status = item.status;
            next.linha = describeProduto(item, false, painel);
            next.estacao = item.estacao.value_or(QString());
            next.estacaoSemResposta = item.estacaoSemResposta;
            next.inicioPreparo = item.inicioPreparo;
            next.lastOfProduct = i + 1 == further->size();
            next.hits = hitsOf(item);
            _alergia = _alergia || !next.hits.allergies.isEmpty();
            _sources.push_back(std::move(next));
        }
    }
    // Has to be set before layLines, which reads the clock only when something is planned.
    _planned = std::any_of(_sources.begin(), _sources.end(), [](const Source& s) { return s.inicioPreparo.isValid(); });
    emit cardChanged();
    layLines();
}

// layLines emits linesChanged only when the quantity column or the inset moves, so this setter and
// the two after it announce their own value themselves.
void CardKdsState::setFontFamily(const QString& family)
{
    if (family == _fontFamily)
        return;
    _fontFamily = family;
    emit linesChanged();
    layLines();
}

void CardKdsState::setTextScale(qreal scale)
{
    if (scale == _textScale)
        return;
    _textScale = scale;
    emit linesChanged();
    layLines();
}

void CardKdsState::setLinesWidth(qreal width)
{
    if (width == _linesWidth)
        return;
    _linesWidth = width;
    emit linesChanged();
    layLines();
}

// Size 11 at scale 1.5 is 16.5 and becomes 17. The floor of 1 is needed because Qt fonts take only
// pixel sizes above zero.
int CardKdsState::pixels(qreal size) const
{
    return std::max(1, static_cast<int>(std::lround(size * _textScale)));
}

qreal CardKdsState::inset() const
{
    return _appBloc.painelPedidos1().espacamentoEntreLinhasItensPedido.value_or(display_defaults::kEspacamentoEntreLinhasItensPedido);
}

// Fits the texts of every source and stacks the rows from top to bottom. Fitting may change a
// text's size, so heights are taken at the fitted size and not at the one asked for. It works from
// _sources alone and never changes them, which lets a resize or a queue change skip rebuild.
void CardKdsState::layLines()
{
    const PainelPedidos& painel = _appBloc.painelPedidos1();
    LineMeasures* measures = LineMeasures::ofRun();
    auto fit = [&](const QString& text, const TextStyle& style, qreal width, FitOptions options) {
        return measures ? measures->fit(text, style, width, options) : fitText(text, style, width, options);
    };
    const qreal inset = this->inset();
    // Held at zero while the view has no width yet, or when the margins use it all up.
    const qreal textWidth = std::max<qreal>(0, _linesWidth - 2 * inset);
    const int qtdSize = pixels(tamFonteQtd());
    const int descricaoSize = pixels(painel.tamFonteProdutoDescricao.value_or(display_defaults::kTamFonteProdutoDescricao));
    const qreal observacao = painel.tamFonteObservacao.value_or(display_defaults::kTamFonteObservacao);
    const int notasSize = pixels(observacao);
    // Notes at size 9 still get a location label of 11, before scaling.
    const int estacaoSize = pixels(std::max<qreal>(11, observacao));

    // The widest quantity (bold on a product line, regular on a further one) sets the column.
    qreal widest = 0;
    for (const Source& source : _sources)
        widest = std::max(widest, widestLine(source.linha.qtdText, {_fontFamily, source.linha.bold, qtdSize}, measures));
    // The column takes at least a ninth of the text width and at most half. With 360 the bounds
    // are 40 and 180: a needed width of 20 gives 40, 60 gives 60, and 250 gives 180.
    const qreal qtdColumn = std::min(textWidth / 2, std::max(textWidth / 9, boxWidthFor(widest)));
    const qreal rest = std::max<qreal>(0, textWidth - qtdColumn);
    // The same fallback to 0 as in tapLine, so lineQueued is asked with the order id that the
    // change was sent with.
    const std::int64_t pedidoId = shown().kdsPedidoId.value_or(Number(0)).toInt();

    // Once for the card: a local time read against the time zone costs, line after line.
    const QDateTime holdClock = _planned ? (_tick.isValid() ? _tick : QDateTime::currentDateTime()).toUTC() : QDateTime();
    std::vector<CardLineModel::Row> rows;
    rows.reserve(_sources.size());
    qreal top = 0;
    // A text's height as the row's Text lays it out, whole pixels.
    auto heightOf = [&](const FittedText& fitted, const TextStyle& style) {
        return std::ceil(fittedHeight(fitted, style, measures));
    };
    for (std::size_t i = 0; i < _sources.size(); ++i) {
        const Source& source = _sources[i];
        const ProdutoLinha& linha = source.linha;
        CardLineModel::Row row;
        row.kind = source.kind;
        row.kdsItemId = source.kdsItemId ? QString::number(*source.kdsItemId) : QString();
        row.tileIndex = source.tileIndex;
        row.background = QColor::fromRgba(tileBackground(source.tileIndex));
        const bool main = source.kind == CardLineModel::Line;
        // Two pixels separate products; the first one has nothing above it.
        row.gap = main && i > 0 ? 2 : 0;
        row.top = main ? inset : 0;
        row.bottom = source.lastOfProduct ? inset : 0;
        if (!source.estacao.isEmpty()) {
            // Fitted to the full text width, since the label stands above both columns.
            const FittedText estacao = fit(source.estacao, {_fontFamily, true, estacaoSize}, textWidth, {});
            row.estacao = estacao.text;
            row.estacaoSize = estacao.pixelSize;
            row.estacaoSemResposta = source.estacaoSemResposta;
        }
        row.qtdSource = linha.qtdText;
        const FittedText qtd = fit(linha.qtdText, {_fontFamily, linha.bold, qtdSize}, qtdColumn, {false, true});
        row.qtd = qtd.text;
        row.qtdSize = qtd.pixelSize;
        row.qtdVisible = linha.qtdVisible;
        row.descricaoSource = linha.descricaoText;
        const FittedText descricao = fit(linha.descricaoText, {_fontFamily, linha.bold, descricaoSize}, rest, {});
        row.descricao = descricao.text;
        row.descricaoSize = descricao.pixelSize;
        row.descricaoElided = descricao.elided;
        // Absent notes differ from empty ones: this flag decides below whether a notes row takes
        // up height.
        row.temNotas = linha.notas.has_value();
        if (linha.notas) {
            row.notasSource = *linha.notas;
            const FittedText notas = fit(*linha.notas, {_fontFamily, false, notasSize}, rest, {});
            row.notas = notas.text;
            row.notasSize = notas.pixelSize;
            row.notasElided = notas.elided;
        } else {
            row.notasSize = notasSize;
        }
        // The warnings under the description, in bold at the notes' size, each kind on a line of its
        // own beside its icon; the row fits them as it fits the rest, here only their room is reckoned.
        qreal marcas = 0;
        if (!source.hits.empty()) {
            const qreal room = std::max<qreal>(0, textWidth - warning_marks::iconRoomFor(notasSize));
            const TextStyle style {_fontFamily, true, notasSize};
            auto markLine = [&](const QStringList& words, QString& text) {
                if (words.isEmpty())
                    return;
                text = words.join(QStringLiteral(", "));
                const FittedText fitted = fit(text, style, room, {});
                // Each kind takes the taller of its icon and its text, and the kinds add up: 20
                // and 24 make 44.
                marcas += std::max<qreal>(warning_marks::iconSizeFor(notasSize),
                    heightOf(fitted, {_fontFamily, true, fitted.pixelSize}));
            };
            row.marcaSize = notasSize;
            markLine(source.hits.allergies, row.marcaAlergia);
            markLine(source.hits.without, row.marcaSem);
            row.marcasHeight = marcas;
        }
        row.color = QColor::fromRgba(linha.color);
        row.bold = linha.bold;
        row.underline = linha.decoration == StatusDecoration::Underline;
        row.strikeOut = linha.decoration == StatusDecoration::StrikeOut;
        // Only a line still waiting is held or due; one in preparation or ready has started.
        const fire::Hold hold = itemStatusOf(source.status) == ItemStatus::Aguardando
            ? fire::holdAt(source.inicioPreparo, holdClock)
            : fire::Hold {};
        row.start = {fire::holdText(hold), hold.state == fire::Hold::State::Held};
        {
            const qreal qtdHeight = heightOf(qtd, {_fontFamily, linha.bold, qtd.pixelSize});
            const qreal label = source.estacao.isEmpty()
                ? 0
                : heightOf({row.estacao, row.estacaoSize, false, false}, {_fontFamily, true, row.estacaoSize});
            // The location's label over the texts; the warnings right under the description,
            // before the notes: a line shown in part shows them with its description.
            row.textY = row.gap + row.top + label;
            row.marcasY = row.textY + std::max(qtdHeight, heightOf(descricao, {_fontFamily, linha.bold, descricao.pixelSize}));
            row.notasY = row.marcasY + marcas;
            // The notes' own lines end the texts; their row is as tall as the quantity at least.
            const qreal notasHeight = row.temNotas
                ? heightOf({row.notas, row.notasSize, false, false}, {_fontFamily, false, row.notasSize})
                : 0;
            row.startY = row.temNotas ? row.notasY + notasHeight : row.notasY;
            // The start mark, in the notes' size and bold, under the line's own texts.
            const qreal startHeight = row.start.text.isEmpty()
                ? 0
                : heightOf({row.start.text, notasSize, false, false}, {_fontFamily, true, notasSize});
            row.textBottom = row.startY + startHeight;
            // With gap 2, inset 4, no label, marks or start text, quantity 30, description 20 and
            // notes 15, textY is 6 and notasY 36. The notes end at 51, yet their row counts as 30
            // high, so a last row is 36 + 30 + 4 = 70. Without notes it is 36 + 4 = 40.
            row.rowHeight = (row.temNotas ? row.notasY + std::max(qtdHeight, notasHeight) : row.notasY)
                + startHeight + row.bottom;
            // The row starts where the heights so far end, so top may grow only after it is
            // stored.
            row.rowTop = top;
            top += row.rowHeight;
        }
        if (source.kdsItemId) {
            // busy means this card's own request is still unanswered, while queued is what the
            // shared actions say of the line. A line without an item id gets neither.
            row.busy = std::find(_busyItems.begin(), _busyItems.end(), *source.kdsItemId) != _busyItems.end();
            row.queued = _actions.lineQueued(pedidoId, *source.kdsItemId);
        }
        rows.push_back(std::move(row));
    }
    _lines.update(std::move(rows));
    // Reads the height of the new rows, so it has to follow the update.
    placeList();
    if (qtdColumn != _qtdColumn || inset != _laidInset) {
        _qtdColumn = qtdColumn;
        _laidInset = inset;
        emit linesChanged();
    }
}

// Room, marker and scroll position change nothing inside the rows, so this setter and the next two
// only place the list and measure no text.
void CardKdsState::setListRoom(qreal room)
{
    if (room == _listRoom)
        return;
    _listRoom = room;
    placeList();
}

void CardKdsState::setMarkerRoom(qreal room)
{
    if (room == _markerRoom)
        return;
    _markerRoom = room;
    placeList();
}

void CardKdsState::setListTop(qreal top)
{
    if (top == _listTop)
        return;
    _listTop = top;
    placeList();
}

void CardKdsState::placeList()
{
    const qreal height = _lines.height();
    // Half a pixel is tolerated: a height of 300.4 in a room of 300 still counts as fitting.
    const bool overflows = height > _listRoom + 0.5;
    // A height of 500 in a room of 300 overflows; with a marker of 40, the list is given the whole
    // rows that go into 260, which keeps the marker's place free.
    const qreal shown = overflows ? _lines.wholeRowsIn(std::max<qreal>(0, _listRoom - _markerRoom)) : height;
    const int below = overflows ? _lines.rowsBelow(_listTop + shown) : 0;
    // Scrolling comes through here at each step, so an unchanged result stays silent.
    if (height == _linesHeight && overflows == _listOverflows && shown == _listHeight && below == _linesBelow)
        return;
    _linesHeight = height;
    _listOverflows = overflows;
    _listHeight = shown;
    _linesBelow = below;
    emit listChanged();
}

// Rows without an item id carry an empty text, which is why an empty id must not match. The first
// match wins, and -1 means there is none.
int CardKdsState::rowOf(const QString& kdsItemId) const
{
    const auto& rows = _lines.rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!kdsItemId.isEmpty() && rows[i].kdsItemId == kdsItemId)
            return static_cast<int>(i);
    }
    return -1;
}

// True means that the change was asked for, not that it succeeded.
bool CardKdsState::tapLine(int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= _sources.size())
        return false;
    const Source& source = _sources[static_cast<std::size_t>(row)];
    // A line without an item id cannot be changed on the server.
    if (!source.kdsItemId)
        return false;
    // The next status is worked out from the one in _sources, which a tap does not update; a
    // second tap during the wait would ask for the same status again.
    if (std::find(_busyItems.begin(), _busyItems.end(), *source.kdsItemId) != _busyItems.end())
        return false;
    const auto status = static_cast<std::int64_t>(statusAfterTap(source.status, _appBloc.painelPedidos1()));
    (void)alterarStatus(*source.kdsItemId, status, shown().kdsPedidoId.value_or(Number(0)).toInt());
    return true;
}

bool CardKdsState::keyLine(const QString& kdsItemId)
{
    const int row = rowOf(kdsItemId);
    if (row < 0)
        return false;
    // Sent before the tap, and also when the tap is then refused, as for a busy line; the return
    // value speaks only of the tap.
    emit lineKeyed(row);
    return tapLine(row);
}

// Runs at once up to the wait, so the line is marked busy before tapLine returns. The arguments
// are taken by value because the coroutine goes on after its caller has returned.
QCoro::Task<> CardKdsState::alterarStatus(std::int64_t kdsItemId, std::int64_t status, std::int64_t pedidoId)
{
    _busyItems.push_back(kdsItemId);
    layLines();
    // The card can be destroyed while the answer is awaited; in that case no member may be touched
    // afterwards.
    QPointer<CardKdsState> self(this);
    IPedidoActions& actions = _actions;
    co_await actions.postAlterarStatusItemPedido(kdsItemId, status, pedidoId);
    if (!self)
        co_return;
    // The line is released without looking at the answer, and no new status is stored here.
    std::erase(_busyItems, kdsItemId);
    layLines();
}

// Empty without an order id, where pedidoId gives 0.
QString CardKdsState::pedidoIdText() const
{
    return shown().kdsPedidoId ? QString::number(shown().kdsPedidoId->toInt()) : QString();
}

// Numbers in QML are doubles, which hold whole ids exactly up to 2^53.
double CardKdsState::pedidoId() const
{
    // The product lines send an integer order id; an order without one sends 0.
    return shown().kdsPedidoId ? static_cast<double>(shown().kdsPedidoId->toInt()) : 0;
}

QColor CardKdsState::badgeTextColor() const
{
    // The count is drawn in the colour opposite to the badge's fill.
    return _headerTextColor == QColor(Qt::black) ? QColor(Qt::white) : QColor(Qt::black);
}

qreal CardKdsState::tamFonteCabecalho() const
{
    return _appBloc.painelPedidos1().tamFonteCabecalhoCard.value_or(display_defaults::kTamFonteCabecalhoCard);
}

// Not yet scaled: layLines puts it through pixels.
qreal CardKdsState::tamFonteQtd() const
{
    return _appBloc.painelPedidos1().tamFonteQtdProduto.value_or(display_defaults::kTamFonteQtdProduto);
}

qreal CardKdsState::cardHeight() const
{
    // The leading :: picks the free function; without it the name would find this member, which
    // takes no arguments.
    return ::cardHeight(_windowHeight, _appBloc.painelPedidos1().qtdLinhasPanelPedidos);
}

// Asks the actions afresh by order id, 0 when there is none, and emits only when the busy state or
// the warning differs from the stored one.
void CardKdsState::refreshBusy()
{
    const std::int64_t id = shown().kdsPedidoId.value_or(Number(0)).toInt();
    const bool busy = _actions.finishing(id);
    QString warning = _actions.finishWarning(id);
    if (busy == _busy && warning == _finishWarning)
        return;
    _busy = busy;
    _finishWarning = std::move(warning);
    emit busyChanged();
}

void CardKdsState::finalizar()
{
    // _busy is only as fresh as the last refreshBusy, so the check below also asks the actions
    // directly.
    const Number id = shown().kdsPedidoId.value_or(Number(0));
    // A finish already on its way stays as it was asked for. (The finish key goes to the published
    // orders, not through a card.)
    if (_busy || _actions.finishing(id.toInt()))
        return;
    // The orders state keeps the busy state by order; this card follows it through the stream.
    (void)_actions.postFinalizarPedido(id);
}

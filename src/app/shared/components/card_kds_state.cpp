#include "app/shared/components/card_kds_state.h"

#include "app/app_bloc.h"
#include "app/shared/components/card_kds_logic.h"
#include "app/shared/components/produto_tile_logic.h"
#include "app/shared/text/line_measures.h"
#include "app/shared/text/text_fit.h"
#include "app/shared/components/pedido_actions.h"
#include "app/shared/functions/config_color.h"
#include "app/shared/functions/discover_background_color.h"
#include "framework/modular.h"

#include <QDateTime>
#include <QPointer>

#include <algorithm>
#include <cmath>

CardKdsState::CardKdsState(QObject* parent)
    : QObject(parent), _actions(Modular::get<IPedidoActions>()), _appBloc(Modular::get<AppBloc>())
{
    _painelSubscription = _appBloc.painelPedidos1Stream().listen([this](const PainelPedidos&) {
        _gate.pass([this] { rebuild(); });
    });
    _finishSubscription = _actions.finalizarPedidoStream().listen([this](const ResponseState&) {
        _gate.pass([this] { refreshBusy(); });
    });
}

void CardKdsState::componentComplete()
{
    if (_gate.complete()) {
        rebuild();
        refreshBusy();
    }
}

void CardKdsState::setPedido(const QVariant& pedido)
{
    _pedido = pedido.metaType() == QMetaType::fromType<Pedidos>() ? *static_cast<const Pedidos*>(pedido.constData()) : Pedidos();
    emit pedidoChanged();
    rebuild();
    refreshBusy();
}

void CardKdsState::setWindowHeight(qreal height)
{
    if (height == _windowHeight)
        return;
    _windowHeight = height;
    emit windowHeightChanged();
    emit cardChanged();
}

void CardKdsState::setTick(const QDateTime& tick)
{
    if (tick == _tick)
        return;
    _tick = tick;
    emit tickChanged();
    // The order is unchanged: only the time-driven header can have moved on.
    if (_tick.isValid() && updateHeader(_tick))
        emit cardChanged();
}

bool CardKdsState::updateHeader(const QDateTime& now)
{
    const PainelPedidos& painel = _appBloc.painelPedidos1();
    const int stage = static_cast<int>(waitingStageOf(_pedido, painel, now));
    const QRgb header = corFundo(_pedido, painel, now);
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
    _identificacao = identificacaoText(_pedido);
    // An expo card says under its identification how far its locations are.
    if (const QString prontos = prontosText(_pedido); !prontos.isEmpty())
        _identificacao += QStringLiteral("\n") + prontos;
    const bool hasFirst = _pedido.itensPedido && !_pedido.itensPedido->empty();
    _tempoLancto = hasFirst ? _pedido.itensPedido->front().tempoLancto.value_or(QString()) : QString();
    _qtdItens = _pedido.qtdItensPedido ? _pedido.qtdItensPedido->toText() : QString();

    // The tick is the back office's time (it stamps the orders); until the first one, our own.
    updateHeader(_tick.isValid() ? _tick : QDateTime::currentDateTime());

    std::vector<ProdutoListModel::Linha> linhas;
    const PainelPedidos& painel = _appBloc.painelPedidos1();
    std::vector<std::pair<QString, bool>> quantidades;
    _linhasPorProduto.clear();
    for (ProdutoDoCard& line : listProdutos(_pedido.itensPedido.value_or(std::vector<ItensPedido>()))) {
        quantidades.emplace_back(describeProduto(line.produto, true, painel).qtdText, true);
        int count = 1;
        for (const ItensPedido& item : line.produto.itensPedido.value_or(std::vector<ItensPedido>())) {
            quantidades.emplace_back(describeProduto(Produto::fromItem(item), false, painel).qtdText, false);
            ++count;
        }
        _linhasPorProduto.push_back(count);
        linhas.push_back({line.index, std::move(line.produto)});
    }
    _produtos.update(std::move(linhas));
    emit cardChanged();
    if (quantidades != _quantidades) {
        _quantidades = std::move(quantidades);
        _qtdTextWidth.reset();
        emit quantidadesChanged();
    }
}

void CardKdsState::setFontFamily(const QString& family)
{
    if (family == _fontFamily)
        return;
    _fontFamily = family;
    _qtdTextWidth.reset();
    emit quantidadesChanged();
}

void CardKdsState::setQtdPixelSize(int size)
{
    if (size == _qtdPixelSize)
        return;
    _qtdPixelSize = size;
    _qtdTextWidth.reset();
    emit quantidadesChanged();
}

qreal CardKdsState::qtdTextWidth() const
{
    if (!_qtdTextWidth) {
        qreal widest = 0;
        LineMeasures* measures = LineMeasures::ofRun();
        if (_qtdPixelSize > 0)
            for (const auto& [text, bold] : _quantidades)
                widest = std::max(widest, widestLine(text, {_fontFamily, bold, _qtdPixelSize}, measures));
        _qtdTextWidth = boxWidthFor(widest);
    }
    return *_qtdTextWidth;
}

int CardKdsState::linhasDesde(int row) const
{
    int linhas = 0;
    for (std::size_t i = std::max(0, row); i < _linhasPorProduto.size(); ++i)
        linhas += _linhasPorProduto[i];
    return linhas;
}

QString CardKdsState::pedidoIdText() const
{
    return _pedido.kdsPedidoId ? QString::number(_pedido.kdsPedidoId->toInt()) : QString();
}

double CardKdsState::pedidoId() const
{
    // The product lines send an integer order id; an order without one sends 0.
    return _pedido.kdsPedidoId ? static_cast<double>(_pedido.kdsPedidoId->toInt()) : 0;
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

qreal CardKdsState::tamFonteQtd() const
{
    return _appBloc.painelPedidos1().tamFonteQtdProduto.value_or(display_defaults::kTamFonteQtdProduto);
}

qreal CardKdsState::cardHeight() const
{
    return ::cardHeight(_windowHeight, _appBloc.painelPedidos1().qtdLinhasPanelPedidos);
}

void CardKdsState::refreshBusy()
{
    const std::int64_t id = _pedido.kdsPedidoId.value_or(Number(0)).toInt();
    const bool busy = _actions.finishing(id);
    QString warning = _actions.finishWarning(id);
    if (busy == _busy && warning == _finishWarning)
        return;
    _busy = busy;
    _finishWarning = std::move(warning);
    emit busyChanged();
}

void CardKdsState::finalizar(bool byKey)
{
    const Number id = _pedido.kdsPedidoId.value_or(Number(0));
    // A finish already on its way stays as it was asked for.
    if (_busy || _actions.finishing(id.toInt()))
        return;
    // Said only for the finish that really goes out, of the order this card shows.
    if (byKey)
        _actions.finishByKey(id.toInt());
    // The orders state keeps the busy state by order; this card follows it through the stream.
    (void)_actions.postFinalizarPedido(id);
}

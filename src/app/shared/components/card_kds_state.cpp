#include "app/shared/components/card_kds_state.h"

#include "app/app_bloc.h"
#include "app/shared/components/card_kds_logic.h"
#include "app/shared/components/pedido_actions.h"
#include "app/shared/functions/config_color.h"
#include "app/shared/functions/discover_background_color.h"
#include "framework/modular.h"

#include <QDateTime>
#include <QPointer>

CardKdsState::CardKdsState(QObject* parent)
    : QObject(parent), _actions(Modular::get<IPedidoActions>()), _appBloc(Modular::get<AppBloc>())
{
    _painelSubscription = _appBloc.painelPedidos1Stream().listen([this](const PainelPedidos&) { rebuild(); });
}

void CardKdsState::setPedido(const QVariant& pedido)
{
    _pedido = pedido.metaType() == QMetaType::fromType<Pedidos>() ? *static_cast<const Pedidos*>(pedido.constData()) : Pedidos();
    emit pedidoChanged();
    rebuild();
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
    const bool hasFirst = _pedido.itensPedido && !_pedido.itensPedido->empty();
    _tempoLancto = hasFirst ? _pedido.itensPedido->front().tempoLancto.value_or(QString()) : QString();
    _qtdItens = _pedido.qtdItensPedido ? _pedido.qtdItensPedido->toText() : QString();

    updateHeader(QDateTime::currentDateTime());

    std::vector<ProdutoListModel::Linha> linhas;
    for (ProdutoDoCard& line : listProdutos(_pedido.itensPedido.value_or(std::vector<ItensPedido>())))
        linhas.push_back({line.index, std::move(line.produto)});
    _produtos.update(std::move(linhas));
    emit cardChanged();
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
    return _appBloc.painelPedidos1().tamFonteCabecalhoCard.value_or(kFallbackTamFonteCabecalho);
}

qreal CardKdsState::cardHeight() const
{
    return ::cardHeight(_windowHeight, _appBloc.painelPedidos1().qtdLinhasPanelPedidos);
}

void CardKdsState::setBusy(bool busy)
{
    if (busy == _busy)
        return;
    _busy = busy;
    emit busyChanged();
}

void CardKdsState::finalizar()
{
    if (_busy)
        return;
    finalizarPedido();
}

QCoro::Task<> CardKdsState::finalizarPedido()
{
    setBusy(true);
    QPointer<CardKdsState> self(this);
    IPedidoActions& actions = _actions;
    co_await actions.postFinalizarPedido(_pedido.kdsPedidoId.value_or(Number(0)));
    if (!self)
        co_return;
    setBusy(false);
}

#include "app/shared/components/card_kds_state.h"

#include "app/app_bloc.h"
#include "app/modules/home/presenter/home_bloc.h"
#include "app/shared/components/card_kds_logic.h"
#include "app/shared/functions/config_color.h"
#include "app/shared/functions/discover_background_color.h"
#include "framework/modular.h"

#include <QDateTime>
#include <QPointer>

CardKdsState::CardKdsState(QObject* parent)
    : QObject(parent), _homeBloc(Modular::get<HomeBloc>()), _appBloc(Modular::get<AppBloc>())
{
    _painelSubscription = _appBloc.painelPedidos1Stream().listen([this](const PainelPedidos&) { rebuild(); });
    // Every publication of the orders redraws the home screen; the header colour follows the clock then.
    _pedidosSubscription = _homeBloc.pedidosStream().listen([this](const ResponseState&) { rebuild(); });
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

void CardKdsState::rebuild()
{
    const PainelPedidos& painel = _appBloc.painelPedidos1();
    _identificacao = identificacaoText(_pedido);
    const bool hasFirst = _pedido.itensPedido && !_pedido.itensPedido->empty();
    _tempoLancto = hasFirst ? _pedido.itensPedido->front().tempoLancto.value_or(QString()) : QString();
    _qtdItens = _pedido.qtdItensPedido ? _pedido.qtdItensPedido->toText() : QString();

    // Orders are stamped by the server's clock: their waiting time is measured by it too.
    const QDateTime now = _homeBloc.agora();
    _waitingStage = static_cast<int>(waitingStageOf(_pedido, painel, now));
    const QRgb header = corFundo(_pedido, painel, now);
    _headerColor = QColor::fromRgba(header);
    _headerTextColor = QColor::fromRgba(discoverTextColorByBgColor(header));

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
    HomeBloc& homeBloc = _homeBloc;
    co_await homeBloc.postFinalizarPedido(_pedido.kdsPedidoId.value_or(Number(0)));
    if (!self)
        co_return;
    setBusy(false);
}

/*
 * Keeps what one product tile draws in step with its inputs, the panel configuration and the queue
 * of waiting actions. Changes that affect texts or layout go through rebuild(), which recomputes
 * the line and its further lines, while the queued mark has its own path in refreshQueued(). Both
 * streams reach these methods through _gate, and componentComplete() runs them once more if the
 * gate asks for it. A tap starts a coroutine that holds the busy state until the order action
 * ends.
 */
#include "app/shared/components/produto_tile_state.h"

#include "app/app_bloc.h"
#include "app/shared/components/pedido_actions.h"
#include "framework/modular.h"

#include <QPointer>

#include <cmath>

ProdutoTileState::ProdutoTileState(QObject* parent)
    : QObject(parent), _actions(Modular::get<IPedidoActions>()), _appBloc(Modular::get<AppBloc>())
{
    _painelSubscription = _appBloc.painelPedidos1Stream().listen([this](const PainelPedidos&) {
        _gate.pass([this] { rebuild(); });
    });
    _queueSubscription = _actions.queueStream().listen([this](std::size_t) { _gate.pass([this] { refreshQueued(); }); });
}

void ProdutoTileState::componentComplete()
{
    if (_gate.complete()) {
        rebuild();
        refreshQueued();
    }
}

void ProdutoTileState::refreshQueued()
{
    // A line without an item id is never queued. The order id is a double cut towards zero, so
    // 12.9 asks about order 12, the same cut alterarStatus() makes.
    const bool queued = _produto.kdsItemId &&
        _actions.lineQueued(static_cast<std::int64_t>(std::trunc(_pedidoId)), _produto.kdsItemId->toInt());
    if (queued == _queued)
        return;
    _queued = queued;
    emit queuedChanged();
}

void ProdutoTileState::setProduto(const QVariant& produto)
{
    // A variant holding any type other than Produto gives an empty product; the cast relies on
    // this exact type match.
    _produto = produto.metaType() == QMetaType::fromType<Produto>() ? *static_cast<const Produto*>(produto.constData()) : Produto();
    emit produtoChanged();
    rebuild();
    refreshQueued();
}

void ProdutoTileState::setIndex(int index)
{
    if (index == _index)
        return;
    _index = index;
    emit indexChanged();
    rebuild();
}

void ProdutoTileState::setPedidoId(double pedidoId)
{
    if (pedidoId == _pedidoId)
        return;
    _pedidoId = pedidoId;
    emit pedidoIdChanged();
    // The order id plays no part in the texts, so only the queued mark has to be looked up again.
    refreshQueued();
}

void ProdutoTileState::setPrincipal(bool principal)
{
    if (principal == _principal)
        return;
    _principal = principal;
    emit principalChanged();
    rebuild();
}

void ProdutoTileState::rebuild()
{
    _linha = describeProduto(_produto, _principal, _appBloc.painelPedidos1());
    std::vector<ProdutoListModel::Linha> further;
    if (_produto.itensPedido) {
        further.reserve(_produto.itensPedido->size());
        // Further lines share their product's background.
        for (const ItensPedido& item : *_produto.itensPedido)
            further.push_back({_index, Produto::fromItem(item)});
    }
    // Updated before the signal, so its handlers find the line and its further lines both new. The
    // signal goes out even for an equal line, because it also announces the inset and font sizes,
    // which are read from the panel on demand.
    _subProdutos.update(std::move(further));
    emit linhaChanged();
}

QString ProdutoTileState::kdsItemId() const
{
    return _produto.kdsItemId ? QString::number(_produto.kdsItemId->toInt()) : QString();
}

qreal ProdutoTileState::inset() const
{
    if (!_principal)
        return 0;
    return _appBloc.painelPedidos1().espacamentoEntreLinhasItensPedido.value_or(display_defaults::kEspacamentoEntreLinhasItensPedido);
}

qreal ProdutoTileState::tamFonteQtd() const
{
    return _appBloc.painelPedidos1().tamFonteQtdProduto.value_or(display_defaults::kTamFonteQtdProduto);
}

qreal ProdutoTileState::tamFonteDescricao() const
{
    return _appBloc.painelPedidos1().tamFonteProdutoDescricao.value_or(display_defaults::kTamFonteProdutoDescricao);
}

qreal ProdutoTileState::tamFonteObservacao() const
{
    return _appBloc.painelPedidos1().tamFonteObservacao.value_or(display_defaults::kTamFonteObservacao);
}

void ProdutoTileState::setBusy(bool busy)
{
    if (busy == _busy)
        return;
    _busy = busy;
    emit busyChanged();
}

void ProdutoTileState::tap()
{
    // alterarStatus() runs up to its first co_await before returning here, so busy is already set
    // when a second tap arrives.
    if (_busy)
        return;
    alterarStatus();
}

QCoro::Task<> ProdutoTileState::alterarStatus()
{
    setBusy(true);
    // A line without an item id cannot be changed on the server; it only clears its busy state.
    if (_produto.kdsItemId) {
        const auto status = static_cast<std::int64_t>(statusAfterTap(_produto.status, _appBloc.painelPedidos1()));
        const auto pedidoId = static_cast<std::int64_t>(std::trunc(_pedidoId));
        // The tile can be destroyed while the action is pending; after the co_await no member may
        // be touched until this pointer has been checked.
        QPointer<ProdutoTileState> self(this);
        IPedidoActions& actions = _actions;
        co_await actions.postAlterarStatusItemPedido(_produto.kdsItemId->toInt(), status, pedidoId);
        if (!self)
            co_return;
    }
    setBusy(false);
}

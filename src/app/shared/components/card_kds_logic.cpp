/*
 * Works out what an order card shows from the order, the panel configuration and the current time,
 * in plain functions that keep no state besides constant tables. The colour runs through a chain:
 * corFundo asks waitingStageOf for the stage, corFundoKey turns origin and stage into a
 * configuration field, and that field is read from the panel. Beside it, listProdutos groups the
 * flat item list into product lines, and the text functions build the header's strings.
 */
#include "app/shared/components/card_kds_logic.h"

#include "app/modules/home/domain/entities/item_status.h"
#include "app/shared/functions/config_color.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

// An unset optional equals none of the letters, so a missing origin ends at "Outro" just as an
// unknown one does.
QString origemLabel(const std::optional<QString>& origem)
{
    if (origem == QStringLiteral("M"))
        return QCoreApplication::translate("CardKds", "Mesa");
    if (origem == QStringLiteral("A"))
        return QCoreApplication::translate("CardKds", "At.Id");
    if (origem == QStringLiteral("E"))
        return QCoreApplication::translate("CardKds", "Entrega");
    if (origem == QStringLiteral("C"))
        return QCoreApplication::translate("CardKds", "Check-out");
    return QCoreApplication::translate("CardKds", "Outro");
}

QString identificacaoText(const Pedidos& pedido)
{
    // Origin "M" with identification "12" gives "Mesa 12"; without an identification the label and
    // the space remain.
    QString text = origemLabel(pedido.origem) + u' ' + pedido.identificacao.value_or(QString());
    if (pedido.subIdentificacao && !pedido.subIdentificacao->isEmpty())
        text += u'\n' + *pedido.subIdentificacao;
    // A ticket of zero counts as no ticket.
    if (pedido.senhaPainel && *pedido.senhaPainel != Number(0))
        text += u'\n' + QCoreApplication::translate("CardKds", "Painel:") + pedido.senhaPainel->toText();
    return text;
}

WaitingStage waitingStageOf(const Pedidos& pedido, const PainelPedidos& painel, const QDateTime& now)
{
    if (!pedido.itensPedido || pedido.itensPedido->empty())
        return WaitingStage::WithinTime;
    const auto stageOf = [&](const ItensPedido& line) {
        // One missing value is enough to give up on the stage; the dereferences below rely on this
        // check.
        if (!line.dataLancto || !line.horarioLancto || !line.tempoPreparoAtencao || !line.tempoPreparo)
            return WaitingStage::WithinTime;
        return calcularAtraso(*line.dataLancto, *line.horarioLancto, line.tempoPreparoAtencao->toInt(),
            line.tempoPreparo->toInt(), painel.tempoAtraso, now)
            .value_or(WaitingStage::WithinTime);
    };
    if (!pedido.expo)
        return stageOf(pedido.itensPedido->front());
    // An expo card waits as long as its longest-waiting location's part.
    WaitingStage stage = WaitingStage::WithinTime;
    // std::max needs the stages to rise in value from within time to late, the same order the
    // colour rows are indexed by.
    for (const ItensPedido& line : *pedido.itensPedido)
        stage = std::max(stage, stageOf(line));
    return stage;
}

namespace {
using Row = std::array<CorFundoKey, 3>;

const Row& rowFor(const std::optional<QString>& origem)
{
    // Columns: within time, attention, late.
    static const Row mesa {{
        {"CorFundoInformacoesPedidoMesa", &PainelPedidos::corFundoInformacoesPedidoMesa},
        {"CorFundoInformacoesPedidoMesaAtencao", &PainelPedidos::corFundoInformacoesPedidoMesaAtencao},
        {"CorFundoInformacoesPedidoMesaAtraso", &PainelPedidos::corFundoInformacoesPedidoMesaAtraso},
    }};
    // The position in the row is the stage, so the order of these entries decides the colour;
    // rearranging them to look like mesa's would change what the card shows.
    static const Row atId {{
        {"CorFundoInformacoesPedidoAtId", &PainelPedidos::corFundoInformacoesPedidoAtId},
        {"CorFundoInformacoesPedidoAtIdAtraso", &PainelPedidos::corFundoInformacoesPedidoAtIdAtraso},
        {"CorFundoInformacoesPedidoAtIdAtencao", &PainelPedidos::corFundoInformacoesPedidoAtIdAtencao},
    }};
    static const Row entrega {{
        {"CorFundoInformacoesPedidoEntrega", &PainelPedidos::corFundoInformacoesPedidoEntrega},
        {"CorFundoInformacoesPedidoEntregaAtraso", &PainelPedidos::corFundoInformacoesPedidoEntregaAtraso},
        {"CorFundoInformacoesPedidoEntregaAtencao", &PainelPedidos::corFundoInformacoesPedidoEntregaAtencao},
    }};
    static const Row checkOut {{
        {"CorFundoInformacoesPedidoCheckOut", &PainelPedidos::corFundoInformacoesPedidoCheckOut},
        {"CorFundoInformacoesPedidoCheckOutAtencao", &PainelPedidos::corFundoInformacoesPedidoCheckOutAtencao},
        {"CorFundoInformacoesPedidoCheckOutAtraso", &PainelPedidos::corFundoInformacoesPedidoCheckOutAtraso},
    }};
    static const Row outro {{mesa[0], mesa[0], mesa[0]}};

    if (origem == QStringLiteral("M"))
        return mesa;
    if (origem == QStringLiteral("A"))
        return atId;
    if (origem == QStringLiteral("E"))
        return entrega;
    if (origem == QStringLiteral("C"))
        return checkOut;
    return outro;
}
} // namespace

const CorFundoKey& corFundoKey(const std::optional<QString>& origem, WaitingStage stage)
{
    // The stage's number is the column and the access is unchecked: a fourth stage would first
    // need a fourth column in every row.
    return rowFor(origem)[static_cast<std::size_t>(stage)];
}

Argb corFundo(const Pedidos& pedido, const PainelPedidos& painel, const QDateTime& now)
{
    const CorFundoKey& key = corFundoKey(pedido.origem, waitingStageOf(pedido, painel, now));
    return configColorOr(painel.*key.field);
}

// A window 1000 high with 2 rows gives 500 - 15 = 485; with 100 rows it gives 10 - 15, which is
// held at 0.
double cardHeight(double windowHeight, const std::optional<std::int64_t>& qtdLinhas)
{
    if (windowHeight <= 0)
        return 0;
    const std::int64_t rows = qtdLinhas && *qtdLinhas > 0 ? *qtdLinhas : display_defaults::kQtdLinhasPanelPedidos;
    // So many rows that nothing is left for a card draws no card rather than a negative one.
    return std::max(0.0, windowHeight / static_cast<double>(rows) - 0.015 * windowHeight);
}

// Five items with the mark on the first and third give starts 1 and 3, hence the ranges 1 to 2 and
// 3 to 5. With sequences 1 to 5 that makes two products, the first with one further line and the
// second with two.
std::vector<ProdutoDoCard> listProdutos(const std::vector<ItensPedido>& itens)
{
    // 1-based positions of the items that start a product.
    std::vector<std::int64_t> starts;
    for (std::size_t k = 0; k < itens.size(); ++k) {
        if (itens[k].novoProduto && *itens[k].novoProduto == Number(1))
            starts.push_back(static_cast<std::int64_t>(k) + 1);
    }

    std::vector<ProdutoDoCard> lines;
    for (std::size_t t = 0; t < starts.size(); ++t) {
        const Number from(starts[t]);
        const Number to(t + 1 < starts.size() ? starts[t + 1] - 1 : static_cast<std::int64_t>(itens.size()));
        std::optional<Produto> produto;
        std::vector<ItensPedido> further;
        // Items are matched by sequence, not by place in the list, so the whole list is read for
        // each range. The first match in list order becomes the product, whether or not it carries
        // the mark.
        for (const ItensPedido& item : itens) {
            if (!item.sequencia || *item.sequencia < from || *item.sequencia > to)
                continue;
            if (!produto) {
                produto = Produto::fromItem(item);
                produto->estacao = item.estacao;
                produto->estacaoSemResposta = item.estacaoSemResposta;
                produto->inicioPreparo = item.inicioPreparo;
            } else
                further.push_back(item);
        }
        if (!produto)
            continue;
        if (!further.empty())
            produto->itensPedido = std::move(further);
        // The index counts the starts, so a range that was left out leaves a gap: 0 and 2 when the
        // second of three finds nothing.
        lines.push_back({static_cast<int>(t), std::move(*produto)});
    }
    return lines;
}

QString prontosText(const Pedidos& pedido)
{
    if (!pedido.expo || !pedido.itensPedido)
        return {};
    // An expo order whose list is empty still gets a text, "0/0 prontos".
    const auto& lines = *pedido.itensPedido;
    const auto done = std::count_if(lines.begin(), lines.end(),
        [](const ItensPedido& line) { return itemStatusOf(line.status) == ItemStatus::Pronto; });
    return QCoreApplication::translate("CardKds", "%1/%2 prontos").arg(done).arg(lines.size());
}

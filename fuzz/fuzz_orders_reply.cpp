// The open-orders reply, and what the order cards then work out from every order in it.
#include "fuzz_support.h"

#include "app/modules/configuracoes/domain/entities/painel_pedidos1.h"
#include "app/modules/home/infra/models/response_korvel_kds_pedidos.h"
#include "app/modules/home/presenter/home_rules.h"
#include "app/shared/components/card_kds_logic.h"
#include "app/shared/components/produto_tile_logic.h"
#include "app/shared/functions/fraction_converter.h"

#include <QDateTime>
#include <QTimeZone>

namespace {
const PainelPedidos& painel()
{
    // Decoded on the first call and then shared by later inputs, so no input pays for the parse
    // again.
    static const PainelPedidos decoded = PainelPedidos::fromJson(nlohmann::json::parse(R"({"TempoAtraso": 15})"));
    return decoded;
}

const QDateTime& now()
{
    // A fixed clock makes the colour chosen for an order depend on the input alone, so a failing
    // input fails again when replayed.
    static const QDateTime fixed(QDate(2024, 3, 1), QTime(12, 30), QTimeZone::utc());
    return fixed;
}

// A line made from an item carries every value of the item but "NovoProduto".
void checkProdutoOf(const ItensPedido& item)
{
    // The ordered JSON type keeps keys in insertion order, so comparing the dumped texts checks
    // the order of the keys as well as their values.
    nlohmann::ordered_json expected = item.toJson();
    expected.erase("NovoProduto");
    const std::string line = Produto::fromItem(item).toJson().dump();
    if (line != expected.dump())
        fuzzsupport::broken("a product line differs from its item", expected.dump() + "\n" + line);
}

// Results are discarded: the calls only have to finish for whatever values the decoder let
// through.
void drawCard(const Pedidos& pedido)
{
    (void)home_rules::cellKindFor(pedido.sequencia ? std::optional(pedido.sequencia->toDouble()) : std::nullopt);
    (void)identificacaoText(pedido);
    (void)corFundo(pedido, painel(), now());
    if (!pedido.itensPedido)
        return;
    for (const ProdutoDoCard& linha : listProdutos(*pedido.itensPedido)) {
        (void)describeProduto(linha.produto, true, painel());
        (void)statusAfterTap(linha.produto.status, painel());
        // A product line can carry items of its own; these are described with the flag false, the
        // line itself with true.
        if (linha.produto.itensPedido) {
            for (const ItensPedido& item : *linha.produto.itensPedido)
                (void)describeProduto(item, false, painel());
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto object = fuzzsupport::replyObject(data, size);
    if (!object)
        return 0;
    // An empty result means the decoder refused the object, which is allowed; a failed round trip
    // would have aborted inside the call.
    const auto reply = fuzzsupport::decodeAndRoundTrip<ResponseKorvelKdsPedidos>(*object);
    if (!reply)
        return 0;
    if (reply->pedidos) {
        for (const Pedidos& pedido : *reply->pedidos) {
            drawCard(pedido);
            // Kept outside drawCard because it checks the original items, not the lines that
            // listProdutos makes from them.
            if (pedido.itensPedido) {
                for (const ItensPedido& item : *pedido.itensPedido)
                    checkProdutoOf(item);
            }
        }
    }
    if (reply->produtosPlacar) {
        for (const ProdutosPlacar& produto : *reply->produtosPlacar) {
            if (produto.qtd)
                (void)fraction(*produto.qtd);
        }
    }
    return 0;
}

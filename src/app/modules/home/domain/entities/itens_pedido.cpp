#include "app/modules/home/domain/entities/itens_pedido.h"

ItensPedido ItensPedido::fromJson(const nlohmann::json& json)
{
    const JsonObjectReader in(json);
    ItensPedido item;
    item.readDadosItem(in);
    item.novoProduto = in.number("NovoProduto");
    return item;
}

nlohmann::ordered_json ItensPedido::toJson() const
{
    JsonObjectWriter out;
    writeDadosItem(out);
    out.number("NovoProduto", novoProduto);
    return out.take();
}

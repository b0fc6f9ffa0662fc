#include "app/modules/home/domain/entities/produto.h"

Produto Produto::fromJson(const nlohmann::json& json)
{
    const JsonObjectReader in(json);
    Produto produto;
    produto.readDadosItem(in);
    produto.itensPedido = in.list<ItensPedido>("ItensPedido");
    return produto;
}

Produto Produto::fromItem(const ItensPedido& item)
{
    return fromJson(nlohmann::json(item.toJson()));
}

nlohmann::ordered_json Produto::toJson() const
{
    JsonObjectWriter out;
    writeDadosItem(out);
    out.list("ItensPedido", itensPedido);
    return out.take();
}

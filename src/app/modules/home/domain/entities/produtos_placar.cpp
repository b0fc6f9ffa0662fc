#include "app/modules/home/domain/entities/produtos_placar.h"

#include "app/shared/json/json_object_reader.h"
#include "app/shared/json/json_object_writer.h"

ProdutosPlacar ProdutosPlacar::fromJson(const nlohmann::json& json)
{
    const JsonObjectReader in(json);
    ProdutosPlacar p;
    p.produtoId = in.number("ProdutoId");
    p.codigoProduto = in.text("CodigoProduto");
    p.descricao = in.text("Descricao");
    p.descrResumida = in.text("DescrResumida");
    p.unidade = in.text("Unidade");
    p.modoPreparo1 = in.text("ModoPreparo1");
    p.modoPreparo2 = in.text("ModoPreparo2");
    p.modoPreparo3 = in.text("ModoPreparo3");
    p.modoPreparo4 = in.text("ModoPreparo4");
    p.modoPreparo5 = in.text("ModoPreparo5");
    p.qtd = in.number("Qtd");
    return p;
}

nlohmann::ordered_json ProdutosPlacar::toJson() const
{
    JsonObjectWriter out;
    out.number("ProdutoId", produtoId);
    out.text("CodigoProduto", codigoProduto);
    out.text("Descricao", descricao);
    out.text("DescrResumida", descrResumida);
    out.text("Unidade", unidade);
    out.text("ModoPreparo1", modoPreparo1);
    out.text("ModoPreparo2", modoPreparo2);
    out.text("ModoPreparo3", modoPreparo3);
    out.text("ModoPreparo4", modoPreparo4);
    out.text("ModoPreparo5", modoPreparo5);
    out.number("Qtd", qtd);
    return out.take();
}

/*
 * Copies the values shared by item records between JSON and the struct's members. The read and
 * write lists hold the same thirty-six keys in the same order, so a new value needs a member and a
 * line in both; one missing from the write list would be dropped when the record is sent on.
 */
#include "app/modules/home/domain/entities/dados_item_pedido.h"

// Assigns every member, so an object that is read into again keeps none of its earlier values once
// this returns.
void DadosItemPedido::readDadosItem(const JsonObjectReader& in)
{
    itemPedidoId = in.number("ItemPedidoId");
    itemVendaId = in.number("ItemVendaId");
    // The key has its prefix in capitals, unlike the member. JSON keys are case-sensitive, so the
    // exact spelling matters here and in the matching write.
    kdsPedidoId = in.number("KDSPedidoId");
    kdsItemId = in.number("KDSItemId");
    sequencia = in.number("Sequencia");
    produtoId = in.number("ProdutoId");
    codigoProduto = in.text("CodigoProduto");
    descricao = in.text("Descricao");
    descrResumida = in.text("DescrResumida");
    unidade = in.text("Unidade");
    modoPreparo1 = in.text("ModoPreparo1");
    modoPreparo2 = in.text("ModoPreparo2");
    modoPreparo3 = in.text("ModoPreparo3");
    modoPreparo4 = in.text("ModoPreparo4");
    modoPreparo5 = in.text("ModoPreparo5");
    qtd = in.number("Qtd");
    valorUnitario = in.number("ValorUnitario");
    // Taken as received, not worked out from quantity, price and discount; changing qtd later
    // leaves subTotal as it was.
    subTotal = in.number("SubTotal");
    valorDesconto = in.number("ValorDesconto");
    grupoId = in.number("GrupoId");
    atendenteId = in.number("AtendenteId");
    posicao = in.number("Posicao");
    nomeAtendente = in.text("NomeAtendente");
    tempoPreparo = in.number("TempoPreparo");
    tempoPreparoAtencao = in.number("TempoPreparoAtencao");
    // Dates and times stay text: nothing here parses them or checks their format.
    dataLancto = in.text("DataLancto");
    horarioLancto = in.text("HorarioLancto");
    dataPreparoInicial = in.text("DataPreparoInicial");
    horarioPreparoInicial = in.text("HorarioPreparoInicial");
    dataPreparoFinal = in.text("DataPreparoFinal");
    horarioPreparoFinal = in.text("HorarioPreparoFinal");
    strHorarioLancto = in.text("StrHorarioLancto");
    tempoLancto = in.text("TempoLancto");
    status = in.number("Status");
    cancelado = in.number("Cancelado");
    dadosAlterados = in.number("DadosAlterados");
}

// Adds to the writer it is given instead of creating an object, so a derived type can put its own
// keys before or after this run. The order of the calls is the order in which the values are
// handed over.
void DadosItemPedido::writeDadosItem(JsonObjectWriter& out) const
{
    out.number("ItemPedidoId", itemPedidoId);
    out.number("ItemVendaId", itemVendaId);
    out.number("KDSPedidoId", kdsPedidoId);
    out.number("KDSItemId", kdsItemId);
    out.number("Sequencia", sequencia);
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
    out.number("ValorUnitario", valorUnitario);
    out.number("SubTotal", subTotal);
    out.number("ValorDesconto", valorDesconto);
    out.number("GrupoId", grupoId);
    out.number("AtendenteId", atendenteId);
    out.number("Posicao", posicao);
    out.text("NomeAtendente", nomeAtendente);
    out.number("TempoPreparo", tempoPreparo);
    out.number("TempoPreparoAtencao", tempoPreparoAtencao);
    out.text("DataLancto", dataLancto);
    out.text("HorarioLancto", horarioLancto);
    out.text("DataPreparoInicial", dataPreparoInicial);
    out.text("HorarioPreparoInicial", horarioPreparoInicial);
    out.text("DataPreparoFinal", dataPreparoFinal);
    out.text("HorarioPreparoFinal", horarioPreparoFinal);
    out.text("StrHorarioLancto", strHorarioLancto);
    out.text("TempoLancto", tempoLancto);
    out.number("Status", status);
    out.number("Cancelado", cancelado);
    out.number("DadosAlterados", dadosAlterados);
}

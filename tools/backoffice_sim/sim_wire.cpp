/*
 * Builds the JSON replies of the back office from the simulator's model. The reply functions set
 * the return code, message and summary, and ordersReply nests orderJson, which nests itemJson,
 * with scoreLineJson for the scoreboard. Moments leave as text through small formatters, or as a
 * day count for the time of the last change. Nothing here keeps state or reads a clock: `now`
 * comes from the caller, so the waiting times within one reply agree.
 */
#include "sim_wire.h"

#include <cstdio>

namespace sim {
namespace {

std::string format(const QDateTime& moment, const char* pattern)
{
    return moment.toString(QString::fromLatin1(pattern)).toStdString();
}

// A moment that has not come yet, such as the end of preparation of a waiting item, becomes an
// empty text, so the key is still present.
std::string optionalDate(const std::optional<QDateTime>& moment)
{
    return moment ? dateText(*moment) : std::string();
}

std::string optionalTime(const std::optional<QDateTime>& moment)
{
    return moment ? timeText(*moment) : std::string();
}

// Minutes used when neither the item nor the request gives an attention time.
constexpr int fallbackAttentionMinutes = 5;

} // namespace

std::string dateText(const QDateTime& moment) { return format(moment, "yyyyMMdd"); }
std::string timeText(const QDateTime& moment) { return format(moment, "HHmmss"); }
std::string clockText(const QDateTime& moment) { return format(moment, "HH:mm:ss"); }

// Hours are not wrapped at a day: 3725 seconds give "01:02:05" and 90000 give "25:00:00".
std::string waitingText(std::int64_t seconds)
{
    // An item entered later than `now` counts as just entered; otherwise the parts would come out
    // negative.
    if (seconds < 0)
        seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

// Days since 30 December 1899, with the time of day as the fraction: noon on 1 January 1900 is
// 2.5. Date and time are taken as the moment shows them, without conversion to UTC.
double dayCount(const QDateTime& moment)
{
    const QDate epoch(1899, 12, 30);
    const double days = static_cast<double>(epoch.daysTo(moment.date()));
    return days + moment.time().msecsSinceStartOfDay() / 86'400'000.0;
}

Json quantityJson(const Quantity& qtd)
{
    // The two returns give different JSON number types: units(2) is written as the integer 2,
    // part(0.5) as the real 0.5.
    if (qtd.whole)
        return static_cast<std::int64_t>(qtd.value);
    return qtd.value;
}

Json itemJson(const Item& item, const QDateTime& now, int attentionMinutes)
{
    // The item's own time wins, then the one passed in, then the fallback. With 0 on the item and
    // 8 passed in the result is 8; with 0 for both it is 5.
    const int attention = item.tempoPreparoAtencao > 0 ? item.tempoPreparoAtencao
                          : attentionMinutes > 0       ? attentionMinutes
                                                       : fallbackAttentionMinutes;
    Json json;
    json["ItemPedidoId"] = item.itemPedidoId;
    json["ItemVendaId"] = item.itemVendaId;
    json["KDSPedidoId"] = item.kdsPedidoId;
    json["KDSItemId"] = item.kdsItemId;
    json["Sequencia"] = item.sequencia;
    json["ProdutoId"] = item.produtoId;
    json["CodigoProduto"] = item.codigoProduto;
    json["Descricao"] = item.descricao;
    json["DescrResumida"] = item.descrResumida;
    json["Unidade"] = item.unidade;
    // The array counts from 0 and the keys from 1. Unused notes are sent as empty texts.
    json["ModoPreparo1"] = item.modoPreparo[0];
    json["ModoPreparo2"] = item.modoPreparo[1];
    json["ModoPreparo3"] = item.modoPreparo[2];
    json["ModoPreparo4"] = item.modoPreparo[3];
    json["ModoPreparo5"] = item.modoPreparo[4];
    json["Qtd"] = quantityJson(item.qtd);
    json["ValorUnitario"] = item.valorUnitario;
    json["SubTotal"] = item.subTotal;
    json["ValorDesconto"] = item.valorDesconto;
    json["GrupoId"] = item.grupoId;
    json["AtendenteId"] = item.atendenteId;
    json["Posicao"] = item.posicao;
    json["NomeAtendente"] = item.nomeAtendente;
    // Sent as stored, 0 included, unlike the attention time below, which is always resolved to a
    // positive number.
    json["TempoPreparo"] = item.tempoPreparo;
    json["TempoPreparoAtencao"] = attention;
    json["DataLancto"] = dateText(item.lancto);
    json["HorarioLancto"] = timeText(item.lancto);
    json["DataPreparoInicial"] = optionalDate(item.preparoInicial);
    json["HorarioPreparoInicial"] = optionalTime(item.preparoInicial);
    json["DataPreparoFinal"] = optionalDate(item.preparoFinal);
    json["HorarioPreparoFinal"] = optionalTime(item.preparoFinal);
    json["StrHorarioLancto"] = clockText(item.lancto);
    // Whole seconds from entry to `now`, so the same item gives a larger value in each later
    // reply.
    json["TempoLancto"] = waitingText(item.lancto.secsTo(now));
    json["Status"] = item.status;
    // The three flags travel as the numbers 0 and 1, not as JSON booleans.
    json["Cancelado"] = item.cancelado ? 1 : 0;
    json["DadosAlterados"] = item.dadosAlterados ? 1 : 0;
    json["NovoProduto"] = item.novoProduto ? 1 : 0;
    return json;
}

// Writes the order with all its items. Its locImpId and listedFrom are not part of the reply, so
// choosing the station and leaving out held-back orders is up to the caller.
Json orderJson(const Order& order, const QDateTime& now, int attentionMinutes)
{
    Json json;
    json["PedidoId"] = order.pedidoId;
    json["KDSPedidoId"] = order.kdsPedidoId;
    json["VendaId"] = order.vendaId;
    json["Origem"] = order.origem;
    json["Identificacao"] = order.identificacao;
    json["SubIdentificacao"] = order.subIdentificacao;
    json["SenhaPainel"] = order.senhaPainel;
    json["Local"] = order.local;
    json["Sequencia"] = order.sequencia;
    // Counts every item in the list below, cancelled and ready ones too.
    json["QtdItensPedido"] = order.itens.size();
    Json items = Json::array();
    for (const Item& item : order.itens)
        items.push_back(itemJson(item, now, attentionMinutes));
    json["ItensPedido"] = std::move(items);
    return json;
}

Json scoreLineJson(const ScoreLine& line)
{
    Json json;
    json["ProdutoId"] = line.produtoId;
    json["CodigoProduto"] = line.codigoProduto;
    json["Descricao"] = line.descricao;
    json["DescrResumida"] = line.descrResumida;
    json["Unidade"] = line.unidade;
    json["ModoPreparo1"] = line.modoPreparo[0];
    json["ModoPreparo2"] = line.modoPreparo[1];
    json["ModoPreparo3"] = line.modoPreparo[2];
    json["ModoPreparo4"] = line.modoPreparo[3];
    json["ModoPreparo5"] = line.modoPreparo[4];
    json["Qtd"] = quantityJson(line.qtd);
    return json;
}

// The orders are written in the sequence given, and the pointers must not be null. The scoreboard
// is taken as it comes and is not checked against the orders.
Json ordersReply(const std::vector<const Order*>& orders, const std::vector<ScoreLine>& scoreboard,
                 const QDateTime& now, int attentionMinutes, const QDateTime& lastChange, std::optional<std::size_t> counted)
{
    Json json;
    json["CodigoRetorno"] = 1;
    json["Mensagem"] = "Sucesso";
    // `counted` replaces the number of orders in the summary only: with three orders and a
    // `counted` of 5, QtdPedidos says 5 while Pedidos still holds three.
    json["Resumo"] = Json{{"QtdPedidos", counted.value_or(orders.size())}, {"UltimaAlteracaoDados", dayCount(lastChange)}};
    Json pedidos = Json::array();
    for (const Order* order : orders)
        pedidos.push_back(orderJson(*order, now, attentionMinutes));
    json["Pedidos"] = std::move(pedidos);
    Json placar = Json::array();
    for (const ScoreLine& line : scoreboard)
        placar.push_back(scoreLineJson(line));
    json["ProdutosPlacar"] = std::move(placar);
    return json;
}

// Code 0 marks the refusal, where ordersReply and configurationReply send 1. There is no Resumo,
// so a reader cannot count on that key.
Json refusal(const std::string& mensagem)
{
    Json json;
    json["CodigoRetorno"] = 0;
    json["Mensagem"] = mensagem;
    return json;
}

Json statusReply(int codigoRetorno, const std::string& mensagem, const QDateTime& lastChange,
                 const std::optional<ItemStatus>& info)
{
    Json json;
    json["CodigoRetorno"] = codigoRetorno;
    json["Mensagem"] = mensagem;
    json["Resumo"] = Json{{"UltimaAlteracaoDados", dayCount(lastChange)}};
    // Without `info` the key is left out altogether, not sent as null or as an empty object.
    if (info)
        json["InfoItemPedido"] = Json{{"KDSItemId", info->kdsItemId}, {"Status", info->status}};
    return json;
}

Json finishReply(int codigoRetorno, const std::string& mensagem, const QDateTime& lastChange)
{
    Json json;
    json["CodigoRetorno"] = codigoRetorno;
    json["Mensagem"] = mensagem;
    json["Resumo"] = Json{{"UltimaAlteracaoDados", dayCount(lastChange)}};
    return json;
}

Json configurationReply(const std::string& conteudo)
{
    Json json;
    json["CodigoRetorno"] = 1;
    json["Mensagem"] = "Configuração encontrada";
    // The content goes in as a single text value. If it is JSON itself, it is not parsed or
    // merged, and the receiver has to parse it a second time.
    json["ConteudoConfiguracao"] = conteudo;
    return json;
}

} // namespace sim

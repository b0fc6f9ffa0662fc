/*
 * Answers the simulator's HTTP requests: `handle` picks a route by path, parses the body and
 * passes the object to one of four endpoint methods, whose JSON becomes the response. Only routing
 * errors get an HTTP error status; a malformed body, an unknown station or a refused change is
 * told inside ordinary JSON. Each endpoint reads its fields through a `BodyReader`, checks
 * `error()` before using them, and then asks the shared `SimState` or the configuration lookup.
 */
#include "backoffice_api.h"

#include "sim_configurations.h"
#include "sim_scoreboard.h"

#include <algorithm>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace sim {
namespace {

using Route = Json (BackofficeApi::*)(const Json&);

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Reading a request body: each key must be there with its kind; the first problem is reported.
class BodyReader final {
public:
    // Keeps a reference, not a copy, so the body must outlive the reader.
    explicit BodyReader(const Json& body) : _body(body) {}

    std::optional<std::string> text(const char* key)
    {
        const auto found = _body.find(key);
        if (found == _body.end() || !found->is_string()) {
            problem(std::string("o campo \"") + key + "\" deve ser um texto");
            return std::nullopt;
        }
        return found->get<std::string>();
    }

    // Takes JSON integers only: 2 passes, while 2.0 and "2" are refused like a missing key.
    std::optional<std::int64_t> integer(const char* key)
    {
        const auto found = _body.find(key);
        // The parser stores non-negative numbers as unsigned 64-bit, so one past the signed
        // maximum, such as 9223372036854775808, would turn negative in the conversion below. It is
        // refused here instead.
        const bool fits = found != _body.end() && found->is_number_integer() &&
                          (!found->is_number_unsigned() ||
                           found->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
        if (!fits) {
            problem(std::string("o campo \"") + key + "\" deve ser um número inteiro");
            return std::nullopt;
        }
        return found->get<std::int64_t>();
    }

    // Must be empty before a value that was read is dereferenced: every failed read returns
    // nullopt and leaves an error here.
    [[nodiscard]] const std::optional<std::string>& error() const { return _error; }

private:
    void problem(std::string what)
    {
        // A later problem doesn't replace the first. With both fields of an orders request
        // missing, the message names LocImpId, which is read first.
        if (!_error)
            _error = "Requisição inválida: " + what + ".";
    }

    const Json& _body;
    std::optional<std::string> _error;
};

HttpResponse jsonResponse(const Json& json)
{
    HttpResponse response;
    // With the replace handler, invalid UTF-8 in a string comes out as the replacement character;
    // the default handler would throw.
    response.body = QByteArray::fromStdString(json.dump(-1, ' ', false, Json::error_handler_t::replace));
    return response;
}

HttpResponse plainResponse(int status, const QByteArray& text)
{
    HttpResponse response;
    response.status = status;
    response.contentType = "text/plain; charset=utf-8";
    response.body = text + "\n";
    return response;
}

// Words the refusal once `hasStation` has said no; it doesn't look the station up itself.
std::string stationProblem(const std::string& locImpId)
{
    if (locImpId.empty())
        return "Local de impressão não informado.";
    return "Local de impressão " + quoted(locImpId) + " não encontrado.";
}

} // namespace

BackofficeApi::BackofficeApi(SimState& state, Clock clock) : _state(state), _clock(std::move(clock)) {}

HttpResponse BackofficeApi::handle(const HttpRequest& request)
{
    static constexpr std::pair<std::string_view, Route> routes[] = {
        {"/korvelkdspedidos", &BackofficeApi::orders},
        {"/KorvelKDSAlterarStatusPreparoItemPedido", &BackofficeApi::itemStatus},
        {"/KorvelKDSFinalizarPreparoPedido", &BackofficeApi::finish},
        {"/KorvelKDSRetornarConfiguracao", &BackofficeApi::configuration},
    };
    // A view into the request's own bytes, valid only while `request` lives.
    const std::string_view path(request.path.constData(), static_cast<std::size_t>(request.path.size()));
    if (!path.starts_with(datasnapPrefix))
        return plainResponse(404, "Not Found");
    const std::string_view method = path.substr(datasnapPrefix.size());
    for (const auto& [name, route] : routes) {
        if (method != name)
            continue;
        // Checked after the name matches, so an unknown name gets 404 whatever its HTTP method,
        // and a known one gets 405 with the Allow header.
        if (request.method != "POST") {
            HttpResponse response = plainResponse(405, "Method Not Allowed");
            response.headers.append(qMakePair(QByteArray("Allow"), QByteArray("POST")));
            return response;
        }
        // With exceptions turned off, bad or empty input yields a discarded value, caught below
        // together with arrays and bare values. The endpoints can therefore count on an object.
        const Json body = Json::parse(request.body.constBegin(), request.body.constEnd(), nullptr, false);
        if (body.is_discarded() || !body.is_object())
            return jsonResponse(refusal("Requisição inválida: o corpo deve ser um objeto JSON."));
        return jsonResponse((this->*route)(body));
    }
    return plainResponse(404, "Not Found");
}

Json BackofficeApi::orders(const Json& body)
{
    BodyReader reader(body);
    const auto locImpId = reader.text("LocImpId");
    const auto attention = reader.integer("TempoPreparoAtencao");
    if (reader.error())
        return refusal(*reader.error());
    if (!_state.hasStation(*locImpId))
        return refusal(stationProblem(*locImpId));
    const std::vector<const Order*> open = _state.listedOrders(*locImpId, _clock());
    // Clamped before narrowing to int: -5 becomes 0 and 3000000000 becomes 2147483647.
    const int attentionMinutes =
        static_cast<int>(std::clamp<std::int64_t>(*attention, 0, std::numeric_limits<int>::max()));
    // An order held back is counted in the "Resumo" though not listed, as a back office whose list
    // lags behind its count.
    return ordersReply(open, scoreboard(open), _clock(), attentionMinutes, _state.lastChange(),
        _state.openOrders(*locImpId).size());
}

Json BackofficeApi::itemStatus(const Json& body)
{
    BodyReader reader(body);
    const auto kdsItemId = reader.integer("KDSItemId");
    const auto status = reader.integer("Status");
    if (reader.error())
        return statusReply(0, *reader.error(), _state.lastChange(), std::nullopt);
    // The range is tested on the 64-bit value, before the cast to int. Cast first, 4294967297
    // could pass as 1.
    if (*status < statusWaiting || *status > statusReady)
        return statusReply(0,
                           "Status inválido: " + std::to_string(*status) +
                               ". Use 0 (aguardando), 1 (em preparo) ou 2 (pronto).",
                           _state.lastChange(), std::nullopt);
    const std::string item = "Item " + std::to_string(*kdsItemId);
    // The change is made here, before any reply is built, so `lastChange()` in the cases below is
    // read after it. Only the two successful outcomes send the item's status back.
    switch (_state.changeItemStatus(*kdsItemId, static_cast<int>(*status), _clock())) {
    case SimState::StatusChange::Changed:
        return statusReply(1, "Status do item alterado.", _state.lastChange(),
                           ItemStatus{*kdsItemId, static_cast<int>(*status)});
    case SimState::StatusChange::OrderCompleted:
        return statusReply(1, "Status do item alterado. Pedido concluído.", _state.lastChange(),
                           ItemStatus{*kdsItemId, static_cast<int>(*status)});
    case SimState::StatusChange::OrderClosed:
        return statusReply(0, item + ": o pedido já foi finalizado.", _state.lastChange(), std::nullopt);
    // Leaves the switch for the "não encontrado" reply after it.
    case SimState::StatusChange::UnknownItem:
        break;
    }
    return statusReply(0, item + " não encontrado.", _state.lastChange(), std::nullopt);
}

Json BackofficeApi::finish(const Json& body)
{
    BodyReader reader(body);
    const auto kdsPedidoId = reader.integer("KDSPedidoId");
    const auto locImpId = reader.text("LocImpId");
    if (reader.error())
        return finishReply(0, *reader.error(), _state.lastChange());
    // Checked before the order is touched, so an unknown station is reported as such and never
    // reaches `finishOrder`.
    if (!_state.hasStation(*locImpId))
        return finishReply(0, stationProblem(*locImpId), _state.lastChange());
    const std::string order = "Pedido " + std::to_string(*kdsPedidoId);
    // Like the item change, this acts first and the replies then read `lastChange()`. An order
    // already finished answers 0, so repeating a request is not reported as a second success.
    switch (_state.finishOrder(*kdsPedidoId, *locImpId, _clock())) {
    case SimState::Finish::Finished:
        return finishReply(1, "Pedido finalizado.", _state.lastChange());
    case SimState::Finish::AlreadyFinished:
        return finishReply(0, order + " já foi finalizado.", _state.lastChange());
    case SimState::Finish::OtherStation:
        return finishReply(0, order + " não pertence ao local de impressão " + quoted(*locImpId) + ".",
                           _state.lastChange());
    case SimState::Finish::UnknownOrder:
        break;
    }
    return finishReply(0, order + " não encontrado.", _state.lastChange());
}

Json BackofficeApi::configuration(const Json& body)
{
    BodyReader reader(body);
    const auto name = reader.text("DescricaoConfiguracao");
    if (reader.error())
        return refusal(*reader.error());
    if (name->empty())
        return refusal("Descrição da configuração não informada.");
    // No value means the name is unknown, which is refused apart from the empty name above.
    const std::optional<std::string> text = configurationText(*name);
    if (!text)
        return refusal("Configuração " + quoted(*name) + " não encontrada.");
    return configurationReply(*text);
}

} // namespace sim

/*
 * Runs a simulated back office over HTTP. Each request enters through handle(), which sends /_sim/
 * requests to handleControl() and lets the current fault decide whether, when and in what form the
 * others get the API's answer. Control requests and the public C++ methods change the same state,
 * so a test can drive the simulator either way. One clock, now(), serves the API, the server and
 * the state changes made here. start() has an order to keep: fill the state, open the ports, start
 * the order feed, and apply the configured fault last.
 */
#include "backoffice_sim.h"

#include "sim_configurations.h"
#include "sim_wire.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace sim {
namespace {

// Tested against the start of the path in handle() and cut off by its length in handleControl(),
// so "/_sim/state" leaves the action "state".
constexpr std::string_view controlPrefix = "/_sim/";

// An item status change or an order's finish: what the cooks change.
bool isChange(std::string_view path)
{
    // Only the end of the path is compared, case-sensitively, so whatever prefix stands before the
    // method name plays no part.
    return path.ends_with("/KorvelKDSAlterarStatusPreparoItemPedido") || path.ends_with("/KorvelKDSFinalizarPreparoPedido");
}

HttpResponse json(int status, const Json& body)
{
    HttpResponse response;
    response.status = status;
    // Compact output. The replace handler puts U+FFFD in place of invalid UTF-8, where the default
    // handler would throw in the middle of an answer.
    response.body = QByteArray::fromStdString(body.dump(-1, ' ', false, Json::error_handler_t::replace));
    return response;
}

HttpResponse controlError(int status, const std::string& message)
{
    return json(status, Json{{"error", message}});
}

} // namespace

// Members are built in the order of their declaration, so _state takes its seed from _options: the
// parameter has been moved from by then. The lambdas capture this and run only later. Inside the
// last one, this->log is spelled out because the constructor's parameter of that name hides the
// method.
BackofficeSim::BackofficeSim(SimOptions options, LogSink log, QObject* parent)
    : QObject(parent),
      _options(std::move(options)),
      _log(std::move(log)),
      _state(_options.seed),
      _api(_state, [this] { return now(); }),
      _server([this](const HttpRequest& request, Responder respond) { handle(request, respond); },
              [this](const std::string& line) { this->log(line); })
{
    // Without this the server would stamp its Date headers from this computer's clock, and they
    // would disagree with the times in the answers.
    _server.setClock([this] { return now(); });
}

QDateTime BackofficeSim::now() const
{
    // Computed afresh at each call, so the simulated clock keeps running between advances. With an
    // offset of -3600 and 600 seconds advanced, it stands 3000 seconds behind this computer.
    return QDateTime::currentDateTime().addSecs(_options.clockOffsetSeconds + _advancedSeconds);
}

// On false the caller finds the reason in error. Nothing is undone: ports opened before the
// failing one stay open and the state stays filled.
bool BackofficeSim::start(QString* error)
{
    // Negative counts are taken as 0. The state is filled before any port opens, so the first
    // request already finds the orders.
    _state.populate(std::max(_options.initialOrders, 0), now());
    _state.populateSales(std::max(_options.expoSales, 0), now());
    for (const quint16 port : _options.ports)
        if (!_server.listen(port, true, error))
            return false;
    // Opened as not pausable, which is what keeps it reachable while a refuse fault closes the
    // ports opened above.
    if (_options.controlPort && !_server.listen(*_options.controlPort, false, error))
        return false;
    if (_options.orderRate > 0) {
        _feed = new QTimer(this);
        // Orders per minute become milliseconds between orders: a rate of 2 gives 30000. The floor
        // of 100 keeps a huge rate from flooding the event loop, so a rate of 1000 gives 100 and
        // not 60.
        _feed->setInterval(std::max(100, static_cast<int>(std::lround(60'000.0 / _options.orderRate))));
        connect(_feed, &QTimer::timeout, this, [this] {
            const std::int64_t id = _state.addOrderAnywhere(now());
            log("new order " + std::to_string(id));
        });
        _feed->start();
    }
    // Comes last because a refuse fault pauses the listeners, which must exist by then. Its
    // failure is also the failure of start().
    return setFault(_options.fault, error);
}

std::vector<quint16> BackofficeSim::ports() const { return _server.ports(true); }

std::optional<quint16> BackofficeSim::controlPort() const
{
    // Asked of the server and not read from the options, so the result is empty until start() has
    // opened the port.
    const std::vector<quint16> control = _server.ports(false);
    if (control.empty())
        return std::nullopt;
    return control.front();
}

// When the ports can't be opened again it returns before storing anything: the old fault stays in
// force and held requests stay held.
bool BackofficeSim::setFault(const Fault& fault, QString* error)
{
    if (fault.kind == FaultKind::Refuse)
        _server.pause();
    else if (!_server.resume(error))
        return false;
    _fault = fault;
    log("fault " + faultText(fault));
    if (fault.kind != FaultKind::Hang) {
        // The server is itself again: what it held is turned away at once, as a back office that
        // recovers drops its stuck requests, so clients need not wait for their own time-outs.
        std::vector<Responder> held;
        // Swapped out first, so _held is already empty when the answers go out. A request that
        // came to be held meanwhile would land in the member and not disturb this loop.
        held.swap(_held);
        for (const Responder& respond : held)
            respond(json(503, Json{{"error", "Servidor reiniciado."}}));
    }
    return true;
}

std::optional<std::int64_t> BackofficeSim::addTimedOrder(const std::string& locImpId, const std::vector<int>& minutes)
{
    return _state.addTimedOrder(locImpId, minutes, now());
}

std::optional<std::int64_t> BackofficeSim::addOrder(
    const std::string& locImpId, std::optional<std::int64_t> pedidoId, std::optional<qint64> heldSeconds)
{
    // The choice depends on whether an id was given, not on its value: a PedidoId of 0 is passed
    // on as 0 and doesn't fall back to the overload without one.
    const auto id = pedidoId ? _state.addOrder(locImpId, *pedidoId, now()) : _state.addOrder(locImpId, now());
    // Holding back needs the new order's id, so it follows the adding. Both happen without a
    // return to the event loop, so no request can see the order listed in between.
    if (id && heldSeconds && *heldSeconds > 0)
        _state.holdBack(*id, now().addSecs(*heldSeconds));
    if (id)
        log("new order " + std::to_string(*id) + (pedidoId ? " PedidoId " + std::to_string(*pedidoId) : std::string())
            + (heldSeconds ? " listed after " + std::to_string(*heldSeconds) + " s" : std::string()));
    return id;
}

std::optional<std::int64_t> BackofficeSim::addToSale(std::int64_t kdsPedidoId, const std::string& locImpId)
{
    const auto id = _state.addToSale(kdsPedidoId, locImpId, now());
    // An empty locImpId means a second round at the order's own station, and the log names the two
    // cases apart.
    if (id)
        log((locImpId.empty() ? "new round " : "new part ") + std::to_string(*id) + " of the sale of "
            + std::to_string(kdsPedidoId));
    return id;
}

std::optional<std::vector<std::int64_t>> BackofficeSim::addSale(const std::vector<std::string>& locImpIds)
{
    const auto ids = _state.addSale(locImpIds, now());
    if (ids) {
        std::string text;
        // Joins the ids with commas and no trailing one, for example "12,13,14".
        for (const std::int64_t id : *ids)
            text += (text.empty() ? "" : ",") + std::to_string(id);
        log("new sale " + text);
    }
    return ids;
}

bool BackofficeSim::setLine(std::int64_t kdsItemId, int status)
{
    if (status < 0 || status > 2)
        return false;
    const SimState::StatusChange change = _state.changeItemStatus(kdsItemId, status, now());
    // Only these two outcomes count as failure. Any other result of the change, whatever it is, is
    // logged and reported as true.
    if (change == SimState::StatusChange::UnknownItem || change == SimState::StatusChange::OrderClosed)
        return false;
    log("another display: item " + std::to_string(kdsItemId) + " -> status " + std::to_string(status));
    return true;
}

Json BackofficeSim::snapshot() const
{
    Json json;
    json["Fault"] = faultText(_fault);
    json["Portas"] = ports();
    if (const auto control = controlPort())
        json["PortaControle"] = *control;
    else
        json["PortaControle"] = nullptr;
    // This number falls again as the delayed answers go out, while the next two are running totals
    // that only grow.
    json["RespostasAtrasadas"] = _delayed;
    json["RequisicoesSemResposta"] = _hung;
    json["ConexoesDerrubadas"] = _dropped;
    Json finishes = Json::object();
    // JSON object keys are strings, so the numeric ids are converted.
    for (const auto& [id, count] : _finishesReceived)
        finishes[std::to_string(id)] = count;
    json["FinalizacoesRecebidas"] = finishes;
    json["Configuracoes"] = configurationNames();
    // Kept in a named variable because items() merely refers to the object it walks over. The
    // state's entries are merged at the top level after the ones above, so an equal key would
    // replace the earlier value.
    const Json state = _state.snapshot(now());
    for (const auto& [key, value] : state.items())
        json[key] = value;
    return json;
}

void BackofficeSim::handle(const HttpRequest& request, const Responder& respond)
{
    // A view into the request's own bytes, good only during this call. The delayed cases below
    // therefore capture a copy of the request and leave this view out.
    const std::string_view path(request.path.constData(), static_cast<std::size_t>(request.path.size()));
    // Checked before any fault, so a test can still read the state or end the fault while ordinary
    // requests hang or fail. These requests are accepted on every port.
    if (path.starts_with(controlPrefix)) {
        handleControl(request, respond);
        return;
    }
    // With no control port the optional is empty and equals no port number, so nothing is turned
    // away here.
    if (request.localPort == controlPort()) {
        respond(controlError(404, "the control port serves only /_sim/ requests"));
        return;
    }
    if (path.ends_with("/KorvelKDSFinalizarPreparoPedido")) {
        // Counted as they arrive, answered or not: a display that sends one finish twice shows here.
        const Json body = Json::parse(request.body.constBegin(), request.body.constEnd(), nullptr, false);
        const auto id = body.is_object() ? body.find("KDSPedidoId") : body.end();
        if (body.is_object() && id != body.end() && id->is_number_integer())
            ++_finishesReceived[id->get<std::int64_t>()];
    }
    if (!_fault.locImpId.empty()) {
        // A fault of one printing location: the other locations' requests, and those that name
        // none, are answered as usual.
        const Json body = Json::parse(request.body.constBegin(), request.body.constEnd(), nullptr, false);
        const auto location = body.is_object() ? body.find("LocImpId") : body.end();
        const bool named = body.is_object() && location != body.end() && location->is_string() &&
                           location->get<std::string>() == _fault.locImpId;
        if (!named) {
            // Goes straight to the API and not through answer(), which would change the content
            // type under a WrongContentType fault.
            respond(_api.handle(request));
            return;
        }
    }
    switch (_fault.kind) {
    case FaultKind::None:
    case FaultKind::Refuse: // not reached: refusing ends every connection of the ordinary ports
    case FaultKind::WrongContentType:
        answer(request, respond);
        return;
    case FaultKind::Delay:
        ++_delayed;
        // The request and responder are copied since the references end with this call. The API
        // runs when the timer fires, so the answer shows the state of that moment. A later change
        // of fault doesn't cancel the timer, and with this as context it won't fire once the
        // simulator is gone.
        QTimer::singleShot(_fault.delayMs, Qt::PreciseTimer, this, [this, request, respond] {
            --_delayed;
            answer(request, respond);
        });
        return;
    // The API isn't called, so a change sent under this fault leaves the state as it was.
    case FaultKind::Http500: {
        HttpResponse response = json(500, Json{{"error", "Erro interno no servidor."}});
        respond(response);
        return;
    }
    // Status 200 and the default JSON content type stay, so only parsing the body tells the client
    // that something is wrong. The API isn't called here either.
    case FaultKind::NotJson: {
        HttpResponse response;
        response.body = "<html><body>Access violation at address 0041A2C4</body></html>";
        respond(response);
        return;
    }
    // The refusal travels in the body of a 200 answer, and the change never reaches the state.
    // Requests that only read are answered normally.
    case FaultKind::RefuseChanges:
        if (isChange(path)) {
            respond(json(200, refusal("Pedido bloqueado para alterações no caixa.")));
            return;
        }
        answer(request, respond);
        return;
    // The opposite of RefuseChanges: the state does change, but the client can't know it. A client
    // that repeats the request sends a change that has already been made.
    case FaultKind::DropChanges:
        if (isChange(path)) {
            HttpResponse response = _api.handle(request); // applied, as the answer is made
            response.dropped = true;
            ++_dropped;
            respond(response);
            return;
        }
        answer(request, respond);
        return;
    case FaultKind::SlowOrders:
        if (path.ends_with("/korvelkdspedidos")) {
            // Read now, sent late: what a slow query on a busy back office does.
            ++_delayed;
            QTimer::singleShot(_fault.delayMs, Qt::PreciseTimer, this,
                               [this, respond, response = _api.handle(request)] {
                                   --_delayed;
                                   respond(response);
                               });
            return;
        }
        answer(request, respond);
        return;
    case FaultKind::SlowFinish:
        if (path.ends_with("/KorvelKDSFinalizarPreparoPedido")) {
            // Carried out only when the answer goes: until then the orders still list the order,
            // as a back office busy with a long finish shows it.
            ++_delayed;
            QTimer::singleShot(_fault.delayMs, Qt::PreciseTimer, this, [this, request, respond] {
                --_delayed;
                answer(request, respond);
            });
            return;
        }
        answer(request, respond);
        return;
    // The API isn't called, so a held change isn't applied, not even when setFault() later answers
    // it. It is logged here because the server writes its line only for answered requests.
    case FaultKind::Hang:
        ++_hung;
        _held.push_back(respond);
        log(std::to_string(request.localPort) + " " + request.method.toStdString() + " " +
            request.target.toStdString() + " -> no answer (hang)");
        return;
    }
}

void BackofficeSim::answer(const HttpRequest& request, const Responder& respond)
{
    HttpResponse response = _api.handle(request);
    // Only the label changes; the body stays valid JSON, so a client that looks at the content
    // type can be told from one that just parses.
    if (_fault.kind == FaultKind::WrongContentType && response.contentType == "application/json")
        response.contentType = "text/plain; charset=utf-8";
    respond(response);
}

void BackofficeSim::handleControl(const HttpRequest& request, const Responder& respond)
{
    const QByteArray action = request.path.mid(static_cast<qsizetype>(controlPrefix.size()));
    // Parsed before the action is known. A malformed body raises nothing here and is turned away
    // by the object check below, which "state" never reaches.
    const Json body = Json::parse(request.body.constBegin(), request.body.constEnd(), nullptr, false);
    if (action == "state") {
        if (request.method != "GET")
            respond(controlError(405, "use GET"));
        else
            respond(json(200, snapshot()));
        return;
    }
    // Unknown actions get 404 before the method or body is looked at. A new action needs an entry
    // here as well as its own block below, since whatever passes all the blocks is treated as
    // "fault".
    if (action != "fault" && action != "add-order" && action != "add-sale" && action != "set-line"
        && action != "add-round" && action != "add-part" && action != "add-timed-order" && action != "advance") {
        respond(controlError(404, "unknown control request"));
        return;
    }
    if (request.method != "POST") {
        respond(controlError(405, "use POST"));
        return;
    }
    if (!body.is_object()) {
        respond(controlError(400, "the body must be a JSON object"));
        return;
    }
    if (action == "add-sale") {
        const auto locImpIds = body.find("LocImpIds");
        std::vector<std::string> stations;
        if (locImpIds != body.end() && locImpIds->is_array()) {
            for (const Json& id : *locImpIds) {
                if (!id.is_string()) {
                    // Emptying the list marks the whole request as bad, so one wrong element leads
                    // to the same 400 as an empty or absent list.
                    stations.clear();
                    break;
                }
                stations.push_back(id.get<std::string>());
            }
        }
        // The empty test must come first: a filled list proves that the array was found, and only
        // then may locImpIds be dereferenced.
        if (stations.empty() || stations.size() != locImpIds->size()) {
            respond(controlError(400, "\"LocImpIds\" must be a list of strings"));
            return;
        }
        const auto ids = addSale(stations);
        if (!ids)
            respond(controlError(404, "unknown or repeated LocImpId"));
        else
            respond(json(200, Json{{"KDSPedidoIds", *ids}}));
        return;
    }
    if (action == "set-line") {
        const auto item = body.find("KDSItemId");
        const auto status = body.find("Status");
        if (item == body.end() || !item->is_number_integer() || status == body.end() || !status->is_number_integer()) {
            respond(controlError(400, "\"KDSItemId\" and \"Status\" must be integers"));
            return;
        }
        if (!setLine(item->get<std::int64_t>(), status->get<int>()))
            respond(controlError(404, "no open order holds that KDSItemId, or the status is not 0, 1 or 2"));
        else
            respond(json(200, Json{{"KDSItemId", *item}, {"Status", *status}}));
        return;
    }
    if (action == "add-round" || action == "add-part") {
        const auto kdsPedidoId = body.find("KDSPedidoId");
        const auto locImpId = body.find("LocImpId");
        const bool part = action == "add-part";
        if (kdsPedidoId == body.end() || !kdsPedidoId->is_number_integer()
            || (part && (locImpId == body.end() || !locImpId->is_string()))) {
            respond(controlError(400, part ? "\"KDSPedidoId\" must be a whole number and \"LocImpId\" a string"
                                           : "\"KDSPedidoId\" must be a whole number"));
            return;
        }
        // "add-round" passes an empty station, which addToSale() reads as the order's own station;
        // a LocImpId sent along with it is ignored.
        const auto id = addToSale(kdsPedidoId->get<std::int64_t>(), part ? locImpId->get<std::string>() : std::string());
        if (!id)
            respond(controlError(404, "no open order with that KDSPedidoId, or unknown LocImpId"));
        else
            respond(json(200, Json{{"KDSPedidoId", *id}}));
        return;
    }
    if (action == "advance") {
        const auto seconds = body.find("Seconds");
        // Presence, type and range are tested in that order, as each test relies on the one
        // before. The limit holds per request and advances add up: two of 86400 move the clock two
        // days. Running timers keep to real time.
        if (seconds == body.end() || !seconds->is_number_integer() || seconds->get<std::int64_t>() < 0
            || seconds->get<std::int64_t>() > 24 * 3600) {
            respond(controlError(400, "\"Seconds\" must be a whole number from 0 to 86400"));
            return;
        }
        advanceClock(seconds->get<std::int64_t>());
        respond(json(200, Json{{"Seconds", *seconds}}));
        return;
    }
    if (action == "add-timed-order") {
        const auto locImpId = body.find("LocImpId");
        const auto minutes = body.find("TempoPreparo");
        std::vector<int> times;
        if (minutes != body.end() && minutes->is_array()) {
            for (const Json& m : *minutes) {
                if (!m.is_number_integer() || m.get<int>() < 0 || m.get<int>() > 600) {
                    times.clear();
                    break;
                }
                times.push_back(m.get<int>());
            }
        }
        // A list such as [10, "x"] was emptied above and fails here. The size comparison comes
        // after the empty test, which guarantees that minutes points to an array.
        if (locImpId == body.end() || !locImpId->is_string() || times.empty() || times.size() != minutes->size()
            || times.size() > 20) {
            respond(controlError(400, "\"LocImpId\" must be a string and \"TempoPreparo\" a list of 1 to 20 minutes (0 to 600)"));
            return;
        }
        const auto id = addTimedOrder(locImpId->get<std::string>(), times);
        if (!id)
            respond(controlError(404, "unknown LocImpId"));
        else
            respond(json(200, Json{{"KDSPedidoId", *id}}));
        return;
    }
    if (action == "add-order") {
        const auto locImpId = body.find("LocImpId");
        const auto pedidoId = body.find("PedidoId");
        const auto held = body.find("RetidoSegundos");
        if (locImpId == body.end() || !locImpId->is_string()
            || (pedidoId != body.end() && !pedidoId->is_number_integer())
            || (held != body.end() && (!held->is_number_integer() || held->get<std::int64_t>() < 0))) {
            respond(controlError(400, "\"LocImpId\" must be a string (and \"PedidoId\" and \"RetidoSegundos\", if given, whole numbers)"));
            return;
        }
        // Absent fields become empty optionals, so addOrder() can tell a PedidoId of 0 from none
        // given.
        const auto id = addOrder(locImpId->get<std::string>(),
            pedidoId == body.end() ? std::nullopt : std::optional<std::int64_t>(pedidoId->get<std::int64_t>()),
            held == body.end() ? std::nullopt : std::optional<qint64>(held->get<std::int64_t>()));
        if (!id)
            respond(controlError(404, "unknown LocImpId"));
        else
            respond(json(200, Json{{"KDSPedidoId", *id}}));
        return;
    }
    // Only "fault" gets this far. A missing mode, one that isn't a string and one that
    // parseFault() doesn't know all end in the same 400.
    const auto mode = body.find("mode");
    const std::optional<Fault> fault =
        mode != body.end() && mode->is_string() ? parseFault(mode->get<std::string>()) : std::nullopt;
    if (!fault) {
        respond(controlError(400, "\"mode\" must be one of: " + std::string(faultModesHelp)));
        return;
    }
    if (fault->kind == FaultKind::Refuse) {
        // Answer first: refusing closes this very connection once the answer is written.
        respond(json(200, Json{{"mode", faultText(*fault)}}));
        (void)setFault(*fault);
        return;
    }
    // Here the fault is set before answering, because opening the ports again can fail and the
    // client should then get a 500 with the reason.
    QString error;
    if (!setFault(*fault, &error))
        respond(controlError(500, error.toStdString()));
    else
        respond(json(200, Json{{"mode", faultText(*fault)}}));
}

void BackofficeSim::log(const std::string& line) const
{
    // An empty sink is allowed and drops the line; calling an empty std::function would throw.
    if (_log)
        _log(line);
}

} // namespace sim

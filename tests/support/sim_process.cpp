/*
 * Runs the simulator executable as a child process and drives it over HTTP. start() passes the
 * options as arguments and learns both port numbers from the text the process prints; control()
 * then sends JSON requests to the control port, and the other methods wrap it and turn its answer
 * into a flag, an id or a piece of the state. Output gathers in one string, topped up while
 * waiting for the start, after each control request and on kill(). Both the wait in start() and
 * control() spin an event loop, so other events of the test are handled meanwhile.
 */
#include "support/sim_process.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <memory>

namespace testsupport {

SimProcess::SimProcess(QString executable) : _executable(std::move(executable))
{
    // Both channels arrive as one stream, so error text also ends up in output().
    _process.setProcessChannelMode(QProcess::MergedChannels);
}

SimProcess::~SimProcess() { kill(); }

bool SimProcess::start(const Options& options)
{
    // Kill before clearing: kill() appends the old process's last output, and a leftover "control
    // on" line would end the wait below at once and yield the old ports.
    kill();
    _output.clear();
    // Port 0 for the control channel leaves the choice to the simulator; the number it picked is
    // read from its output further down.
    QStringList arguments {QStringLiteral("--ports"), QString::number(options.port),
                           QStringLiteral("--control-port"), QStringLiteral("0"),
                           QStringLiteral("--initial-orders"), QString::number(options.initialOrders),
                           QStringLiteral("--order-rate"), QStringLiteral("0"),
                           QStringLiteral("--seed"), QString::number(options.seed),
                           QStringLiteral("--clock-offset"), QString::number(options.clockOffsetSeconds)};
    if (!options.fault.isEmpty())
        arguments << QStringLiteral("--fault") << options.fault;
    if (options.expoSales > 0)
        arguments << QStringLiteral("--expo-sales") << QString::number(options.expoSales);
    _process.start(_executable, arguments);
    if (!_process.waitForStarted(10'000))
        return false;
    static const QRegularExpression listening(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
    static const QRegularExpression control(QStringLiteral("control on 127\\.0\\.0\\.1:(\\d+)"));
    // The wait also ends when the process exits, so a failed start is reported without sitting out
    // the 20 seconds.
    const bool ready = QTest::qWaitFor(
        [this] {
            readOutput();
            return _output.contains(QStringLiteral("control on")) || !running();
        },
        20'000);
    if (!ready || !running())
        return false;
    _port = static_cast<quint16>(listening.match(_output).captured(1).toUInt());
    _controlPort = static_cast<quint16>(control.match(_output).captured(1).toUInt());
    return _port != 0 && _controlPort != 0;
}

void SimProcess::kill()
{
    if (_process.state() == QProcess::NotRunning)
        return;
    _process.kill();
    _process.waitForFinished(10'000);
    // Picks up what the process wrote before it died, so output() still has it afterwards.
    readOutput();
}

void SimProcess::readOutput() { _output += QString::fromUtf8(_process.readAll()); }

// Sends one request and blocks in a local event loop until it finishes or the transfer timeout
// aborts it. Network errors, HTTP error statuses and bodies that are not JSON all come back as
// nullopt, so callers cannot tell them apart; output() may help there.
std::optional<nlohmann::json> SimProcess::control(const QByteArray& verb, const QString& path,
                                                  const nlohmann::json& body)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(_controlPort).arg(path)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setTransferTimeout(10'000);
    const QByteArray payload = verb == "GET" ? QByteArray() : QByteArray::fromStdString(body.dump());
    // Declared after the manager, so the reply is destroyed first; the manager is its parent and
    // would otherwise delete it too.
    std::unique_ptr<QNetworkReply> reply(manager.sendCustomRequest(request, verb, payload));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    readOutput();
    if (reply->error() != QNetworkReply::NoError)
        return std::nullopt;
    const QByteArray text = reply->readAll();
    // The last argument turns exceptions off: bad text, an empty body included, gives a discarded
    // value instead of a throw.
    nlohmann::json json = nlohmann::json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    if (json.is_discarded())
        return std::nullopt;
    return json;
}

bool SimProcess::setFault(const QString& mode)
{
    // Any JSON answer without an error status counts as success; its content is not looked at.
    return control("POST", QStringLiteral("/_sim/fault"), {{"mode", mode.toStdString()}}).has_value();
}

bool SimProcess::addOrder(const QString& locImpId)
{
    return control("POST", QStringLiteral("/_sim/add-order"), {{"LocImpId", locImpId.toStdString()}}).has_value();
}

std::int64_t SimProcess::addHeldOrder(const QString& locImpId, qint64 heldSeconds)
{
    const auto answer = control("POST", QStringLiteral("/_sim/add-order"),
        {{"LocImpId", locImpId.toStdString()}, {"RetidoSegundos", heldSeconds}});
    // -1 stands both for a failed request and for an answer without the id.
    return answer ? answer->value("KDSPedidoId", std::int64_t(-1)) : -1;
}

bool SimProcess::setLine(std::int64_t kdsItemId, int status)
{
    return control("POST", QStringLiteral("/_sim/set-line"), {{"KDSItemId", kdsItemId}, {"Status", status}}).has_value();
}

int SimProcess::finishesReceived(std::int64_t kdsPedidoId)
{
    // JSON object keys are text, so order 42 is looked up as "42"; an order not listed there has 0
    // finishes.
    const nlohmann::json all = state().value("FinalizacoesRecebidas", nlohmann::json::object());
    return all.value(std::to_string(kdsPedidoId), 0);
}

std::int64_t SimProcess::addOrder(const QString& locImpId, std::int64_t pedidoId)
{
    const auto reply = control("POST", QStringLiteral("/_sim/add-order"),
        {{"LocImpId", locImpId.toStdString()}, {"PedidoId", pedidoId}});
    // The type is checked before the conversion, because get() throws on a null or a text; such
    // answers give -1 instead.
    return reply && reply->is_object() && reply->value("KDSPedidoId", nlohmann::json()).is_number_integer()
        ? (*reply)["KDSPedidoId"].get<std::int64_t>()
        : -1;
}

std::int64_t SimProcess::addTimedOrder(const QString& locImpId, const std::vector<int>& minutes)
{
    const auto reply = control("POST", QStringLiteral("/_sim/add-timed-order"),
        {{"LocImpId", locImpId.toStdString()}, {"TempoPreparo", minutes}});
    return reply && reply->is_object() && reply->value("KDSPedidoId", nlohmann::json()).is_number_integer()
        ? (*reply)["KDSPedidoId"].get<std::int64_t>()
        : -1;
}

bool SimProcess::advanceClock(qint64 seconds)
{
    const auto reply = control("POST", QStringLiteral("/_sim/advance"), {{"Seconds", seconds}});
    // Success needs the "Seconds" field in the answer, not just any JSON as in setFault().
    return reply && reply->is_object() && reply->contains("Seconds");
}

std::int64_t SimProcess::addToSale(std::int64_t kdsPedidoId, const QString& locImpId)
{
    // Both requests name the open order by its KDSPedidoId; the id returned is the one in the
    // answer.
    const auto reply = locImpId.isEmpty()
        ? control("POST", QStringLiteral("/_sim/add-round"), {{"KDSPedidoId", kdsPedidoId}})
        : control("POST", QStringLiteral("/_sim/add-part"), {{"KDSPedidoId", kdsPedidoId}, {"LocImpId", locImpId.toStdString()}});
    return reply && reply->is_object() && reply->value("KDSPedidoId", nlohmann::json()).is_number_integer()
        ? (*reply)["KDSPedidoId"].get<std::int64_t>()
        : -1;
}

std::vector<std::int64_t> SimProcess::addSale(const QStringList& locImpIds)
{
    // Starting from an explicit array sends [] for an empty list, where a default json value would
    // be null.
    nlohmann::json locations = nlohmann::json::array();
    for (const QString& id : locImpIds)
        locations.push_back(id.toStdString());
    const auto reply = control("POST", QStringLiteral("/_sim/add-sale"), {{"LocImpIds", locations}});
    std::vector<std::int64_t> ids;
    if (!reply || !reply->is_object() || !reply->contains("KDSPedidoIds"))
        return ids;
    for (const auto& id : (*reply)["KDSPedidoIds"]) {
        // Entries that are not integers are skipped, so the result can be shorter than the list of
        // locations.
        if (id.is_number_integer())
            ids.push_back(id.get<std::int64_t>());
    }
    return ids;
}

nlohmann::json SimProcess::state()
{
    // A failed request gives a null value. contains() is false on null, so pedidos() then returns
    // an empty array.
    return control("GET", QStringLiteral("/_sim/state"), {}).value_or(nlohmann::json());
}

nlohmann::json SimProcess::pedidos(const QString& locImpId)
{
    const nlohmann::json snapshot = state();
    if (snapshot.contains("Locais")) {
        for (const nlohmann::json& local : snapshot["Locais"]) {
            // The first location with this id wins; an unknown id falls through to the empty
            // array, so callers can loop over the result either way.
            if (local.value("LocImpId", std::string()) == locImpId.toStdString())
                return local["Pedidos"];
        }
    }
    return nlohmann::json::array();
}

// Each call fetches a fresh state, so a test can poll it. An item found without a "Status" gives
// -1, which differs from nullopt for an item that is in no open order of this location.
std::optional<int> SimProcess::itemStatus(const QString& locImpId, std::int64_t kdsItemId)
{
    for (const nlohmann::json& pedido : pedidos(locImpId)) {
        for (const nlohmann::json& item : pedido.value("ItensPedido", nlohmann::json::array())) {
            if (item.value("KDSItemId", std::int64_t(-1)) == kdsItemId)
                return item.value("Status", -1);
        }
    }
    return std::nullopt;
}

} // namespace testsupport

/*
 * Turns the simulator's command line into a SimOptions value, or into a text that tells the user
 * which value is bad. declareOptions puts the options, their help and their defaults on the
 * parser; the caller then lets the parser process the arguments and hands it to readOptions. The
 * two functions are tied together by the option names, so a name changed in one has to change in
 * the other. Defaults are texts too and pass through the same conversions and limits as typed
 * values.
 */
#include "sim_options.h"

#include <QCommandLineParser>

#include <cmath>

namespace sim {

// Has to run before the parser processes the arguments, because QCommandLineParser treats an
// option it was not told about as unknown.
void declareOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Back-office simulator for the kitchen display: serves open orders, item status "
                       "changes, order finishing and display configurations on 127.0.0.1.\n"
                       "Commands on standard input, one per line: fault <MODE>, add-order <LocImpId> [PedidoId], "
                       "add-sale <LocImpId,LocImpId,...>, add-round <KDSPedidoId>, add-part <KDSPedidoId> <LocImpId>, "
                       "set-line <KDSItemId> <Status> (another display changing a line), quit.\n"
                       "  add-order 2 0: an order listed with PedidoId 0 (no sale), as some back offices send.\n"
                       "  add-round 1001: a second round of the sale of order 1001, at its station, under the same "
                       "PedidoId (that station lists the sale twice).\n"
                       "  add-part 1001 3: the sale of order 1001 reaches station 3 (a sale that becomes shared).\n"
                       "Control requests on the same ports: POST /_sim/fault {\"mode\": \"...\"}, "
                       "POST /_sim/add-order {\"LocImpId\": \"1\", \"PedidoId\": 0}, "
                       "POST /_sim/add-sale {\"LocImpIds\": [\"1\", \"3\"]}, POST /_sim/add-round {\"KDSPedidoId\": 1001}, "
                       "POST /_sim/add-part {\"KDSPedidoId\": 1001, \"LocImpId\": \"3\"}, "
                       "POST /_sim/set-line {\"KDSItemId\": 101, \"Status\": 2}, "
                       "POST /_sim/add-timed-order {\"LocImpId\": \"1\", \"TempoPreparo\": [12, 4]} (one line per "
                       "preparation time), POST /_sim/advance {\"Seconds\": 480} (the clock moves on), GET /_sim/state (its "
                       "\"FinalizacoesRecebidas\" counts the finish requests of each order as they arrive).\n"
                       "slow-finish=MS answers each finish MS later and carries it out only then."));
    parser.addHelpOption();
    // An option with a default needs no isSet test later, since value() returns the default when
    // it was not given. control-port has none, so leaving it out stays different from giving 0.
    parser.addOptions({
        {QStringLiteral("ports"), QStringLiteral("Comma-separated ports to serve (0 = any free port)."),
         QStringLiteral("list"), QStringLiteral("50001,50203")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the generated orders."), QStringLiteral("N"),
         QStringLiteral("1")},
        {QStringLiteral("order-rate"), QStringLiteral("New orders per minute, over all stations (0 = none)."),
         QStringLiteral("N"), QStringLiteral("2")},
        {QStringLiteral("initial-orders"), QStringLiteral("Open orders per printing location at start."),
         QStringLiteral("N"), QStringLiteral("6")},
        {QStringLiteral("expo-sales"),
         QStringLiteral("Sales at start whose dishes go to every printing location (same PedidoId, one KDSPedidoId each)."),
         QStringLiteral("N"), QStringLiteral("0")},
        {QStringLiteral("fault"),
         QStringLiteral("Fault mode at start: %1.").arg(QString::fromLatin1(faultModesHelp.data(),
                                                                            static_cast<qsizetype>(faultModesHelp.size()))),
         QStringLiteral("MODE"), QStringLiteral("none")},
        {QStringLiteral("clock-offset"),
         QStringLiteral("Runs the back office's clock this many seconds ahead of this computer's (negative: "
                        "behind): order times, waiting times and every answer's Date header."),
         QStringLiteral("seconds"), QStringLiteral("0")},
        {QStringLiteral("control-port"),
         QStringLiteral("Extra port that serves only /_sim/ requests and keeps listening while the fault is "
                        "refuse."),
         QStringLiteral("port")},
    });
}

// Checks run from top to bottom and the first failure returns its text, so a user with two bad
// values sees them one at a time. The caller gets either complete options or a message.
std::variant<SimOptions, QString> readOptions(const QCommandLineParser& parser)
{
    SimOptions options;
    // Only named options are accepted: a port list typed without --ports is refused here and not
    // silently ignored.
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().front());

    // Drops whatever ports a fresh SimOptions holds, so that the list consists of the parsed ones
    // alone.
    options.ports.clear();
    for (const QString& text : parser.value(QStringLiteral("ports")).split(QLatin1Char(','))) {
        bool ok = false;
        // Spaces around a number are allowed, as in "50001, 50203", but an empty piece, as in
        // "50001,,50203", fails to convert and refuses the whole list.
        const uint port = text.trimmed().toUInt(&ok);
        // The limit has to be tested before the cast: 65536 would wrap to 0 as a quint16 and ask
        // for any free port.
        if (!ok || port > 65535)
            return QStringLiteral("bad port in --ports: \"%1\"").arg(text);
        options.ports.push_back(static_cast<quint16>(port));
    }

    // Shared by the conversions below. Each one overwrites it, so it has to be tested before the
    // next.
    bool ok = false;
    options.seed = parser.value(QStringLiteral("seed")).toUInt(&ok);
    if (!ok)
        return QStringLiteral("--seed needs a whole number from 0 to 4294967295");

    options.orderRate = parser.value(QStringLiteral("order-rate")).toDouble(&ok);
    if (!ok || options.orderRate < 0 || !std::isfinite(options.orderRate))
        return QStringLiteral("--order-rate needs a number of orders per minute, 0 or more");

    options.initialOrders = parser.value(QStringLiteral("initial-orders")).toInt(&ok);
    // A failed conversion yields 0, which lies within the limits, so the range test cannot replace
    // the test of ok.
    if (!ok || options.initialOrders < 0 || options.initialOrders > 1000)
        return QStringLiteral("--initial-orders needs a whole number from 0 to 1000");

    options.expoSales = parser.value(QStringLiteral("expo-sales")).toInt(&ok);
    if (!ok || options.expoSales < 0 || options.expoSales > 1000)
        return QStringLiteral("--expo-sales needs a whole number from 0 to 1000");

    const auto fault = parseFault(parser.value(QStringLiteral("fault")).toStdString());
    if (!fault)
        return QStringLiteral("--fault needs one of: %1")
            .arg(QString::fromLatin1(faultModesHelp.data(), static_cast<qsizetype>(faultModesHelp.size())));
    options.fault = *fault;

    // The limit is 366 days, or 31,622,400 seconds, so that a whole leap year fits in either
    // direction.
    options.clockOffsetSeconds = parser.value(QStringLiteral("clock-offset")).toLongLong(&ok);
    // A year either way is plenty for any test, and keeps every moment a valid date.
    if (!ok || std::abs(options.clockOffsetSeconds) > 366LL * 24 * 3600)
        return QStringLiteral("--clock-offset needs a whole number of seconds, at most a year either way");

    if (parser.isSet(QStringLiteral("control-port"))) {
        const uint port = parser.value(QStringLiteral("control-port")).toUInt(&ok);
        if (!ok || port > 65535)
            return QStringLiteral("bad --control-port");
        options.controlPort = static_cast<quint16>(port);
    }
    return options;
}

} // namespace sim

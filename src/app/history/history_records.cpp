/*
 * Turns departures into their stored names and back, and orders into CSV text. Each record passes
 * through the same quoting and joining helper, so header and data rows share one format. An
 * order's own columns are built once and repeated in front of each of its lines.
 */
#include "app/history/history_records.h"

#include <array>
#include <utility>

namespace history {

namespace {
// Both directions of the mapping read this table. The texts are also what the database holds, so
// renaming one makes rows already stored read back as having no departure.
constexpr std::array<std::pair<Departure, const char*>, 4> kNames {{
    {Departure::FinishedByTouch, "toque"},
    {Departure::FinishedByKey, "tecla"},
    {Departure::LastLineReady, "ultima-linha"},
    {Departure::GoneFromList, "sumiu"},
}};

QString moment(const QDateTime& at)
{
    return at.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

QString minutesBetween(const QDateTime& from, const QDateTime& to)
{
    // An order without a launch or a departure moment gets an empty cell rather than a misleading
    // zero.
    if (!from.isValid() || !to.isValid())
        return {};
    // Dividing by 60.0 keeps the fraction: 90 seconds become "1.5".
    return QString::number(from.secsTo(to) / 60.0, 'f', 1);
}
} // namespace

QString departureName(Departure departure)
{
    for (const auto& [value, name] : kNames) {
        if (value == departure)
            return QString::fromLatin1(name);
    }
    return {};
}

std::optional<Departure> departureFromName(const QString& name)
{
    for (const auto& [value, text] : kNames) {
        if (name == QLatin1String(text))
            return value;
    }
    return std::nullopt;
}

QString csvField(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

namespace {
QString record(const QStringList& fields)
{
    QStringList out;
    for (const QString& field : fields)
        out << csvField(field);
    return out.join(QLatin1Char(',')) + QLatin1String("\r\n");
}
} // namespace

QString csvHeader()
{
    return record({QStringLiteral("local"), QStringLiteral("kds_pedido_id"), QStringLiteral("pedido_id"),
        QStringLiteral("origem"), QStringLiteral("identificacao"), QStringLiteral("lancado"),
        QStringLiteral("exibido"), QStringLiteral("saiu"), QStringLiteral("como"), QStringLiteral("minutos"),
        QStringLiteral("kds_item_id"), QStringLiteral("qtd"), QStringLiteral("descricao"),
        QStringLiteral("observacoes"), QStringLiteral("pronto")});
}

QString csvRecords(const DepartedOrder& order)
{
    QString text;
    const QStringList common {order.station, QString::number(order.kdsPedidoId),
        order.pedidoId ? QString::number(*order.pedidoId) : QString(), order.origem, order.identificacao,
        moment(order.launchedAt), moment(order.shownAt), moment(order.leftAt),
        order.how ? departureName(*order.how) : QString(), minutesBetween(order.launchedAt, order.leftAt)};
    // An order without lines still yields one record. The five empty fields stand for the line
    // columns, so it has 15 fields like the header.
    if (order.lines.isEmpty())
        return record(common + QStringList {QString(), QString(), QString(), QString(), QString()});
    for (qsizetype i = 0; i < order.lines.size(); ++i) {
        const LineRecord& line = order.lines[i];
        // The list of ready moments may be shorter than the lines; a missing entry becomes an
        // empty cell.
        const QDateTime ready = i < order.readyAt.size() ? order.readyAt[i] : QDateTime();
        text += record(common + QStringList {QString::number(line.kdsItemId), line.qtd, line.descricao, line.notas,
                                    moment(ready)});
    }
    return text;
}

} // namespace history

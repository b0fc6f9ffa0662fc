/*
 * Turns the history's records into CSV text and converts departures to and from their stored
 * names. Values go through csvField or csvNumber first, and record then only joins the finished
 * fields and ends the line, so nothing is escaped twice. The header and the records must keep the
 * same 19 columns in the same order, since position alone links them.
 */
#include "app/history/history_records.h"

#include <QRegularExpression>

#include <array>
#include <utility>

namespace history {

namespace {
// These names are stored in the left_how column and one is matched by its text in SQL, so renaming
// one would cut off the rows already written. A new departure needs a pair here and a larger array
// size.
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

// 90 seconds give "1.5" and 100 give "1.7". A departure before the launch gives a negative figure
// such as "-0.5", which csvNumber still accepts as a number.
QString minutesBetween(const QDateTime& from, const QDateTime& to)
{
    if (!from.isValid() || !to.isValid())
        return {};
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

namespace {
// A number needs no guard, even with a sign in front: a spreadsheet reads it as the number.
bool plainNumber(const QString& text)
{
    // One optional sign, digits, and at most one decimal part after a point or a comma: "-3,5"
    // passes, "1.234,50" and a lone "-" do not.
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?\d+([.,]\d+)?$)"));
    return number.match(text).hasMatch();
}

bool formulaStart(const QString& text)
{
    if (text.isEmpty())
        return false;
    switch (text.front().unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
        // "-2" stays as it is, while "-2 sem cebola" counts as a formula.
        return !plainNumber(text);
    default:
        return false;
    }
}
} // namespace

// Any code other than "en" gets the semicolon form, an unknown one included.
CsvFormat csvFormatForLanguage(const QString& code)
{
    if (code == QLatin1String("en"))
        return {};
    return {QLatin1Char(';'), QLatin1Char(',')};
}

std::optional<CsvFormat> csvFormatForSeparator(const QString& separator)
{
    if (separator == QLatin1String(","))
        return CsvFormat {};
    if (separator == QLatin1String(";"))
        return CsvFormat {QLatin1Char(';'), QLatin1Char(',')};
    return std::nullopt;
}

QString csvField(const QString& text, const CsvFormat& format)
{
    // The apostrophe goes in before the quoting, so "=A1;B1" in the semicolon form gets both
    // inside one pair of quotes. Added afterwards, it would stand outside the quotes and break the
    // field.
    QString field = formulaStart(text) ? QLatin1Char('\'') + text : text;
    if (!field.contains(format.separator) && !field.contains(QLatin1Char('"')) && !field.contains(QLatin1Char('\n'))
        && !field.contains(QLatin1Char('\r')))
        return field;
    field.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

// Only a point is replaced. A quantity that already came as "1,5" keeps its comma, and in the
// comma-separated form csvField then quotes it so that it does not split in two.
QString csvNumber(const QString& number, const CsvFormat& format)
{
    if (!plainNumber(number))
        return csvField(number, format);
    QString written = number;
    written.replace(QLatin1Char('.'), format.decimalMark);
    return csvField(written, format);
}

namespace {
// Each field already written as csvField or csvNumber writes it.
QString record(const QStringList& fields, const CsvFormat& format)
{
    return fields.join(format.separator) + QLatin1String("\r\n");
}

QStringList texts(const QStringList& fields, const CsvFormat& format)
{
    QStringList out;
    for (const QString& field : fields)
        out << csvField(field, format);
    return out;
}
} // namespace

namespace {
// The line's typed minutes, its product's learned median minutes (one decimal) and lines.
QStringList prepFields(const QString& station, const LineRecord& line, const CsvFormat& format, const PrepTimeTable* learned)
{
    const LearnedPrep* prep = learned && !line.productKey.isEmpty() ? learned->find(station, line.productKey) : nullptr;
    return {line.typedMinutes ? csvNumber(QString::number(*line.typedMinutes), format) : QString(),
        prep && prep->medianSeconds ? csvNumber(QString::number(double(*prep->medianSeconds) / 60.0, 'f', 1), format)
                                    : QString(),
        prep ? csvNumber(QString::number(prep->samples), format) : QString()};
}
} // namespace

QString csvHeader(const CsvFormat& format)
{
    return record(texts({QStringLiteral("local"), QStringLiteral("kds_pedido_id"), QStringLiteral("pedido_id"),
                              QStringLiteral("origem"), QStringLiteral("identificacao"), QStringLiteral("lancado"),
                              QStringLiteral("exibido"), QStringLiteral("saiu"), QStringLiteral("como"),
                              QStringLiteral("minutos"), QStringLiteral("kds_item_id"), QStringLiteral("qtd"),
                              QStringLiteral("descricao"), QStringLiteral("observacoes"), QStringLiteral("pronto"),
                              QStringLiteral("preparo_digitado"), QStringLiteral("preparo_aprendido"),
                              QStringLiteral("linhas_aprendidas"), QStringLiteral("chegada_minutos")},
                      format),
        format);
}

QString csvRecords(const DepartedOrder& order, const CsvFormat& format, const PrepTimeTable* learned)
{
    QString text;
    QStringList common = texts({order.station, QString::number(order.kdsPedidoId),
                                   order.pedidoId ? QString::number(*order.pedidoId) : QString(), order.origem,
                                   order.identificacao, moment(order.launchedAt), moment(order.shownAt),
                                   moment(order.leftAt), order.how ? departureName(*order.how) : QString()},
        format);
    common << csvNumber(minutesBetween(order.launchedAt, order.leftAt), format);
    // Last, so the columns before keep their places: empty where the display could not tell.
    const QString arrival = order.arrivalLagSeconds
        ? csvNumber(QString::number(double(*order.arrivalLagSeconds) / 60.0, 'f', 1), format)
        : QString();
    // An order without lines still gets one record, with its eight line columns empty, so it does
    // not vanish from the spreadsheet.
    if (order.lines.isEmpty())
        return record(common + QStringList {QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                                  arrival},
            format);
    for (qsizetype i = 0; i < order.lines.size(); ++i) {
        const LineRecord& line = order.lines[i];
        // readyAt runs parallel to lines by index. If it is shorter, the remaining lines get no
        // ready moment instead of a read past its end.
        const QDateTime ready = i < order.readyAt.size() ? order.readyAt[i] : QDateTime();
        text += record(common
                + QStringList {csvField(QString::number(line.kdsItemId), format), csvNumber(line.qtd, format),
                    csvField(line.descricao, format), csvField(line.notas, format), csvField(moment(ready), format)}
                + prepFields(order.station, line, format, learned) + QStringList {arrival},
            format);
    }
    return text;
}

} // namespace history

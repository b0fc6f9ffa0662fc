/*
 * Fixes the exact text of the order history's CSV export, from single fields up to whole records.
 * The first tests cover escaping, decimal marks and the choice of format by language or separator;
 * the later ones build a DepartedOrder by hand and compare the rows made from it, with and without
 * a table of learned preparation times. Expected rows are written out literally, so a column
 * added, moved or reformatted shows up here. The two formats below are shared by the tests and
 * stay constant.
 */
#include "app/history/history_records.h"

#include <QTest>

#include "support/test_main.h"

namespace test_csv_records {

using history::CsvFormat;

namespace {
// The field separator comes first, then the decimal mark. The two must differ within a format, or
// a decimal number would split into two fields.
const CsvFormat kComma {QLatin1Char(','), QLatin1Char('.')};
const CsvFormat kSemicolon {QLatin1Char(';'), QLatin1Char(',')};
} // namespace

class TestCsvRecords final : public QObject {
    Q_OBJECT

private slots:
    // A text field as written: what a spreadsheet would run as a formula shows as text, and
    // whatever holds the separator, a quote or a line break is quoted.
    void textFields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("semicolon");
        QTest::addColumn<QString>("written");

        QTest::newRow("plain") << "Feijoada" << true << "Feijoada";
        QTest::newRow("empty") << "" << true << "";
        QTest::newRow("a formula") << "=1+1" << true << "'=1+1";
        // The apostrophe goes inside the quotes: it belongs to the field's content, while the
        // quotes only delimit it.
        QTest::newRow("a formula with the separator in it") << "=SUM(A1;A2)" << true << "\"'=SUM(A1;A2)\"";
        QTest::newRow("a phone number with +") << "+55 11 98888-7777" << true << "'+55 11 98888-7777";
        QTest::newRow("a sum behind a minus") << "-2+3" << false << "'-2+3";
        QTest::newRow("a command behind an at") << "@SUM(A1)" << false << "'@SUM(A1)";
        QTest::newRow("a leading tab") << "\tx" << false << "'\tx";
        // A carriage return is both a risky first character and a line break, so it gets the
        // apostrophe and the quotes; the tab above gets the apostrophe alone.
        QTest::newRow("a leading carriage return") << "\rx" << false << "\"'\rx\"";
        // A leading sign is not enough to mark a formula: -2 reads as a number and stays bare,
        // while -2+3 above does not and gets the apostrophe.
        QTest::newRow("a negative number stays a number") << "-2" << true << "-2";
        QTest::newRow("a signed decimal stays a number") << "+1.5" << false << "+1.5";
        QTest::newRow("a formula further in is plain text") << "Mesa =1" << true << "Mesa =1";
        QTest::newRow("a comma where ; separates") << "Pão, queijo" << true << "Pão, queijo";
        QTest::newRow("a comma where , separates") << "Pão, queijo" << false << "\"Pão, queijo\"";
        QTest::newRow("a semicolon where ; separates") << "Pão; queijo" << true << "\"Pão; queijo\"";
        QTest::newRow("quotes doubled") << "X \"especial\"" << true << "\"X \"\"especial\"\"\"";
        QTest::newRow("a line break") << "Linha 1\nLinha 2" << true << "\"Linha 1\nLinha 2\"";
        // The steps combine in order: ="a" gains the apostrophe, its two quotes are doubled, and
        // the whole is wrapped, giving "'=""a""".
        QTest::newRow("a quoted formula") << "=\"a\"" << false << "\"'=\"\"a\"\"\"";
    }
    void textFields()
    {
        // Qt Test runs this slot once per row of textFields_data; the names and types fetched must
        // match the columns declared there.
        QFETCH(QString, text);
        QFETCH(bool, semicolon);
        QFETCH(QString, written);
        QCOMPARE(history::csvField(text, semicolon ? kSemicolon : kComma), written);
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("semicolon");
        QTest::addColumn<QString>("written");
        // The input has a point as its decimal mark in both formats; only the output follows the
        // format.
        QTest::newRow("decimal, Portuguese") << "12.5" << true << "12,5";
        QTest::newRow("decimal, English") << "12.5" << false << "12.5";
        QTest::newRow("whole") << "2" << true << "2";
        QTest::newRow("negative decimal") << "-0.5" << true << "-0,5";
        QTest::newRow("empty") << "" << true << "";
        // Input that does not parse as a number falls back to the text rules, so a formula cannot
        // slip through a numeric column.
        QTest::newRow("not a number is a text") << "=2" << true << "'=2";
    }
    void numbers()
    {
        QFETCH(QString, number);
        QFETCH(bool, semicolon);
        QFETCH(QString, written);
        QCOMPARE(history::csvNumber(number, semicolon ? kSemicolon : kComma), written);
    }

    void formOfTheLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("semicolon");
        QTest::newRow("Portuguese") << "pt_BR" << true;
        QTest::newRow("Spanish") << "es" << true;
        QTest::newRow("English") << "en" << false;
    }
    void formOfTheLanguage()
    {
        QFETCH(QString, code);
        QFETCH(bool, semicolon);
        QCOMPARE(history::csvFormatForLanguage(code), semicolon ? kSemicolon : kComma);
    }

    void formOfTheSeparator()
    {
        QCOMPARE(history::csvFormatForSeparator(QStringLiteral(";")), std::optional(kSemicolon));
        QCOMPARE(history::csvFormatForSeparator(QStringLiteral(",")), std::optional(kComma));
        // Anything but the two known separators gives no format at all, rather than a default:
        // another character, a doubled one, or an empty string.
        QVERIFY(!history::csvFormatForSeparator(QStringLiteral("\t")));
        QVERIFY(!history::csvFormatForSeparator(QStringLiteral(";;")));
        QVERIFY(!history::csvFormatForSeparator(QString()));
    }

    // A whole record: the separator between fields, the decimal mark in the minutes and quantities;
    // the arrival's minutes last, empty where the display could not measure them.
    void recordOfAnOrder()
    {
        history::DepartedOrder order;
        order.station = QStringLiteral("1");
        order.kdsPedidoId = 7;
        order.pedidoId = 9007;
        order.origem = QStringLiteral("E");
        order.identificacao = QStringLiteral("+55 11 98888-7777");
        order.launchedAt = QDateTime(QDate(2026, 12, 17), QTime(11, 50));
        order.shownAt = order.launchedAt.addSecs(5);
        // 750 seconds after launch, which the record shows as 12,5 minutes. Counting from shownAt,
        // five seconds later, would give about 12.42 instead.
        order.leftAt = order.launchedAt.addSecs(12 * 60 + 30);
        order.how = history::Departure::FinishedByKey;
        // The last two members, the product key and the typed minutes, stay empty, so their
        // columns must come out blank rather than as 0.
        order.lines = {{71, QStringLiteral("0.5"), QStringLiteral("Pizza; meia"), QStringLiteral("=cmd"), {}, {}}};
        // No learned table is passed and no arrival lag is set, so the row ends in five empty
        // fields; they are still written, which keeps the columns aligned with the header.
        QCOMPARE(history::csvRecords(order, kSemicolon),
            QStringLiteral("1;7;9007;E;'+55 11 98888-7777;2026-12-17 11:50:00;2026-12-17 11:50:05;2026-12-17 12:02:30;"
                           "tecla;12,5;71;0,5;\"Pizza; meia\";'=cmd;;;;;\r\n"));
        // Quoting follows the separator in use: "Pizza; meia" needs quotes above but not here, and
        // 12,5 above needs none because the comma does not separate there.
        QCOMPARE(history::csvRecords(order, kComma),
            QStringLiteral("1,7,9007,E,'+55 11 98888-7777,2026-12-17 11:50:00,2026-12-17 11:50:05,2026-12-17 12:02:30,"
                           "tecla,12.5,71,0.5,Pizza; meia,'=cmd,,,,,\r\n"));
        // Handed on six and a half minutes after its launch: the last column.
        order.arrivalLagSeconds = 390;
        // 390 / 60 = 6.5, written with the format's decimal mark like the other minutes.
        QCOMPARE(history::csvRecords(order, kSemicolon),
            QStringLiteral("1;7;9007;E;'+55 11 98888-7777;2026-12-17 11:50:00;2026-12-17 11:50:05;2026-12-17 12:02:30;"
                           "tecla;12,5;71;0,5;\"Pizza; meia\";'=cmd;;;;;6,5\r\n"));
        QCOMPARE(history::csvRecords(order, kComma),
            QStringLiteral("1,7,9007,E,'+55 11 98888-7777,2026-12-17 11:50:00,2026-12-17 11:50:05,2026-12-17 12:02:30,"
                           "tecla,12.5,71,0.5,Pizza; meia,'=cmd,,,,,6.5\r\n"));
        QVERIFY(history::csvHeader(kComma).endsWith(QStringLiteral(",linhas_aprendidas,chegada_minutos\r\n")));
    }

    // Each line ends with its typed minutes and what was learned of its product at the order's
    // station: the median in minutes, in the spreadsheet's decimal mark, and its lines.
    void preparationTimes()
    {
        history::DepartedOrder order;
        order.station = QStringLiteral("2");
        order.kdsPedidoId = 8;
        // The three lines cover the cases in turn: typed and learned, typed 0 with too few
        // samples, and neither typed nor learned.
        order.lines = {{81, QStringLiteral("1"), QStringLiteral("Peixe"), QString(), QStringLiteral("#77\n"), 15},
            {82, QStringLiteral("1"), QStringLiteral("Batata"), QString(), QStringLiteral("#78\n"), 0},
            {83, QStringLiteral("1"), QStringLiteral("Salada"), QString(), QStringLiteral("#79\n"), {}}};
        QList<history::PrepSample> samples;
        for (int i = 0; i < 6; ++i) {
            // Six lines of 750 seconds are enough for a median, 12.5 minutes. The six from station
            // 3 would push #78 over the minimum as well if stations were mixed, and its row would
            // then show 4 minutes.
            samples.append({QStringLiteral("2"), QStringLiteral("#77\n"), QStringLiteral("Peixe"), 15, 12 * 60 + 30});
            // The same product at another station is not this one's.
            samples.append({QStringLiteral("3"), QStringLiteral("#78\n"), QStringLiteral("Batata"), 0, 4 * 60});
        }
        samples.append({QStringLiteral("2"), QStringLiteral("#78\n"), QStringLiteral("Batata"), 0, 4 * 60});
        const history::PrepTimeTable learned(history::learnPrepTimes(samples));
        // The records end in a line break, so the split leaves an empty last part; skipping it
        // makes the row count equal the number of order lines.
        const QStringList rows = history::csvRecords(order, kSemicolon, &learned).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 3);
        // From the right: an empty arrival, 6 lines learned from, a median of 12,5 minutes and 15
        // typed minutes.
        QVERIFY2(rows[0].endsWith(QStringLiteral(";15;12,5;6;")), qPrintable(rows[0]));
        // One line is too few: the count without a median.
        QVERIFY2(rows[1].endsWith(QStringLiteral(";0;;1;")), qPrintable(rows[1]));
        // With no sample for the product the count is blank too, not 0, so all four closing
        // columns are empty.
        QVERIFY2(rows[2].endsWith(QStringLiteral(";;;;")), qPrintable(rows[2]));
        // Counting from 0, columns 15 to 17 sit just before the arrival minutes; trimming first
        // removes the header's line break.
        QCOMPARE(history::csvHeader(kComma).trimmed().split(QLatin1Char(',')).mid(15, 3),
            (QStringList {QStringLiteral("preparo_digitado"), QStringLiteral("preparo_aprendido"), QStringLiteral("linhas_aprendidas")}));
    }
};

KDS_TEST_GUILESS_MAIN(TestCsvRecords)
} // namespace test_csv_records
#include "test_csv_records.moc"

/*
 * Runs parseCommandLine on argument lists and checks the mode it picks, the text it gives and the
 * values it keeps. Rows are built from a complete configure command or a one-day history request
 * by adding, removing or replacing arguments, so a refused row differs from an accepted one in a
 * single respect where it can. Optional settings travel through the tables as text, with a null
 * QString for one that was left out, since an empty text can be a value of its own.
 */
#include "app/cli/command_line.h"

#include <QTest>

#include "support/test_main.h"

namespace test_command_line {

using Mode = CommandLine::Mode;

namespace {
// The smallest accepted --configure command, holding just the four required settings. Names and
// values must stay separate neighbouring elements: the rows below remove a pair, or replace the
// element after a name, by position.
const QStringList kComplete {"--configure", "--server", "10.0.0.5", "--port", "50203", "--configuration", "Cozinha",
    "--station", "3"};

// The parser gets the whole argument list with the program's path first, as
// QCoreApplication::arguments() gives it. Taking the list by value lets the prepend work on a
// copy, so kComplete stays as it is.
QStringList withProgram(QStringList arguments)
{
    arguments.prepend(QStringLiteral("/usr/bin/korvel-kds"));
    return arguments;
}
} // namespace

// Qt Test runs the private slots, and a slot ending in _data fills the table for the slot named
// without that suffix. As Q_OBJECT stands in a .cpp file, the .moc include at the end is needed.
class TestCommandLine final : public QObject {
    Q_OBJECT

private slots:
    // An empty textHas means that the text is not checked, as in the accepted Display, Configure,
    // LearnKeys and History rows. The other rows name a fragment, so wording around it may change
    // without breaking them.
    void modes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("textHas"); // part of the help, version or complaint

        QTest::newRow("nothing opens the display") << QStringList {} << Mode::Display << QString();
        QTest::newRow("--help") << QStringList {"--help"} << Mode::Help << "--configure";
        QTest::newRow("-h names the installed command") << QStringList {"-h"} << Mode::Help << "Usage: korvel-kds";
        QTest::newRow("--version") << QStringList {"--version"} << Mode::Version << "korvel-kds 1.";
        // --help comes first here and is followed by a full configure. The expected text is the
        // help, not a complaint about mixing the two.
        QTest::newRow("help wins over a configure") << (QStringList {"--help"} + kComplete) << Mode::Help << "--station";
        QTest::newRow("complete configure") << kComplete << Mode::Configure << QString();
        QTest::newRow("configure with attention") << (kComplete + QStringList {"--attention", "0"}) << Mode::Configure
                                                  << QString();
        QTest::newRow("--learn-keys") << QStringList {"--learn-keys"} << Mode::LearnKeys << QString();
        // Alone, --learn-keys is a mode, as in the row above. Added to a configure it is refused,
        // and the complaint has to name it.
        QTest::newRow("--learn-keys is not a setting") << (kComplete + QStringList {"--learn-keys"}) << Mode::Invalid
                                                       << "--learn-keys";
        QTest::newRow("unknown option") << QStringList {"--fullscreen"} << Mode::Invalid << "fullscreen";
        QTest::newRow("stray word") << QStringList {"configure"} << Mode::Invalid << "configure";
        QTest::newRow("setting without --configure") << QStringList {"--server", "10.0.0.5"} << Mode::Invalid
                                                     << "--server só vale com --configure";
        QTest::newRow("option missing its value") << QStringList {"--configure", "--server"} << Mode::Invalid
                                                  << "server";

        // Each of the four required settings left out in turn.
        for (const QString required : {"--server", "--port", "--configuration", "--station"}) {
            QStringList arguments = kComplete;
            const qsizetype at = arguments.indexOf(required);
            // Two elements go, the name and its value. For --port that takes out "--port" and
            // "50203", and the complaint must then contain "--configure precisa de --port".
            // Removing the name alone would leave a stray word and test another error.
            arguments.remove(at, 2);
            QTest::addRow("configure without %s", qPrintable(required))
                << arguments << Mode::Invalid << "--configure precisa de " + required;
        }
        // A value of one space counts as no server at all: the complaint is the one for a setting
        // left out.
        QTest::newRow("blank server") << QStringList {"--configure", "--server", " ", "--port", "1", "--configuration",
            "A", "--station", "1"} << Mode::Invalid << "precisa de --server";

        // 0 and 65536 lie just outside the port range. "+80" and " 80" hold a number inside it and
        // are still refused, so the form of the text counts as well as its value.
        for (const QString port : {"porta", "0", "65536", "-1", "+80", " 80", "8.0", "123456"}) {
            QStringList arguments = kComplete;
            arguments[arguments.indexOf("--port") + 1] = port;
            QTest::addRow("port '%s'", qPrintable(port)) << arguments << Mode::Invalid << "--port";
        }
        // The attention row above accepts 0, so the refusals start below zero. An empty value is
        // refused too, which differs from leaving --attention out.
        for (const QString minutes : {"-5", "dez", "1.5", ""}) {
            QTest::addRow("attention '%s'", qPrintable(minutes))
                << (kComplete + QStringList {"--attention", minutes}) << Mode::Invalid << "--attention";
        }
        // kComplete already has a --server, so the appended pair is the second one. A repeat is an
        // error even with another valid address; the last one does not win.
        QTest::newRow("server given twice") << (kComplete + QStringList {"--server", "10.0.0.6"}) << Mode::Invalid
                                            << "mais de uma vez";
        // "pt_" is refused although "pt" and "PT_br" are accepted in configureLanguage: a
        // separator needs a region after it.
        for (const QString language : {"fr", "english", "", "pt_"}) {
            QTest::addRow("language '%s'", qPrintable(language))
                << (kComplete + QStringList {"--language", language}) << Mode::Invalid << "--language";
        }
        QTest::newRow("language without --configure") << QStringList {"--language", "en"} << Mode::Invalid
                                                      << "--language só vale com --configure";
        QTest::newRow("history") << QStringList {"--history", "--from", "2026-12-01", "--to", "2026-12-17"}
                                 << Mode::History << QString();
        // Equal dates make a valid range, so only a start later than the end is refused. This row
        // also covers the --name=value form.
        QTest::newRow("history of one day") << QStringList {"--history", "--from=2026-12-17", "--to=2026-12-17"}
                                            << Mode::History << QString();
        QTest::newRow("history without --to") << QStringList {"--history", "--from", "2026-12-01"} << Mode::Invalid
                                              << "--history precisa de --to";
        // The text has the shape of a date, but February has no 30th, so checking the digits and
        // dashes alone would let it through.
        QTest::newRow("history with a date that is none") << QStringList {"--history", "--from", "2026-02-30", "--to",
            "2026-03-01"} << Mode::Invalid << "--from precisa ser uma data";
        QTest::newRow("history backwards") << QStringList {"--history", "--from", "2026-12-17", "--to", "2026-12-01"}
                                           << Mode::Invalid << "--from depois de --to";
        QTest::newRow("--from without --history") << QStringList {"--from", "2026-12-01"} << Mode::Invalid
                                                  << "--from só vale com --history";
        // The request has both its dates, so the complaint can only come from --server, which is a
        // setting.
        QTest::newRow("history with a setting") << QStringList {"--history", "--from", "2026-12-01", "--to",
            "2026-12-02", "--server", "x"} << Mode::Invalid << "--server só vale com --configure";
        QTest::newRow("history with --configure") << (kComplete + QStringList {"--history", "--from", "2026-12-01",
            "--to", "2026-12-02"}) << Mode::Invalid << "--history não vale com --configure";
        // A valid request that the separator rows extend, so a refusal there comes from the
        // separator.
        const QStringList oneDay {"--history", "--from", "2026-12-17", "--to", "2026-12-17"};
        QTest::newRow("history with ; as separator") << (oneDay + QStringList {"--csv-separator", ";"}) << Mode::History
                                                     << QString();
        QTest::newRow("history with , as separator") << (oneDay + QStringList {"--csv-separator=,"}) << Mode::History
                                                     << QString();
        // Just ";" and "," are accepted in these rows. A tab or the name of a separator gets the
        // complaint about the value.
        QTest::newRow("history with a tab as separator") << (oneDay + QStringList {"--csv-separator", "\t"})
                                                         << Mode::Invalid << "--csv-separator precisa ser";
        QTest::newRow("history with a word as separator") << (oneDay + QStringList {"--csv-separator", "semicolon"})
                                                          << Mode::Invalid << "--csv-separator precisa ser";
        QTest::newRow("history with two separators")
            << (oneDay + QStringList {"--csv-separator", ";", "--csv-separator", ","}) << Mode::Invalid
            << "--csv-separator informado mais de uma vez";
        QTest::newRow("--csv-separator without --history") << QStringList {"--csv-separator", ";"} << Mode::Invalid
                                                           << "--csv-separator só vale com --history";
    }

    // The mode is compared first, and QCOMPARE leaves the slot on a mismatch. When the fragment is
    // not found, the full text is printed, which shows what the parser said instead.
    void modes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Mode, mode);
        QFETCH(QString, textHas);

        const CommandLine line = parseCommandLine(withProgram(arguments));
        QCOMPARE(line.mode, mode);
        if (!textHas.isEmpty())
            QVERIFY2(line.text.contains(textHas), qPrintable(line.text));
    }

    void historySeparator_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QString>("separator"); // null: left to the display's language
        QTest::newRow("left out") << QStringList {} << QString();
        QTest::newRow(";") << QStringList {"--csv-separator", ";"} << QStringLiteral(";");
        QTest::newRow(",") << QStringList {"--csv-separator=,"} << QStringLiteral(",");
    }
    void historySeparator()
    {
        QFETCH(QStringList, extra);
        QFETCH(QString, separator);
        const CommandLine line =
            parseCommandLine(withProgram(QStringList {"--history", "--from", "2026-12-16", "--to", "2026-12-17"} + extra));
        QCOMPARE(line.mode, Mode::History);
        QCOMPARE(line.historyFrom, QDate(2026, 12, 16));
        QCOMPARE(line.historyTo, QDate(2026, 12, 17));
        // Presence is compared before the value. A mismatch ends the slot here, so the dereference
        // below is not reached with an empty optional.
        QCOMPARE(line.csvSeparator.has_value(), !separator.isNull());
        if (!separator.isNull())
            QCOMPARE(*line.csvSeparator, separator);
    }

    // The slot that reads this table stands at the end of the class. Qt Test pairs the two by
    // name, so they must be renamed together.
    void configureKeepsTheTextsAsGiven_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QString>("attention"); // null: left out

        QTest::newRow("without attention") << QStringList {} << QString();
        QTest::newRow("attention 15") << QStringList {"--attention", "15"} << QStringLiteral("15");
        QTest::newRow("attention written with =") << QStringList {"--attention=0"} << QStringLiteral("0");
    }

    // The language is kept as the display names it, whatever way the installer wrote it.
    void configureLanguage_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QString>("language"); // null: left out
        QTest::newRow("left out") << QStringList {} << QString();
        QTest::newRow("en") << QStringList {"--language", "en"} << QStringLiteral("en");
        // The region is dropped for Spanish, so es-MX becomes es. Portuguese becomes pt_BR both
        // from plain pt and from PT_br, whose letter case is put right.
        QTest::newRow("es-MX") << QStringList {"--language=es-MX"} << QStringLiteral("es");
        QTest::newRow("PT_br") << QStringList {"--language", "PT_br"} << QStringLiteral("pt_BR");
        QTest::newRow("pt") << QStringList {"--language", "pt"} << QStringLiteral("pt_BR");
    }
    void configureLanguage()
    {
        QFETCH(QStringList, extra);
        QFETCH(QString, language);
        const CommandLine line = parseCommandLine(withProgram(kComplete + extra));
        QCOMPARE(line.mode, Mode::Configure);
        QCOMPARE(line.configure.language.has_value(), !language.isNull());
        if (!language.isNull())
            QCOMPARE(*line.configure.language, language);
    }

    // painel is true only where --painel opens the display. Together with --configure it is a
    // setting to keep instead, so it shows up in the first field of stored and the flag stays
    // false.
    void painelOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<bool>("painel"); // the display opens as the board
        QTest::addColumn<QString>("stored"); // what --configure keeps: modo|minutes|chime|port|address, "-" left out

        QTest::newRow("--painel opens the board") << QStringList {"--painel"} << Mode::Display << true << QString();
        QTest::newRow("the kitchen by default") << QStringList {} << Mode::Display << false << QString();
        QTest::newRow("--painel with --learn-keys") << QStringList {"--painel", "--learn-keys"} << Mode::Invalid << false
                                                    << QString();
        QTest::newRow("board options need --configure") << QStringList {"--web-port", "8080"} << Mode::Invalid << false
                                                        << QString();
        QTest::newRow("configure leaves the board alone") << kComplete << Mode::Configure << false << "-|-|-|-|-";
        // Fills all five fields. The minutes, port and address are kept as typed, while the chime
        // is translated: "off" is stored as "N".
        QTest::newRow("configure a board")
            << (kComplete
                   + QStringList {"--painel", "--ready-minutes", "8", "--chime", "off", "--web-port", "8080",
                       "--web-address", "0.0.0.0"})
            << Mode::Configure << false << "painel|8|N|8080|0.0.0.0";
        QTest::newRow("configure back to the kitchen") << (kComplete + QStringList {"--cozinha"}) << Mode::Configure
                                                       << false << "cozinha|-|-|-|-";
        // Nothing after the "=" is a value here, not a missing one. The fourth field comes out
        // empty rather than "-", which keeps switching the page off apart from leaving its port
        // alone.
        QTest::newRow("web page switched off") << (kComplete + QStringList {"--web-port="}) << Mode::Configure << false
                                               << "-|-|-||-";
        QTest::newRow("both modes") << (kComplete + QStringList {"--painel", "--cozinha"}) << Mode::Invalid << false
                                    << QString();
        QTest::newRow("chime neither on nor off") << (kComplete + QStringList {"--chime", "yes"}) << Mode::Invalid
                                                  << false << QString();
        // Unlike --attention, where 0 is accepted, the ready minutes have to be above zero.
        QTest::newRow("no minutes") << (kComplete + QStringList {"--ready-minutes", "0"}) << Mode::Invalid << false
                                    << QString();
        QTest::newRow("port out of range") << (kComplete + QStringList {"--web-port", "70000"}) << Mode::Invalid << false
                                           << QString();
        QTest::newRow("an address that is a name") << (kComplete + QStringList {"--web-address", "tv.local"})
                                                   << Mode::Invalid << false << QString();
    }
    void painelOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Mode, mode);
        QFETCH(bool, painel);
        QFETCH(QString, stored);

        const CommandLine line = parseCommandLine(withProgram(arguments));
        QCOMPARE(line.mode, mode);
        QCOMPARE(line.painel, painel);
        // Nothing is kept outside a configure, so the other rows leave stored null and end here.
        if (mode != Mode::Configure)
            return;
        QStringList kept;
        // The order of this list is the order of the fields in stored, so both must change
        // together. The pointers avoid copying the optionals: the first star reaches the optional,
        // the second its text.
        for (const std::optional<QString>* value : {&line.configure.modo, &line.configure.readyMinutes,
                 &line.configure.chime, &line.configure.webPort, &line.configure.webAddress})
            kept << (*value ? **value : QStringLiteral("-"));
        QCOMPARE(kept.join(QLatin1Char('|')), stored);
    }

    void configureKeepsTheTextsAsGiven()
    {
        QFETCH(QStringList, extra);
        QFETCH(QString, attention);

        // Mixes both ways of writing a value and uses texts that a conversion would damage:
        // station "07" must not turn into 7, and the accent, spaces and quotes of the
        // configuration name must come back unchanged.
        const QStringList arguments {"--configure", "--server", "cozinha.local", "--port=8080", "--configuration",
            "Pão de Queijo \"2\"", "--station", "07"};
        const CommandLine line = parseCommandLine(withProgram(arguments + extra));
        QCOMPARE(line.mode, Mode::Configure);
        QCOMPARE(line.configure.server, QString("cozinha.local"));
        QCOMPARE(line.configure.port, QString("8080"));
        QCOMPARE(line.configure.configuration, QString("Pão de Queijo \"2\""));
        QCOMPARE(line.configure.station, QString("07"));
        QCOMPARE(line.configure.attention.has_value(), !attention.isNull());
        if (!attention.isNull())
            QCOMPARE(*line.configure.attention, attention);
    }
};

KDS_TEST_GUILESS_MAIN(TestCommandLine)
} // namespace test_command_line
#include "test_command_line.moc"

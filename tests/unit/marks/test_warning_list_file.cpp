/*
 * Checks where the warning terms come from and whether they are applied. A usable list file
 * replaces the built-in terms; any of the faults tried here brings the built-in terms back
 * together with a console line, which the tests capture and filter by the file's path. The on/off
 * switch is then tested in layers: the environment value is parsed on its own, and several
 * WarningMarks objects share one store to show that a choice is kept and that the variable
 * outranks it. In that last test each step relies on what the previous one stored.
 */
#include "app/shared/marks/warning_list_file.h"
#include "app/shared/marks/warning_marks.h"
#include "app/shared/localstorage/local_storage_hive.h"
#include "support/stdout_capture.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "support/test_main.h"

namespace test_warning_list_file {

using namespace warning_marks;

namespace {
// The QFile closes when the helper returns, so the bytes are on disk before the caller loads them.
// A failed check marks the test as failed but returns from this helper only, not from the calling
// test.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The console lines that name the list file.
QStringList linesNaming(const QByteArray& output, const QString& path)
{
    QStringList lines;
    // Other console output may be captured too, so only lines holding the full path count.
    for (const QString& line : QString::fromUtf8(output).split(QLatin1Char('\n'))) {
        if (line.contains(path))
            lines << line;
    }
    return lines;
}
} // namespace

class TestWarningListFile final : public QObject {
    Q_OBJECT

private slots:
    void path()
    {
        // Beside the key map, in the user's configuration folder (HOME is a fresh folder here).
        QCOMPARE(listPath(), QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/korvel-kds/avisos.txt");
    }

    void fileReplacesTheBuiltInList()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("avisos.txt");
        // The file opens with a UTF-8 byte order mark. It has to be dropped before the '#' is
        // looked for, or the comment line would count as a term. Of the three lines left, "x" is
        // too short, which gives the two terms expected below.
        write(path, "\xEF\xBB\xBF# nossa lista\npimenta\nsem …\nx\n");
        testsupport::StdoutCapture capture;
        const std::vector<Term> terms = loadTermsReporting(path, "pt_BR");
        const QStringList lines = linesNaming(capture.take(), path);
        QCOMPARE(terms.size(), std::size_t(2));
        // "ovo" is a built-in term but not in this file, so its absence shows that the lists are
        // not merged.
        QCOMPARE(findHits(terms, "ovo com pimenta, sem sal").allergies, QStringList {"PIMENTA"});
        QCOMPARE(findHits(terms, "ovo com pimenta, sem sal").without, QStringList {"SEM SAL"});
        // The single letter is named, not matched.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains("\"x\""), qPrintable(lines[0]));
    }

    // A file that cannot be used leaves the built-in list in force, with one console line that names
    // the file and the fault.
    void faults_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fault");
        QTest::newRow("missing") << "missing" << "não existe";
        QTest::newRow("a folder") << "folder" << "pasta";
        QTest::newRow("unreadable (a socket)") << "socket" << "não foi possível ler";
        // The byte 0xEA opens a three-byte UTF-8 sequence, but the 'n' after it is no continuation
        // byte, so decoding must fail.
        QTest::newRow("not UTF-8 (Latin-1)") << "latin1" << "UTF-8";
        QTest::newRow("empty") << "empty" << "nenhum termo";
        // Both lines, "a" and "b …", are skipped as single letters. Nothing is left, so the fault
        // is the same as for an empty file.
        QTest::newRow("only single letters") << "letters" << "nenhum termo";
    }
    void faults()
    {
        QFETCH(QString, kind);
        QFETCH(QString, fault);
        QTemporaryDir dir;
        const QString path = dir.filePath("avisos.txt");
        // Declared outside the branches so that it keeps listening while the file is loaded, and
        // after the folder so that it is closed before the folder is removed. The "missing" row
        // matches no branch and creates nothing.
        QLocalServer socket;
        if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        else if (kind == "socket") {
            QLocalServer::removeServer(path);
            QVERIFY(socket.listen(path));
        } else if (kind == "latin1")
            write(path, "leite\nam\xEAndoa\n"); // "amêndoa" in Latin-1
        else if (kind == "empty")
            write(path, "");
        else if (kind == "letters")
            write(path, "a\n\nb …\n");

        const LoadedTerms loaded = loadTerms(path, "pt_BR");
        QVERIFY(!loaded.fromFile);
        QVERIFY2(loaded.fault.contains(fault), qPrintable(loaded.fault));
        QCOMPARE(loaded.terms, defaultTerms("pt_BR"));

        // The capture starts after the plain loadTerms call, so the one fault line counted below
        // comes from loadTermsReporting.
        testsupport::StdoutCapture capture;
        const std::vector<Term> terms = loadTermsReporting(path, "pt_BR");
        const QStringList lines = linesNaming(capture.take(), path);
        QCOMPARE(terms, defaultTerms("pt_BR"));
        const QStringList faultLines = lines.filter(fault);
        QCOMPARE(faultLines.size(), 1);
        QVERIFY2(faultLines[0].contains("lista de fábrica"), qPrintable(faultLines[0]));
        QCOMPARE(findHits(terms, "SEM OVO").allergies, QStringList {"OVO"});
    }

    void environment_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("forced"); // -1 none, 0 off, 1 on
        QTest::addColumn<bool>("understood");
        QTest::newRow("unset") << "" << -1 << true;
        QTest::newRow("off") << "off" << 0 << true;
        QTest::newRow("OFF with spaces") << " OFF " << 0 << true;
        QTest::newRow("0") << "0" << 0 << true;
        QTest::newRow("on") << "on" << 1 << true;
        QTest::newRow("unknown") << "talvez" << -1 << false;
    }
    void environment()
    {
        QFETCH(QString, value);
        QFETCH(int, forced);
        QFETCH(bool, understood);
        // Starts as true, so the "unknown" row passes only if the parser itself writes false.
        bool read = true;
        const std::optional<bool> got = WarningMarks::parseEnvironment(value, &read);
        // Flattened to an int so that a forced "off" (0) stays distinct from no choice at all
        // (-1).
        QCOMPARE(got.has_value() ? int(*got) : -1, forced);
        QCOMPARE(read, understood);
    }

    // Off: no text wears anything. The stored choice is read from the store and kept there; the
    // variable wins over it.
    void switchedOff()
    {
        LocalStorageHive store;
        WarningMarks marks(defaultTerms("pt_BR"), &store, QString());
        QVERIFY(marks.enabled());
        QCOMPARE(marks.hits("sem ovo").allergies, QStringList {"OVO"});
        QSignalSpy changed(&marks, &WarningMarks::enabledChanged);
        marks.setStoredEnabled(false);
        QCOMPARE(changed.count(), 1);
        QVERIFY(marks.hits("sem ovo").empty());

        // A later run reads the choice back.
        WarningMarks again(defaultTerms("pt_BR"), &store, QString());
        // Polled because the stored choice arrives through the event loop, after the constructor
        // has returned.
        QTRY_VERIFY(!again.enabled());
        QVERIFY(again.hits("sem ovo").empty());

        // The variable decides: the screen's choice is kept, but nothing changes on screen.
        WarningMarks forcedOn(defaultTerms("pt_BR"), &store, "on");
        QVERIFY(forcedOn.forced());
        QSignalSpy forcedChanged(&forcedOn, &WarningMarks::enabledChanged);
        // Gives the stored "off" time to arrive. Without the wait, enabled() could be true merely
        // because the read had not finished.
        QTest::qWait(50);
        QVERIFY(forcedOn.enabled());
        // The store now says on, so the forcedOff object below is off because of the variable and
        // not because of an earlier choice.
        forcedOn.setStoredEnabled(true);
        QCOMPARE(forcedChanged.count(), 0);
        QCOMPARE(forcedOn.hits("sem ovo").without, QStringList {"SEM OVO"});
        WarningMarks forcedOff(defaultTerms("pt_BR"), &store, "off");
        QVERIFY(!forcedOff.enabled());
        QVERIFY(forcedOff.hits("sem ovo").empty());
    }
};

KDS_TEST_GUILESS_MAIN(TestWarningListFile)
} // namespace test_warning_list_file
#include "test_warning_list_file.moc"

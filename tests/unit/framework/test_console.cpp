/*
 * Checks which console lines reach standard output under different logging rules, and that the
 * subjects carry the category names those rules refer to. A row installs its rules, starts
 * capturing, writes the same four lines and compares the captured bytes with the expected ones. Qt
 * keeps filter rules for the whole process, so they are cleared again after a row.
 */
#include "app/shared/console/console.h"
#include "support/stdout_capture.h"

#include <QLoggingCategory>
#include <QTest>

#include "support/test_main.h"

namespace test_console {

// What the console writes, under the rules an installer would put in QT_LOGGING_RULES.
class TestConsole final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each row as well as after each function. Without it the rules of
    // the last row, which turn debug on, would still hold in the next test.
    void cleanup() { QLoggingCategory::setFilterRules(QString()); }

    void subjectsTurnOnAndOff_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QByteArray>("written");

        const QByteArray all = " ** REQUEST KORVEL KDS PEDIDOS ** \nip: 10.0.0.5\n"
                               "Histórico de pedidos desligado nesta execução: disco cheio\n";
        QTest::newRow("no rules: every line, exactly as written, debug left out") << QString() << all;
        QTest::newRow("the orders poll off")
            << QStringLiteral("kds.poll.info=false")
            << QByteArray("ip: 10.0.0.5\nHistórico de pedidos desligado nesta execução: disco cheio\n");
        // Rules name a category and a level: the history line is a warning and goes, while the
        // poll line is info and stays although that category's warnings are off.
        QTest::newRow("a subject's warnings off leave its info")
            << QStringLiteral("kds.history.warning=false\nkds.poll.warning=false")
            << QByteArray(" ** REQUEST KORVEL KDS PEDIDOS ** \nip: 10.0.0.5\n");
        QTest::newRow("everything off") << QStringLiteral("kds.*=false") << QByteArray();
        QTest::newRow("debug on adds the causes")
            << QStringLiteral("kds.poll.debug=true")
            << QByteArray(" ** REQUEST KORVEL KDS PEDIDOS ** \npedidos: tempo esgotado\nip: 10.0.0.5\n"
                          "Histórico de pedidos desligado nesta execução: disco cheio\n");
    }

    void subjectsTurnOnAndOff()
    {
        QFETCH(QString, rules);
        QFETCH(QByteArray, written);
        QLoggingCategory::setFilterRules(rules);

        // Starts after the rules are set and before the first write, so the comparison covers
        // exactly these four lines.
        testsupport::StdoutCapture capture;
        console::info(kdsPoll, QStringLiteral(" ** REQUEST KORVEL KDS PEDIDOS ** "));
        console::debug(kdsPoll, QStringLiteral("pedidos: tempo esgotado"));
        console::info(kdsUi, QStringLiteral("ip: 10.0.0.5"));
        console::warning(kdsHistory, QStringLiteral("Histórico de pedidos desligado nesta execução: disco cheio"));
        QCOMPARE(capture.take(), written);
    }

    // Every subject has its own name for the rules.
    void subjectNames()
    {
        const QStringList names {kdsPoll().categoryName(), kdsActions().categoryName(), kdsQueue().categoryName(),
            kdsHistory().categoryName(), kdsExpo().categoryName(), kdsStore().categoryName(), kdsUi().categoryName()};
        // Compared in order, so a swap of two names fails as well as a changed one.
        QCOMPARE(names,
            QStringList({"kds.poll", "kds.actions", "kds.queue", "kds.history", "kds.expo", "kds.store", "kds.ui"}));
    }
};

KDS_TEST_MAIN(TestConsole)
} // namespace test_console
#include "test_console.moc"

/*
 * Checks the panel page as a real Chromium draws it, not just the bytes the server sends. Scripted
 * orders pass through the board and the published feed to the page, whose script fills the two
 * columns; the browser then prints the finished DOM, and regular expressions read the numbers
 * back. The page is rendered twice, before and after one order becomes ready, to see the number
 * change column and light up.
 */
#include "painel_web_fixture.h"

#include "app/modules/painel/painel_board.h"
#include "app/modules/painel/painel_web_page.h"
#include "app/modules/painel/painel_web_server.h"

#include <QHostAddress>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

#include "support/test_main.h"

namespace test_painel_web_browser {

using namespace std::chrono_literals;

namespace {

std::chrono::milliseconds steadyNow()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

// The page as a real browser leaves it once its script has read the feed: Chromium, headless, on
// loopback only, with nothing of its own that reaches out (no updates, no sync, no metrics).
QString renderedPage(const QString& chromium, quint16 port, const QString& profile)
{
    QProcess browser;
    // Chromium logs to standard error; keeping the channels apart leaves the DOM alone on standard
    // output.
    browser.setProcessChannelMode(QProcess::SeparateChannels);
    // The virtual time budget gives the page's script 4000 ms of simulated time to fetch and draw
    // the feed before --dump-dom prints the result and the browser exits.
    browser.start(chromium,
        {QStringLiteral("--headless=new"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
            QStringLiteral("--no-first-run"), QStringLiteral("--disable-background-networking"),
            QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
            QStringLiteral("--disable-default-apps"), QStringLiteral("--disable-extensions"),
            QStringLiteral("--metrics-recording-only"), QStringLiteral("--no-pings"),
            QStringLiteral("--user-data-dir=") + profile, QStringLiteral("--window-size=1280,800"),
            QStringLiteral("--virtual-time-budget=4000"), QStringLiteral("--dump-dom"),
            QStringLiteral("http://127.0.0.1:%1/").arg(port)});
    // The board's thread keeps polling while the browser runs.
    if (!QTest::qWaitFor([&] { return browser.state() == QProcess::NotRunning; }, 30000)) {
        // A browser still running after 30 s is killed and yields an empty string, so the caller's
        // checks on the page fail instead of the test hanging.
        browser.kill();
        browser.waitForFinished(2000);
        return {};
    }
    return QString::fromUtf8(browser.readAllStandardOutput());
}

// The numbers drawn in one column of the rendered page, and those of them lit.
QStringList numbersIn(const QString& dom, const QString& column, bool litOnly = false)
{
    // The lazy match ends at the first closing div, so a column must not contain a nested div.
    // Newlines inside the column are allowed by the option.
    const QRegularExpression box(QStringLiteral("<div class=\"nums\" id=\"%1\">(.*?)</div>").arg(column),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch found = box.match(dom);
    // A marker is returned rather than an empty list, so that a page without the column cannot
    // pass where no numbers are expected.
    if (!found.hasMatch())
        return {QStringLiteral("(no column %1)").arg(column)};
    static const QRegularExpression cell(QStringLiteral("<span class=\"([^\"]*)\">([^<]*)</span>"));
    QStringList numbers;
    for (auto it = cell.globalMatch(found.captured(1)); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Splitting on spaces compares whole class names, so a class that merely contains "lit",
        // such as "split", does not count.
        if (!litOnly || match.captured(1).split(QLatin1Char(' ')).contains(QStringLiteral("lit")))
            numbers << match.captured(2);
    }
    return numbers;
}

} // namespace

class TestPainelWebBrowser final : public QObject {
    Q_OBJECT

private slots:
    void aNumberMovesToProntoInARealBrowser()
    {
        const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        QVERIFY2(!chromium.isEmpty(), "chromium is missing (scripts/setup installs it)");
        QTemporaryDir profile;
        QVERIFY(profile.isValid());

        ScriptedPedidos pedidos;
        // One order per case: 12 has a line at 2 but another at 0, and 40 has its line at 1, so
        // both are preparing; 15 has its single line at 2, so it is ready.
        pedidos.answer({{12, {0, 2}}, {40, {1}}, {15, {2}}});
        std::vector<PainelBoard::Station> stations {{QStringLiteral("1"), &pedidos, nullptr}};
        PainelBoard board(std::move(stations), steadyNow, 5min, nullptr);
        PainelWebServer server(painel_web::page({QStringLiteral("Preparando"), QStringLiteral("Pronto"),
            QStringLiteral("Sem conexão"), QStringLiteral("pt-BR")}));
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        connect(&board, &PainelBoard::changed, &server, [&] {
            server.publish(painel_web::feed(board.senhas().preparando(), board.senhas().prontos(), board.senhas().desatualizado()));
        });
        board.start(300ms, 0);
        QTRY_COMPARE(board.senhas().preparando().size(), std::size_t(2));

        const QString before = renderedPage(chromium, server.port(), profile.path());
        QVERIFY2(before.contains(QStringLiteral("<h1>Preparando</h1>")) && before.contains(QStringLiteral("<h1>Pronto</h1>")),
            qPrintable(before.left(2000)));
        // The page shows 40 first although the reply lists 12 first.
        QCOMPARE(numbersIn(before, QStringLiteral("preparando")), (QStringList {"40", "12"}));
        QCOMPARE(numbersIn(before, QStringLiteral("pronto")), QStringList {"15"});
        // 15 was ready from the first poll, so it is not highlighted; that is kept for a number
        // seen becoming ready.
        QCOMPARE(numbersIn(before, QStringLiteral("pronto"), true), QStringList {});

        // The first line of 12 goes from 0 to 2, which completes the order.
        pedidos.answer({{12, {2, 2}}, {40, {1}}, {15, {2}}});
        QTRY_COMPARE(board.senhas().prontos().size(), std::size_t(2));
        // A second full load. Each load fetches the page and the feed, which gives the four
        // requests expected at the end.
        const QString after = renderedPage(chromium, server.port(), profile.path());
        QCOMPARE(numbersIn(after, QStringLiteral("preparando")), QStringList {"40"});
        QCOMPARE(numbersIn(after, QStringLiteral("pronto")), (QStringList {"12", "15"}));
        // 12 has just moved and is lit, while 15 stays plain beside it.
        QCOMPARE(numbersIn(after, QStringLiteral("pronto"), true), QStringList {"12"});
        // The page asked for nothing but itself and its feed: every other path would be a 404.
        QVERIFY(server.requestsAnswered() >= 4);
    }
};

KDS_TEST_MAIN(TestPainelWebBrowser)
} // namespace test_painel_web_browser

#include "test_painel_web_browser.moc"

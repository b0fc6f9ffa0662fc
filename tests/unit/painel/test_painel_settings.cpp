/*
 * Checks three free functions of the call panel with tables: the choice between panel and kitchen,
 * the reading of stored settings, and the screen layout. The first two are compared with exact
 * results, while the layout is held to rules that must be true at each listed size, such as whole
 * cells inside their column. The tests share no state and need no window.
 */
#include "app/modules/painel/painel_layout.h"
#include "app/modules/painel/painel_settings.h"

#include <QTest>

#include "support/test_main.h"

namespace test_painel_settings {

using painel::PainelSettings;

class TestPainelSettings final : public QObject {
    Q_OBJECT

private slots:
    // The environment text is asked first, then the option, then the stored text. A known word in
    // the environment settles it either way; an empty or unknown one passes the question on.
    void mode_data()
    {
        QTest::addColumn<QString>("environment");
        QTest::addColumn<bool>("option");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("painel");
        QTest::newRow("nothing: the kitchen") << QString() << false << QString() << false;
        QTest::newRow("--painel") << QString() << true << QString() << true;
        QTest::newRow("stored by --configure") << QString() << false << "painel" << true;
        QTest::newRow("stored kitchen") << QString() << false << "cozinha" << false;
        QTest::newRow("KDS_PAINEL=1") << "1" << false << QString() << true;
        QTest::newRow("KDS_PAINEL=0 wins over --painel") << "0" << true << "painel" << false;
        QTest::newRow("KDS_PAINEL=off wins over the store") << "off" << false << "painel" << false;
        // Surrounding spaces and capitals do not matter.
        QTest::newRow("KDS_PAINEL=sim") << " Sim " << false << QString() << true;
        // "talvez" is neither yes nor no, so the stored "painel" decides.
        QTest::newRow("a word it does not know is no say") << "talvez" << false << "painel" << true;
    }
    void mode()
    {
        QFETCH(QString, environment);
        QFETCH(bool, option);
        QFETCH(QString, stored);
        QFETCH(bool, painel);
        QCOMPARE(painel::painelMode(environment, option, stored), painel);
    }

    void storedTexts_data()
    {
        // The position in the list matters: the texts go to painelSettingsFrom as its four
        // arguments in this order.
        QTest::addColumn<QStringList>("texts"); // minutes, chime, port, address
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("som");
        QTest::addColumn<int>("port"); // 0: off
        QTest::addColumn<QString>("address");
        QTest::newRow("nothing stored: the defaults") << QStringList {"", "", "", ""} << 5 << true << 0 << "127.0.0.1";
        QTest::newRow("as saved") << QStringList {"8", "N", "8080", "0.0.0.0"} << 8 << false << 8080 << "0.0.0.0";
        // Each damaged text falls back by itself: "cinco" is not digits, 99999 is above the
        // highest port, 65535, and "tv.local" is a name, not a numeric address.
        QTest::newRow("damaged texts take the defaults")
            << QStringList {"cinco", "S", "99999", "tv.local"} << 5 << true << 0 << "127.0.0.1";
        // Zero minutes is refused and becomes 5, spaces around the port are dropped, and an IPv6
        // address is accepted.
        QTest::newRow("no minutes is no setting") << QStringList {"0", "", " 8081 ", "::1"} << 5 << true << 8081 << "::1";
    }
    void storedTexts()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, minutes);
        QFETCH(bool, som);
        QFETCH(int, port);
        QFETCH(QString, address);
        const PainelSettings settings = painel::painelSettingsFrom(texts[0], texts[1], texts[2], texts[3]);
        // count() gives the bare number in the type's own unit, so this holds as long as
        // tempoPronto is kept in minutes.
        QCOMPARE(settings.tempoPronto.count(), minutes);
        QCOMPARE(settings.som, som);
        QCOMPARE(settings.portaWeb.value_or(0), port);
        QCOMPARE(settings.enderecoWeb, address);
    }

    void layoutReadsFromTheCounter_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("portrait");
        QTest::newRow("1920x1080") << QSize(1920, 1080) << false;
        QTest::newRow("1366x768") << QSize(1366, 768) << false;
        QTest::newRow("1280x800") << QSize(1280, 800) << false;
        QTest::newRow("upright 1080x1920") << QSize(1080, 1920) << true;
        QTest::newRow("a tiny window") << QSize(200, 120) << false;
        QTest::newRow("a window not laid out yet") << QSize(0, 0) << false;
    }
    void layoutReadsFromTheCounter()
    {
        QFETCH(QSize, size);
        QFETCH(bool, portrait);
        const painel::PainelLayout layout = painel::painelLayoutFor(size.width(), size.height());
        QCOMPARE(layout.portrait, portrait);
        // Holds for the 0 x 0 window too, so code that divides by a cell size or fills at least
        // one cell has something to work with.
        QVERIFY(layout.capacity() >= 1);
        QVERIFY(layout.cellWidth > 0 && layout.cellHeight > 0 && layout.numberPixelSize >= 1);
        // Whole cells only, inside the column.
        QVERIFY(layout.columns * layout.cellWidth <= layout.columnWidth + 0.001);
        // The small allowance absorbs floating-point rounding in the product.
        QVERIFY(layout.rows * layout.cellHeight <= layout.columnHeight + 0.001);
        // At height 0 the number still has to be at least one pixel, so it cannot be asked to fit
        // the cell.
        if (size.height() > 0)
            QVERIFY(layout.numberPixelSize <= layout.cellHeight);
        // Both columns and their titles inside the screen.
        const double used = portrait
            ? 3 * layout.margin + 2 * (layout.headerHeight + layout.columnHeight) + layout.footerHeight
            : 2 * layout.margin + layout.headerHeight + layout.columnHeight + layout.footerHeight;
        // Upright, the two columns are stacked, which takes three margins and two titles;
        // otherwise they stand side by side and their height counts once.
        if (size.height() > 0)
            QVERIFY(used <= size.height() + 0.001);
        // The 200 and 0 pixel wide rows are left out here and need just one cell.
        if (size.width() >= 1000)
            QVERIFY2(layout.capacity() >= 8, "a real screen shows a good handful of numbers per column");
    }
};

KDS_TEST_APPLESS_MAIN(TestPainelSettings)
} // namespace test_painel_settings

#include "test_painel_settings.moc"

#include "app/shared/components/stripe_band.h"
#include "support/qml_harness.h"

#include <QImage>
#include <QPolygonF>
#include <QTest>

#include <cmath>

#include "support/test_main.h"

namespace test_stripe_band {

using testsupport::QmlHarness;

namespace {
bool inked(const std::vector<QPolygonF>& stripes, QPointF point)
{
    for (const QPolygonF& stripe : stripes) {
        if (stripe.containsPoint(point, Qt::OddEvenFill))
            return true;
    }
    return false;
}
} // namespace

class TestStripeBand final : public QObject {
    Q_OBJECT

private slots:
    void stripesCoverTheBandHalfInked_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<qreal>("period");
        QTest::newRow("header band") << 240.0 << 5.0 << 10.0;
        QTest::newRow("narrow card, least period") << 33.0 << 2.0 << 8.0;
        QTest::newRow("wide screen") << 620.0 << 6.0 << 12.0;
    }

    // Along the band's middle, ink where a stripe's middle crosses it and none half a period
    // further; at the top edge the stripes stand half the band's height to the right ("/").
    void stripesCoverTheBandHalfInked()
    {
        QFETCH(qreal, width);
        QFETCH(qreal, height);
        QFETCH(qreal, period);
        const auto stripes = StripeBand::stripes(width, height, period);
        QCOMPARE(int(stripes.size()), int(std::ceil(width / period)) + 2);
        for (qreal middle = 0; middle <= width; middle += period) {
            QVERIFY2(inked(stripes, {middle, height / 2}), qPrintable(QStringLiteral("no ink at %1").arg(middle)));
            QVERIFY(!inked(stripes, {middle + period / 2, height / 2}));
            QVERIFY(inked(stripes, {middle + height / 2, 0.01}));
            QVERIFY(inked(stripes, {middle - height / 2, height - 0.01}));
        }
        // Both ends of the band are striped too.
        QVERIFY(inked(stripes, {0.01 + height / 2, 0.01}));
        QVERIFY(inked(stripes, {std::floor(width / period) * period + height / 2, 0.01}));
    }

    void nothingToDrawWithoutRoom()
    {
        QVERIFY(StripeBand::stripes(0, 5, 10).empty());
        QVERIFY(StripeBand::stripes(100, 0, 10).empty());
        QVERIFY(StripeBand::stripes(100, 5, 0).empty());
    }

    // Drawn in the window: ink and gap alternate along the middle row, in the band's ink.
    void drawsItsStripesInItsInk()
    {
        QmlHarness harness;
        QQuickItem* band = harness.create(QStringLiteral(
            "Rectangle { width: 200; height: 20; color: \"white\"; StripeBand { objectName: \"band\"; width: 200; height: 10; ink: \"#C62828\"; period: 20 } }"));
        QVERIFY(band);
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
        const QImage shot = harness.window().grabWindow();
        QVERIFY(!shot.isNull());
        const QPointF origin = harness.find(QStringLiteral("band"))->mapToScene(QPointF(0, 0));
        const qreal ratio = shot.devicePixelRatio();
        const auto pixel = [&](qreal x, qreal y) {
            return QColor(shot.pixel(QPoint(int((origin.x() + x) * ratio), int((origin.y() + y) * ratio))));
        };
        for (int k = 1; k < 9; ++k) {
            QCOMPARE(pixel(k * 20, 5), QColor(0xC6, 0x28, 0x28));
            QCOMPARE(pixel(k * 20 + 10, 5), QColor(Qt::white));
        }
        // Below the band the rectangle stays white.
        QCOMPARE(pixel(40, 15), QColor(Qt::white));
    }
};

KDS_TEST_MAIN(TestStripeBand)
} // namespace test_stripe_band
#include "test_stripe_band.moc"

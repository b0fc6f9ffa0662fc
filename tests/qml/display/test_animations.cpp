/*
 * Checks the two timed QML effects, a slide up from below the window and a shrink to nothing,
 * against real components in a test window. Each test builds its own harness and reads the effect
 * back through properties and through where the content lands in the scene. Very long durations
 * hold an animation near its start, while default ones are waited out through `finished`.
 */
#include "framework/module.h"
#include "support/qml_harness.h"

#include <QQuickItem>
#include <QTest>

#include "support/test_main.h"

namespace test_animations {

using testsupport::QmlHarness;

namespace {
// The vertical offset the slide currently applies to its content.
qreal slideOffset(QQuickItem* easing)
{
    // Measured between scene positions, so it counts however the content is moved. A missing
    // content item gives -1, which fails the checks for 0 as well as those for a window height.
    auto* content = easing->findChild<QQuickItem*>(QStringLiteral("easingContent"));
    return content ? content->mapToScene(QPointF(0, 0)).y() - easing->mapToScene(QPointF(0, 0)).y() : -1;
}
} // namespace

class TestAnimations final : public QObject {
    Q_OBJECT

private slots:
    void slideStartsOneWindowBelowAndFollowsResize()
    {
        QmlHarness harness(nullptr, QSize(800, 600));
        // A very long slide keeps the panel near its start while the window changes.
        QQuickItem* easing = harness.create(QStringLiteral(
            "EasingWidget { width: 400; height: 300; duration: 100000000\n"
            "  Rectangle { anchors.fill: parent; color: 'red' } }"));
        QVERIFY(easing);
        QCOMPARE(easing->property("screenHeight").toReal(), 600.0);
        // The animation is already running, so the offset is held to within a pixel, not to
        // equality.
        QVERIFY(qAbs(slideOffset(easing) - 600.0) < 1.0);

        harness.window().resize(800, 1000);
        QTRY_COMPARE(easing->property("screenHeight").toReal(), 1000.0);
        // An offset fixed when the slide began would still be 600 here.
        QVERIFY(qAbs(slideOffset(easing) - 1000.0) < 1.0);
        // The child is moved, never resized.
        QCOMPARE(easing->childItems().first()->childItems().first()->height(), 300.0);
    }

    void slideHalfwayIsAboutAFifthOfTheHeight()
    {
        QmlHarness harness(nullptr, QSize(800, 1000));
        QQuickItem* easing = harness.create(QStringLiteral("EasingWidget { width: 10; height: 10 }"));
        QVERIFY(easing);
        QVariant offset;
        // Asks for the curve at half time directly, so no clock is involved: 220 of 1000 px left
        // means 78% of the way is already covered.
        QVERIFY(QMetaObject::invokeMethod(easing, "offsetAt", Q_RETURN_ARG(QVariant, offset), Q_ARG(QVariant, 0.5)));
        QVERIFY2(qAbs(offset.toReal() - 220.0) < 10.0, qPrintable(offset.toString()));
    }

    void slideEndsInPlaceAndReplaysWhenRecreated()
    {
        QmlHarness harness(nullptr, QSize(800, 600));
        QQuickItem* first = harness.create(QStringLiteral("EasingWidget { width: 10; height: 10 }"));
        QVERIFY(first);
        QTRY_VERIFY(first->property("finished").toBool());
        QCOMPARE(slideOffset(first), 0.0);

        QQuickItem* again = harness.create(QStringLiteral("EasingWidget { width: 10; height: 10; duration: 100000000 }"));
        QVERIFY(again);
        QVERIFY(qAbs(slideOffset(again) - 600.0) < 1.0);
        // The finished slide stays at rest while a second one starts in the same window.
        QCOMPARE(slideOffset(first), 0.0);
    }

    void shrinkReachesZeroAboutTheCentreAndStays()
    {
        QmlHarness harness;
        QQuickItem* scaled = harness.create(QStringLiteral(
            "ScaledWidget { x: 100; y: 50; width: 200; height: 100\n"
            "  Rectangle { anchors.fill: parent } }"));
        QVERIFY(scaled);
        auto* content = scaled->findChild<QQuickItem*>(QStringLiteral("scaledContent"));
        QVERIFY(content);
        QCOMPARE(content->scale(), 1.0);
        QTRY_VERIFY(scaled->property("finished").toBool());
        // Exactly zero is expected, since `finished` is awaited first.
        QCOMPARE(content->scale(), 0.0);
        // Shrunk about its centre, and still holding its room.
        QCOMPARE(content->mapToScene(QPointF(100, 50)), QPointF(200, 100));
        // Scaling changes only the drawing, so the item's own size must survive it.
        QCOMPARE(scaled->width(), 200.0);
        QCOMPARE(scaled->height(), 100.0);

        QQuickItem* again = harness.create(QStringLiteral("ScaledWidget { width: 10; height: 10; duration: 100000000 }"));
        QVERIFY(again);
        // A fresh instance starts at full size; the slack allows for a few frames already run.
        QVERIFY(again->findChild<QQuickItem*>(QStringLiteral("scaledContent"))->scale() > 0.99);
    }
};

KDS_TEST_MAIN(TestAnimations)
} // namespace test_animations
#include "test_animations.moc"

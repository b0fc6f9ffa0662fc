// The speed-of-service page drawn from a real history at every kitchen screen size and language:
// the slowest products' names read whole beside their bars, as plain text, and the learned
// preparation times say which row of one product is which.
#include "app/history/history_store.h"
#include "app/history/service_speed.h"
#include "app/language/display_language.h"
#include "app/modules/home/presenter/speed/speed_page_state.h"
#include "framework/module.h"
#include "support/qml_harness.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickStyle>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <functional>

namespace {

const QString kStation = QStringLiteral("1");
// The server's clock: an evening of a service day.
const QDateTime kNow(QDate(2026, 12, 18), QTime(21, 0));

// A busy kitchen's slowest products, the longest names first; one with the server's markup, which
// must show as it came.
const QStringList kProducts {QStringLiteral("Escondidinho de carne seca"), QStringLiteral("Filé à parmegiana"),
    QStringLiteral("Frango à passarinho"), QStringLiteral("Pizza quatro queijos"), QStringLiteral("Risoto de camarão"),
    QStringLiteral("Moqueca de peixe"), QStringLiteral("Picanha na chapa"), QStringLiteral("Bobó de camarão"),
    QStringLiteral("Arroz carreteiro"), QStringLiteral("Feijoada <b>completa</b>")};

// Today's orders: one per product and round, each line ready a product's own minutes after its
// launch; "Arroz carreteiro" also with the mode "sem cebola", learned apart.
history::Batch todaysOrders()
{
    history::Batch batch;
    std::int64_t id = 1;
    const QDateTime open(kNow.date(), QTime(11, 0));
    for (int round = 0; round < 6; ++round) {
        for (qsizetype p = 0; p <= kProducts.size(); ++p) {
            const bool mode = p == kProducts.size();
            const QString name = mode ? QStringLiteral("Arroz carreteiro") : kProducts[p];
            const int minutes = mode ? 9 : int(30 - 2 * p);
            history::OrderSeen seen;
            seen.station = kStation;
            seen.kdsPedidoId = id;
            seen.identificacao = QString::number(id);
            seen.launchedAt = open.addSecs(600LL * round + 20 * p);
            seen.shownAt = seen.launchedAt.addSecs(2);
            const QString modes = mode ? QStringLiteral("sem cebola") : QString();
            seen.lines.append({id * 10, QStringLiteral("1"), name, modes, QStringLiteral("=") + name + QLatin1Char('\n') + modes, 10});
            const QDateTime ready = seen.launchedAt.addSecs(60LL * minutes);
            batch.changes.append({kStation, id, id * 10, 2, ready, true});
            batch.seen.append(seen);
            batch.left.append({kStation, id, ready.addSecs(30), history::Departure::FinishedByTouch});
            ++id;
        }
    }
    return batch;
}

QRectF sceneRect(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

void collect(QQuickItem* root, const std::function<bool(QQuickItem*)>& wanted, QList<QQuickItem*>& found)
{
    for (QQuickItem* child : root->childItems()) {
        if (wanted(child))
            found.append(child);
        collect(child, wanted, found);
    }
}

QList<QQuickItem*> shownTexts(QQuickItem* root, const QString& objectName)
{
    QList<QQuickItem*> texts;
    collect(root, [&](QQuickItem* item) {
        return item->inherits("QQuickText") && item->isVisible() && item->objectName() == objectName;
    }, texts);
    return texts;
}

// Whole: not cut to an ellipsis, and within its own box.
bool whole(QQuickItem* text)
{
    return !text->property("truncated").toBool() && text->property("contentWidth").toReal() <= text->width() + 0.5;
}

} // namespace

class TestSpeedView final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        HistoryStore store(QDir::home().filePath(QStringLiteral("Documents")), kNow);
        store.write(todaysOrders());
        store.flush();
        QVERIFY(store.working());
    }

    void readable_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("language");
        const struct {
            const char* name;
            QSize size;
        } sizes[] = {{"1024x768", {1024, 768}}, {"1280x800", {1280, 800}}, {"1366x768", {1366, 768}},
            {"1920x1080", {1920, 1080}}, {"portrait 1080x1920", {1080, 1920}}};
        for (const char* language : {"pt_BR", "en", "es"}) {
            for (const auto& size : sizes)
                QTest::addRow("%s %s", size.name, language) << size.size << QString::fromLatin1(language);
        }
    }
    void readable()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, language);
        DisplayLanguage displayLanguage;
        QVERIFY(displayLanguage.apply(language));
        HistoryStore store(QDir::home().filePath(QStringLiteral("Documents")), kNow);
        testsupport::QmlHarness harness(nullptr, screen);
        QQuickItem* view = harness.create(QStringLiteral("SpeedView { width: %1; height: %2 }").arg(screen.width()).arg(screen.height()));
        QVERIFY(view);
        auto* state = view->findChild<SpeedPageState*>();
        QVERIFY(state);
        state->setSource(&store, [] { return kNow; });
        QTRY_VERIFY_WITH_TIMEOUT(!state->loading(), 10'000);
        QTRY_VERIFY_WITH_TIMEOUT(!state->prepTimes().isEmpty(), 10'000);
        QVERIFY(QQuickTest::qWaitForPolish(&harness.window()));

        QQuickItem* products = harness.find(QStringLiteral("productsChart"));
        QVERIFY(products && products->isVisible());
        const QRectF area = sceneRect(products);
        QVERIFY(QRectF(QPointF(0, 0), QSizeF(screen)).contains(area));

        // Every product by its whole name, in the products' area, slowest on top.
        const QList<QQuickItem*> names = shownTexts(view, QStringLiteral("productName"));
        for (const QString& product : kProducts) {
            QQuickItem* shown = nullptr;
            for (QQuickItem* name : names) {
                if (name->property("text").toString() == product)
                    shown = name;
            }
            QVERIFY2(shown, qPrintable(product + QStringLiteral(" is not drawn as a name")));
            QCOMPARE(shown->property("textFormat").toInt(), int(Qt::PlainText));
            QVERIFY2(whole(shown), qPrintable(product + QStringLiteral(" is cut: ") + QString::number(shown->width())));
            QVERIFY2(area.contains(sceneRect(shown)), qPrintable(product));
        }
        QVERIFY(sceneRect(names.front()).top() < sceneRect(names.back()).top());
        QCOMPARE(names.front()->property("text").toString(), kProducts.front());
        // Each figure beside its bar, inside the area; the rows one under the other.
        const QList<QQuickItem*> figures = shownTexts(view, QStringLiteral("productMinutes"));
        QCOMPARE(figures.size(), kProducts.size());
        for (qsizetype i = 0; i < figures.size(); ++i) {
            const QRectF figure = sceneRect(figures[i]);
            QVERIFY2(area.contains(QRectF(figure.topLeft(), QSizeF(figures[i]->property("contentWidth").toReal(), figure.height()))),
                qPrintable(figures[i]->property("text").toString()));
            if (i > 0)
                QVERIFY(figure.top() >= sceneRect(figures[i - 1]).bottom() - 0.5);
        }
        for (const char* title : {"productsTitle", "prepTimesTitle"}) {
            QQuickItem* text = harness.find(QString::fromLatin1(title));
            QVERIFY2(text && whole(text), title);
        }

        // The two rows of "Arroz carreteiro": one says its mode.
        QStringList details;
        for (QQuickItem* detail : shownTexts(view, QStringLiteral("prepTimeDetail")))
            details.append(detail->property("text").toString());
        QCOMPARE(details, QStringList {QStringLiteral("sem cebola")});
    }
};

QTEST_MAIN(TestSpeedView)
#include "test_speed_view.moc"

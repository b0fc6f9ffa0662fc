// Every kitchen screen size, grid shape and text scale against the longest texts a back office
// sends: read from the item tree that no text breaks inside a word or a number, that quantities,
// times and counts show whole on one line, that nothing spills out of its box or overlaps, and that
// a list that hides lines says how many with its marker, while it is dragged too.

#include "home_fixture.h"
#include "longest_texts.h"

#include "app/app_bloc.h"
#include "app/modules/configuracoes/domain/entities/display_configuration.h"
#include "app/modules/home/presenter/home_page.h"
#include "framework/modular.h"
#include "framework/router.h"
#include "support/qml_harness.h"
#include "support/test_support.h"

#include "sim_configurations.h"

#include <QQuickItem>
#include <QQuickStyle>
#include <QRegularExpression>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <nlohmann/json.hpp>

#include <functional>

namespace {

constexpr int kOrders = 8;
const QChar kEllipsis(0x2026);

struct Layout {
    int columns;
    int rows;
};
const Layout kLayouts[] = {{1, 1}, {1, 4}, {4, 2}, {4, 4}, {8, 1}, {8, 4}, {3, 3}};

QString where(const QString& context, QQuickItem* item)
{
    return context + QStringLiteral(" / ") + item->objectName();
}

void collect(QQuickItem* root, const std::function<bool(QQuickItem*)>& wanted, QList<QQuickItem*>& found)
{
    for (QQuickItem* child : root->childItems()) {
        if (wanted(child))
            found.append(child);
        collect(child, wanted, found);
    }
}

QList<QQuickItem*> shownTexts(QQuickItem* root)
{
    QList<QQuickItem*> texts;
    collect(root, [](QQuickItem* item) {
        return item->inherits("QQuickText") && item->isVisible() && !item->property("text").toString().isEmpty();
    }, texts);
    return texts;
}

QStringList wordsOf(const QString& text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// No text breaks inside a word or a number: Text adds no breaks of its own, every line stays in its
// box, and the words shown are the words given (a word may only lose its end to an ellipsis, and a
// text that must show whole never does).
void checkText(QQuickItem* text, const QString& context)
{
    const QString what = where(context, text);
    QVERIFY2(text->property("wrapMode").toInt() == 0, qPrintable(what + " wraps on its own"));
    const qreal contentWidth = text->property("contentWidth").toReal();
    const qreal room = text->width() - text->property("leftPadding").toReal() - text->property("rightPadding").toReal();
    QVERIFY2(contentWidth <= room + 0.5,
        qPrintable(QStringLiteral("%1 spills out: %2 > %3 (%4)").arg(what).arg(contentWidth).arg(room)
                       .arg(text->property("text").toString())));
    const QVariant source = text->property("sourceText");
    if (!source.isValid())
        return;
    const QString shown = text->property("text").toString();
    if (text->property("whole").toBool()) {
        QVERIFY2(shown == source.toString(), qPrintable(what + ": " + shown));
        return;
    }
    const QStringList shownWords = wordsOf(shown);
    const QStringList givenWords = wordsOf(source.toString());
    QVERIFY2(shownWords.size() == givenWords.size(), qPrintable(what + ": " + shown));
    for (int i = 0; i < shownWords.size(); ++i) {
        if (shownWords[i] == givenWords[i])
            continue;
        const bool cut = shownWords[i].endsWith(kEllipsis) && givenWords[i].startsWith(shownWords[i].chopped(1));
        QVERIFY2(cut, qPrintable(what + ": " + shownWords[i] + " is not " + givenWords[i]));
        // Cutting comes only past the smallest size: a number or a time is never cut.
        QVERIFY2(!givenWords[i].contains(QRegularExpression(QStringLiteral("\\d"))), qPrintable(what + ": " + shownWords[i]));
    }
}

QRectF rectIn(QQuickItem* item, QQuickItem* frame)
{
    return item->mapRectToItem(frame, QRectF(0, 0, item->width(), item->height()));
}

// The nearest product tile (a line of its own) holding `item`.
QQuickItem* tileOf(QQuickItem* item)
{
    for (QQuickItem* at = item->parentItem(); at; at = at->parentItem())
        if (at->objectName().startsWith(QLatin1String("produtoTile_")))
            return at;
    return nullptr;
}

// Lines of a card's list that end below the list's bottom edge, worked out from the drawn texts:
// all the order's lines but those whose texts end within the list, and those of the product lines
// scrolled away above (no longer made).
int linesBelow(QQuickItem* list)
{
    const qreal edge = list->height();
    QList<QQuickItem*> delegates;
    int firstMade = -1;
    for (QQuickItem* child : list->property("contentItem").value<QQuickItem*>()->childItems()) {
        const QVariant index = child->property("index");
        if (!index.isValid() || !child->isVisible())
            continue;
        delegates.append(child);
        firstMade = firstMade < 0 ? index.toInt() : std::min(firstMade, index.toInt());
    }
    QHash<QQuickItem*, qreal> bottoms;
    for (QQuickItem* delegate : delegates) {
        QList<QQuickItem*> texts;
        collect(delegate, [](QQuickItem* item) {
            const QString name = item->objectName();
            return item->isVisible() && (name == "produtoQtd" || name == "produtoDescricao" || name == "produtoNotas");
        }, texts);
        for (QQuickItem* text : texts) {
            const qreal bottom = rectIn(text, list).bottom();
            QQuickItem* tile = tileOf(text);
            bottoms[tile] = std::max(bottoms.value(tile, -1e9), bottom);
        }
    }
    int shownOrAbove = std::max(0, firstMade) * longest::kLinesPerProduct;
    for (const qreal bottom : bottoms)
        if (bottom <= edge + 0.5)
            ++shownOrAbove;
    return longest::kLinesPerOrder - shownOrAbove;
}

QString markerText(int count)
{
    return (count == 1 ? QStringLiteral("+1 item") : QStringLiteral("+%1 itens").arg(count)) + QStringLiteral(" \u25BC");
}

void checkMarker(QQuickItem* marker, int expected, const QString& context)
{
    QVERIFY2(marker, qPrintable(context));
    QVERIFY2(marker->isVisible() == (expected > 0),
        qPrintable(QStringLiteral("%1: marker shown %2 with %3 lines below").arg(context).arg(marker->isVisible()).arg(expected)));
    if (expected > 0)
        QCOMPARE(testsupport::findItem(marker, "overflowText")->property("text").toString(), markerText(expected));
}

} // namespace

class TestReadableScreens final : public QObject {
    Q_OBJECT

    struct Display {
        CountingSoundPlayer* player = nullptr;
        ScriptedOrdersServer server;
        std::unique_ptr<testsupport::QmlHarness> harness;
        QQuickItem* page = nullptr;
        HomePageState* state = nullptr;
        ~Display() { harness.reset(); }
    };

    static nlohmann::json panelOf(const Layout& layout)
    {
        nlohmann::json document = nlohmann::json::parse(*sim::configurationText("Teste"));
        nlohmann::json panel = document["PanelPedidos1"];
        panel["TempoEntreAtualizacoes"] = 3600;
        panel["UsarSomNovoPedido"] = "N";
        panel["QtdColunasPanelPedidos"] = layout.columns;
        panel["QtdLinhasPanelPedidos"] = layout.rows;
        return panel;
    }

    static std::unique_ptr<Display> start(QSize screen)
    {
        auto display = std::make_unique<Display>();
        display->server.scriptBodies({QByteArray::fromStdString(longest::reply(kOrders))});
        storeSettings({{"ip", "127.0.0.1"}, {"porta", QString::number(display->server.port())}, {"locImpId", "1"}});
        display->harness = std::make_unique<testsupport::QmlHarness>(std::make_unique<HomeTestRoot>(display->player), screen);
        Modular* modular = display->harness->modular();
        nlohmann::json document = nlohmann::json::parse(*sim::configurationText("Teste"));
        document["PanelPedidos1"] = panelOf(kLayouts[0]);
        const DisplayConfiguration decoded = decodeDisplayConfiguration(QString::fromStdString(document.dump()));
        auto& appBloc = modular->root().get<AppBloc>();
        appBloc.changePainelPedidos1(decoded.painelPedidos1);
        appBloc.changePainelPedidos2(decoded.painelPedidos2);
        appBloc.changePlacar(decoded.placar);
        modular->router().push(QStringLiteral("/home/"));
        display->page = display->harness->create(QStringLiteral("HomePage { anchors.fill: parent }"));
        if (display->page)
            display->state = display->page->findChild<HomePageState*>();
        return display;
    }

    static void applyLayout(Display& display, const Layout& layout)
    {
        const nlohmann::json panel = panelOf(layout);
        Modular::get<AppBloc>().changePainelPedidos1(PainelPedidos::fromJson(panel));
    }

    static void checkCard(Display& display, QQuickItem* cell, const QString& context)
    {
        QQuickItem* surface = testsupport::findItem(cell, "cardSurface");
        QVERIFY2(surface, qPrintable(context));
        for (QQuickItem* text : shownTexts(surface)) {
            checkText(text, context);
            if (QTest::currentTestFailed())
                return;
            if (text->objectName() == "produtoQtd")
                QVERIFY2(text->property("lineCount").toInt() == 1, qPrintable(where(context, text)));
        }

        // The header's parts lie side by side or one under another, never over each other, and the
        // header leaves room for the lines and the button.
        QQuickItem* header = testsupport::findItem(surface, "cardHeader");
        const QRectF ident = rectIn(testsupport::findItem(header, "cardIdentificacao"), header);
        const QRectF tempo = rectIn(testsupport::findItem(header, "cardTempoLancto"), header);
        const QRectF badge = rectIn(testsupport::findItem(header, "cardBadge"), header);
        QVERIFY2(!ident.intersects(tempo) && !ident.intersects(badge) && !tempo.intersects(badge), qPrintable(context));
        for (const QRectF& part : {ident, tempo, badge})
            QVERIFY2(part.left() >= -0.5 && part.right() <= header->width() + 0.5 && part.bottom() <= header->height() + 0.5,
                qPrintable(context + " header part out of the header"));
        QQuickItem* badgeText = testsupport::findItem(header, "cardBadgeText");
        QVERIFY2(badgeText->width() <= badge.width(), qPrintable(context));
        QQuickItem* button = nullptr;
        QList<QQuickItem*> buttons;
        collect(surface, [](QQuickItem* item) { return item->objectName().startsWith(QLatin1String("finalizar_")); }, buttons);
        QVERIFY2(buttons.size() == 1, qPrintable(context));
        button = buttons.first();
        const QRectF buttonRect = rectIn(button, surface);
        QQuickItem* list = testsupport::findItem(surface, "cardProdutos");
        const QRectF listRect = rectIn(list, surface);
        QVERIFY2(buttonRect.bottom() <= surface->height() + 0.5 && buttonRect.top() >= listRect.bottom() - 0.5,
            qPrintable(context + " button over the lines or out of the card"));
        QVERIFY2(listRect.top() >= header->height() - 0.5, qPrintable(context));

        checkMarker(testsupport::findItem(surface, "cardOverflow"), linesBelow(list), context);
        Q_UNUSED(display);
    }

    // The marker follows the list as a cook drags it: halfway, then at the end where nothing is
    // left below and the marker goes.
    static void checkDragging(QQuickItem* cell, const QString& context)
    {
        QQuickItem* list = testsupport::findItem(cell, "cardProdutos");
        QQuickItem* marker = testsupport::findItem(cell, "cardOverflow");
        const qreal range = list->property("contentHeight").toReal() - list->height();
        if (range <= 0)
            return;
        for (const qreal at : {range / 2, range}) {
            list->setProperty("contentY", at);
            QVERIFY(QQuickTest::qWaitForPolish(list->window()));
            checkMarker(marker, linesBelow(list), context + QStringLiteral(" dragged to %1").arg(at));
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY2(!marker->isVisible(), qPrintable(context));
        list->setProperty("contentY", 0);
    }

    static void checkPlacar(Display& display, const QString& context)
    {
        QQuickItem* column = display.harness->find("placarColumn");
        QVERIFY2(column, qPrintable(context));
        for (QQuickItem* text : shownTexts(column)) {
            checkText(text, context);
            if (QTest::currentTestFailed())
                return;
        }
        QQuickItem* rows = testsupport::findItem(column, "placarRows");
        QQuickItem* marker = testsupport::findItem(column, "placarOverflow");
        auto rowsBelow = [&] {
            int shown = 0;
            for (int i = 0; i < longest::kPlacarRows; ++i) {
                QQuickItem* row = testsupport::findItem(rows, QStringLiteral("placarRow_%1").arg(i));
                if (row && row->isVisible() && rectIn(row, rows).bottom() <= rows->height() + 0.5)
                    ++shown;
                else if (!row && shown == 0)
                    ++shown; // scrolled away above
            }
            return longest::kPlacarRows - shown;
        };
        checkMarker(marker, rowsBelow(), context + " scoreboard");
        // Dragged to the end: nothing below, and the last row clear of the settings button.
        rows->setProperty("contentY", rows->property("contentHeight").toReal() - rows->height());
        QVERIFY(QQuickTest::qWaitForPolish(rows->window()));
        checkMarker(marker, rowsBelow(), context + " scoreboard at the end");
        QQuickItem* last = testsupport::findItem(rows, QStringLiteral("placarRow_%1").arg(longest::kPlacarRows - 1));
        QVERIFY2(last, qPrintable(context));
        QQuickItem* gear = display.harness->find("settingsButton");
        QVERIFY2(!rectIn(last, display.page).intersects(rectIn(gear, display.page)),
            qPrintable(context + " the settings button covers the scoreboard's last row"));
        rows->setProperty("contentY", 0);
    }

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }

    void screens_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QByteArray>("textScale");
        QTest::newRow("1024x768") << QSize(1024, 768) << QByteArray();
        QTest::newRow("1280x800") << QSize(1280, 800) << QByteArray();
        QTest::newRow("1366x768") << QSize(1366, 768) << QByteArray();
        QTest::newRow("1920x1080") << QSize(1920, 1080) << QByteArray();
        QTest::newRow("portrait 1080x1920") << QSize(1080, 1920) << QByteArray();
        QTest::newRow("3840x2160") << QSize(3840, 2160) << QByteArray();
        QTest::newRow("3840x2160 text scale 1.3") << QSize(3840, 2160) << QByteArray("1.3");
        QTest::newRow("1024x768 text scale 1.3") << QSize(1024, 768) << QByteArray("1.3");
    }
    void screens()
    {
        QFETCH(QSize, screen);
        QFETCH(QByteArray, textScale);
        if (textScale.isEmpty())
            qunsetenv("KDS_TEXT_SCALE");
        else
            qputenv("KDS_TEXT_SCALE", textScale);

        auto display = start(screen);
        qunsetenv("KDS_TEXT_SCALE");
        QVERIFY(display->state);
        QTRY_COMPARE_WITH_TIMEOUT(display->state->pedidos()->count(), kOrders, 10000);

        bool placarChecked = false;
        for (const Layout& layout : kLayouts) {
            const QString context = QStringLiteral("%1 columns x %2 rows").arg(layout.columns).arg(layout.rows);
            applyLayout(*display, layout);
            QTRY_VERIFY(display->harness->find(QStringLiteral("pedidoCell_%1").arg(std::min(layout.columns, kOrders) - 1)));
            QVERIFY(QQuickTest::qWaitForPolish(&display->harness->window()));
            for (int i = 0; i < layout.columns; ++i) {
                QQuickItem* cell = display->harness->find(QStringLiteral("pedidoCell_%1").arg(i));
                QVERIFY2(cell, qPrintable(context));
                checkCard(*display, cell, context + QStringLiteral(", card %1").arg(i));
                if (QTest::currentTestFailed())
                    return;
            }
            checkDragging(display->harness->find("pedidoCell_0"), context);
            if (QTest::currentTestFailed())
                return;
            if (!placarChecked) {
                checkPlacar(*display, context);
                if (QTest::currentTestFailed())
                    return;
                placarChecked = true;
            }
        }
    }
};

QTEST_MAIN(TestReadableScreens)
#include "test_readable_screens.moc"

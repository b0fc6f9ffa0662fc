// Every kitchen screen size, grid shape, text scale and language against the longest texts a back office
// sends: read from the item tree that no text breaks inside a word or a number, that quantities,
// times and counts show whole on one line, that nothing spills out of its box or overlaps, and that
// a list that hides lines says how many with its marker, while it is dragged too.

#include "home_fixture.h"
#include "longest_texts.h"

#include "app/app_bloc.h"
#include "app/language/display_language.h"
#include "app/modules/configuracoes/domain/entities/display_configuration.h"
#include "app/modules/home/presenter/home_page.h"
#include "framework/modular.h"
#include "framework/router.h"
#include "support/qml_harness.h"
#include "support/test_support.h"

#include "app/keys/key_map.h"
#include "sim_configurations.h"
#include "sim_generator.h"
#include "sim_scoreboard.h"
#include "sim_wire.h"

#include <QFontMetricsF>
#include <QQuickItem>
#include <QQuickStyle>
#include <QRegularExpression>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <nlohmann/json.hpp>

#include <QMap>

#include <functional>

#include "support/test_main.h"

namespace test_readable_screens {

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
    QStringList shownWords = wordsOf(shown);
    const QStringList givenWords = wordsOf(source.toString());
    // A text too tall for its box ends in an ellipsis of its own after the last line kept.
    if (!shownWords.isEmpty() && shownWords.last() == kEllipsis) {
        shownWords.removeLast();
        QVERIFY2(text->property("elided").toBool() && shownWords.size() < givenWords.size(), qPrintable(what + ": " + shown));
    } else {
        QVERIFY2(shownWords.size() == givenWords.size(), qPrintable(what + ": " + shown));
    }
    for (int i = 0; i < shownWords.size(); ++i) {
        if (shownWords[i] == givenWords[i])
            continue;
        const bool cut = shownWords[i].endsWith(kEllipsis) && givenWords[i].startsWith(shownWords[i].chopped(1));
        QVERIFY2(cut, qPrintable(what + ": " + shownWords[i] + " is not " + givenWords[i]));
        // Cutting comes only past the smallest size: a number or a time is never cut.
        QVERIFY2(!givenWords[i].contains(QRegularExpression(QStringLiteral("\\d"))), qPrintable(what + ": " + shownWords[i]));
    }
}

QString rectText(const QRectF& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QRectF rectIn(QQuickItem* item, QQuickItem* frame)
{
    return item->mapRectToItem(frame, QRectF(0, 0, item->width(), item->height()));
}

// The delegates a list has made, by index (the list keeps its current one even out of view).
QMap<int, QQuickItem*> madeDelegates(QQuickItem* list)
{
    QMap<int, QQuickItem*> made;
    for (QQuickItem* child : list->property("contentItem").value<QQuickItem*>()->childItems()) {
        const QVariant index = child->property("index");
        if (index.isValid() && child->isVisible())
            made.insert(index.toInt(), child);
    }
    return made;
}

// The first index whose delegate lies in view: those before it that were not made are above.
int firstInView(QQuickItem* list, const QMap<int, QQuickItem*>& made)
{
    for (auto it = made.cbegin(); it != made.cend(); ++it) {
        const QRectF rect = rectIn(it.value(), list);
        if (rect.bottom() > 0 && rect.top() < list->height())
            return it.key();
    }
    return made.isEmpty() ? 0 : made.lastKey() + 1;
}

// Lines of a card's list that end below the list's bottom edge, worked out from the drawn texts
// (a line's warnings among them): all the order's lines but those whose texts end within or above
// the list, and those scrolled away above (no longer made). Each line (a product line or a further one) is a row of the list.
int linesBelow(QQuickItem* list)
{
    const qreal edge = list->height();
    const QMap<int, QQuickItem*> made = madeDelegates(list);
    const int first = firstInView(list, made);
    int shownOrAbove = 0;
    const int lines = list->property("count").toInt();
    for (int row = 0; row < lines; ++row) {
        QQuickItem* delegate = made.value(row);
        if (!delegate) {
            shownOrAbove += row < first ? 1 : 0;
            continue;
        }
        // Its own texts, and those of what it wears (its notes and warnings among them).
        auto isText = [](QQuickItem* item) {
            const QString name = item->objectName();
            return item->isVisible() && (name == "produtoQtd" || name == "produtoDescricao" || name == "produtoNotas"
                                            || name == "lineAlergiaText" || name == "lineSemText");
        };
        QList<QQuickItem*> texts;
        collect(delegate, isText, texts);
        for (QQuickItem* mark : testsupport::lineMarks(delegate)) {
            if (isText(mark))
                texts << mark;
            collect(mark, isText, texts);
        }
        qreal bottom = -1e9;
        for (QQuickItem* text : texts)
            bottom = std::max(bottom, rectIn(text, list).bottom());
        if (bottom <= edge + 0.5)
            ++shownOrAbove;
    }
    return lines - shownOrAbove;
}

// Scoreboard rows below the column's bottom edge, the same way.
int rowsBelow(QQuickItem* rows)
{
    const QMap<int, QQuickItem*> made = madeDelegates(rows);
    const int first = firstInView(rows, made);
    int shownOrAbove = 0;
    for (int row = 0; row < longest::kPlacarRows; ++row) {
        QQuickItem* delegate = made.value(row);
        if (delegate ? rectIn(delegate, rows).bottom() <= rows->height() + 0.5 : row < first)
            ++shownOrAbove;
    }
    return longest::kPlacarRows - shownOrAbove;
}

// In the language in force.
QString markerText(int count)
{
    return (count == 1 ? QCoreApplication::translate("OverflowMarker", "+1 item")
                       : QCoreApplication::translate("OverflowMarker", "+%1 itens").arg(count))
        + QStringLiteral(" \u25BC");
}

// The marker counts after the frame's layout: wait for it to agree.
void checkMarker(QQuickItem* marker, const std::function<int()>& expected, const QString& context)
{
    QVERIFY2(marker, qPrintable(context));
    QQuickItem* text = testsupport::findItem(marker, "overflowText");
    auto agrees = [&] {
        const int count = expected();
        return marker->isVisible() == (count > 0) && (count == 0 || text->property("text").toString() == markerText(count));
    };
    if (!QTest::qWaitFor(agrees, 3000)) {
        QFAIL(qPrintable(QStringLiteral("%1: marker shown %2 (\"%3\") with %4 lines below")
                             .arg(context).arg(marker->isVisible()).arg(text->property("text").toString()).arg(expected())));
    }
}

// A screenful of the simulator's believable orders, as its kitchen station sends them.
QByteArray busyReply(int orders)
{
    sim::OrderFactory factory(7);
    const sim::Station& station = sim::stations().front();
    const QDateTime now = QDateTime::currentDateTime();
    std::vector<sim::Order> made;
    for (int i = 0; i < orders; ++i) {
        made.push_back(factory.make(station, now.addSecs(-150LL * (orders - i)), 0));
        factory.progress(made.back(), now);
    }
    std::vector<const sim::Order*> open;
    for (const sim::Order& order : made)
        open.push_back(&order);
    return QByteArray::fromStdString(sim::ordersReply(open, sim::scoreboard(open), now, 5, now).dump());
}

// Where a text's letters are drawn inside the item: its lines, centred as the header centres them.
QRectF drawnRect(QQuickItem* text, QQuickItem* frame)
{
    const qreal left = text->property("leftPadding").toReal();
    const qreal top = text->property("topPadding").toReal();
    const qreal room = text->width() - left - text->property("rightPadding").toReal();
    const qreal width = text->property("contentWidth").toReal();
    const qreal height = text->property("contentHeight").toReal();
    const bool centred = text->property("horizontalAlignment").toInt() == Qt::AlignHCenter;
    const QRectF drawn(left + (centred ? (room - width) / 2 : 0), top, width, height);
    return text->mapRectToItem(frame, drawn);
}

// How many lines of text the header stacks: the longest run of its parts (each line of the
// identification, the time, the count) that lie one under another.
int headerLines(const QList<QRectF>& parts)
{
    QList<QRectF> sorted = parts;
    std::sort(sorted.begin(), sorted.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
    QList<int> chain(sorted.size(), 1);
    int longestChain = 0;
    for (int i = 0; i < sorted.size(); ++i) {
        for (int j = 0; j < i; ++j)
            if (sorted[j].bottom() <= sorted[i].top() + 0.5)
                chain[i] = std::max(chain[i], chain[j] + 1);
        longestChain = std::max(longestChain, chain[i]);
    }
    return longestChain;
}

// The identification's lines, one rectangle each, as drawn.
QList<QRectF> identLines(QQuickItem* ident, QQuickItem* frame)
{
    const QRectF drawn = drawnRect(ident, frame);
    const int count = std::max(1, ident->property("lineCount").toInt());
    QList<QRectF> lines;
    for (int i = 0; i < count; ++i)
        lines << QRectF(drawn.x(), drawn.y() + i * drawn.height() / count, drawn.width(), drawn.height() / count);
    return lines;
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

    static std::unique_ptr<Display> start(QSize screen, const QByteArray& body = QByteArray::fromStdString(longest::reply(kOrders)),
        const char* configuration = "Teste", const Layout* layout = &kLayouts[0])
    {
        auto display = std::make_unique<Display>();
        display->server.scriptBodies({body});
        storeSettings({{"ip", "127.0.0.1"}, {"porta", QString::number(display->server.port())}, {"locImpId", "1"}});
        display->harness = std::make_unique<testsupport::QmlHarness>(std::make_unique<HomeTestRoot>(display->player), screen);
        Modular* modular = display->harness->modular();
        nlohmann::json document = nlohmann::json::parse(*sim::configurationText(configuration));
        if (layout) {
            document["PanelPedidos1"] = panelOf(*layout);
        } else {
            document["PanelPedidos1"]["TempoEntreAtualizacoes"] = 3600;
            document["PanelPedidos1"]["UsarSomNovoPedido"] = "N";
        }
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

    // The first `cells` cells show their cards.
    static bool cardsMade(const Display& display, int cells)
    {
        for (int i = 0; i < cells; ++i) {
            QQuickItem* cell = display.harness->find(QStringLiteral("pedidoCell_%1").arg(i));
            if (!cell || !cell->property("card").value<QObject*>())
                return false;
        }
        return true;
    }

    // Every card of the first `cells` sits in its cell, its slide in done.
    static bool cardsAtRest(const Display& display, int cells)
    {
        for (int i = 0; i < cells; ++i) {
            QQuickItem* cell = display.harness->find(QStringLiteral("pedidoCell_%1").arg(i));
            QQuickItem* surface = cell ? testsupport::findItem(cell, "cardSurface") : nullptr;
            if (!surface)
                return false;
            const QPointF at = surface->mapToItem(cell, QPointF(0, 0));
            if (qAbs(at.x() - 6) > 0.01 || qAbs(at.y() - 6) > 0.01)
                return false;
        }
        return true;
    }

    static void applyLayout(const Layout& layout)
    {
        const nlohmann::json panel = panelOf(layout);
        Modular::get<AppBloc>().changePainelPedidos1(PainelPedidos::fromJson(panel));
    }

    static void checkCard(QQuickItem* cell, const QString& context)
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
        // (A quarter pixel of rounding in the mapping is not an overlap.)
        auto inner = [](const QRectF& r) { return r.adjusted(0.25, 0.25, -0.25, -0.25); };
        // The stage mark's room is kept at every stage, so its place is checked on every card.
        const QRectF mark = rectIn(testsupport::findItem(header, "cardStageMark"), header);
        QVERIFY2(!inner(ident).intersects(inner(tempo)) && !inner(ident).intersects(inner(badge)) &&
                     !inner(tempo).intersects(inner(badge)), qPrintable(context));
        QVERIFY2(!inner(mark).intersects(inner(ident)) && !inner(mark).intersects(inner(tempo)) &&
                     !inner(mark).intersects(inner(badge)), qPrintable(context + QStringLiteral(" stage mark over a header part: mark %1 ident %2 time %3 count %4")
                                         .arg(rectText(mark), rectText(ident), rectText(tempo), rectText(badge))));
        // Every part shows whole inside the header, and the header stays within half the card: a
        // long identification shrinks or loses its last lines, the time and the count never.
        QVERIFY2(header->height() <= surface->height() / 2 + 0.5, qPrintable(context + " header over half the card"));
        for (const QRectF& part : {ident, tempo, badge, mark})
            QVERIFY2(part.left() >= -0.5 && part.right() <= header->width() + 0.5 && part.top() >= -0.5 &&
                         part.bottom() <= header->height() + 0.5,
                qPrintable(context + QStringLiteral(" header part out of the header: %1,%2 %3x%4 in a header %5 high")
                                         .arg(part.x()).arg(part.y()).arg(part.width()).arg(part.height()).arg(header->height())));
        // The count's number fits its circle.
        QQuickItem* badgeItem = testsupport::findItem(header, "cardBadge");
        QVERIFY2(badgeItem->property("textWidth").toReal() <= badgeItem->width(), qPrintable(context));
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

        // The header stacks at most two lines: the identification's lines beside the time and the
        // count, or one line of it over the time, beside the count.
        QQuickItem* identItem = testsupport::findItem(header, "cardIdentificacao");
        QQuickItem* tempoItem = testsupport::findItem(header, "cardTempoLancto");
        QList<QRectF> lines = identLines(identItem, header);
        lines << drawnRect(tempoItem, header) << badge;
        QVERIFY2(headerLines(lines) <= 2,
            qPrintable(QStringLiteral("%1: a header of %2 lines (identification \"%3\" %4, time %5, count %6)")
                           .arg(context).arg(headerLines(lines)).arg(identItem->property("text").toString(),
                               rectText(drawnRect(identItem, header)), rectText(drawnRect(tempoItem, header)), rectText(badge))));
        // While the keys are in use, the card's number on screen covers no letter of the header.
        QQuickItem* number = testsupport::findItem(cell, "positionNumber");
        if (number && number->isVisible()) {
            const QRectF numberRect = rectIn(number, header);
            for (const QRectF& part : {drawnRect(identItem, header), drawnRect(tempoItem, header), mark, badge})
                QVERIFY2(!inner(numberRect).intersects(inner(part)),
                    qPrintable(QStringLiteral("%1: the position number %2 covers %3 (identification \"%4\")")
                                   .arg(context, rectText(numberRect), rectText(part), identItem->property("text").toString())));
        }

        // The allergy triangle has a room of its own in the header: over no letter, and clear of
        // the stage mark, the count and the late-arrival mark.
        QQuickItem* alergia = testsupport::findItem(header, "cardAlergia");
        if (alergia && alergia->isVisible()) {
            const QRectF pip = rectIn(alergia, header);
            QList<QPair<QString, QRectF>> others {{QStringLiteral("the identification"), drawnRect(identItem, header)},
                {QStringLiteral("the time"), drawnRect(tempoItem, header)}, {QStringLiteral("the stage mark"), mark},
                {QStringLiteral("the count"), badge}};
            QQuickItem* late = testsupport::findItem(surface, "cardArrivalMark");
            if (late && late->isVisible())
                others.append({QStringLiteral("the late-arrival mark"), rectIn(late, header)});
            for (const auto& [name, rect] : others)
                QVERIFY2(!inner(pip).intersects(inner(rect)),
                    qPrintable(QStringLiteral("%1: the allergy triangle %2 touches %3 %4 (identification \"%5\", time \"%6\")")
                                   .arg(context, rectText(pip), name, rectText(rect), identItem->property("text").toString(),
                                       tempoItem->property("text").toString())));
            QVERIFY2(QRectF(0, 0, header->width(), header->height()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(pip),
                qPrintable(context + QStringLiteral(" the allergy triangle %1 out of the header").arg(rectText(pip))));
        }

        QQuickItem* marker = testsupport::findItem(surface, "cardOverflow");
        checkMarker(marker, [list] { return linesBelow(list); }, context);
        if (QTest::currentTestFailed())
            return;
        // A list that hides lines ends on a whole line, and its marker covers none: no line shows
        // in part above the marker, cut through its letters (a card too small for its first line
        // aside). Read at rest, the list at its top.
        const bool atRest = qAbs(list->property("contentY").toReal() - list->property("originY").toReal()) < 0.5;
        if (marker->isVisible() && atRest) {
            // The first text past the list's bottom edge or under the marker, if any; the lines are
            // laid out after the frame, so this is waited for.
            auto offending = [&]() -> QQuickItem* {
                const QRectF markerRect = rectIn(marker, surface);
                QList<QQuickItem*> texts;
                collect(list, [](QQuickItem* item) {
                    const QString name = item->objectName();
                    return item->isVisible() && (name == "produtoQtd" || name == "produtoDescricao" || name == "produtoNotas"
                                            || name == "lineAlergiaText" || name == "lineSemText");
                }, texts);
                for (QQuickItem* text : texts) {
                    const QRectF inList = rectIn(text, list);
                    if (inList.top() >= list->height() - 0.5 || inList.bottom() <= 0.5)
                        continue;
                    QQuickItem* row = testsupport::lineOf(text);
                    if (!row || row->property("index").toInt() == 0)
                        continue;
                    if (inList.bottom() > list->height() + 0.5 ||
                        rectIn(text, surface).adjusted(0.25, 0.25, -0.25, -0.25).intersects(markerRect))
                        return text;
                }
                return nullptr;
            };
            if (!QTest::qWaitFor([&] { return offending() == nullptr; }, 2000)) {
                QQuickItem* text = offending();
                QVERIFY2(!text, qPrintable(QStringLiteral("%1: a line shows in part at the list's bottom or under the marker: "
                                                          "%2 in a list %3 high, marker %4 (%5)")
                                               .arg(context, rectText(rectIn(text, list))).arg(list->height())
                                               .arg(rectText(rectIn(marker, list)), text->property("text").toString())));
            }
        }
        if (QTest::currentTestFailed())
            return;
        // An order of several lines shows more than its first wherever a header of two lines at the
        // configured size would leave the room for two: the header took room it should not have.
        const int count = list->property("count").toInt();
        if (atRest && marker->isVisible() && count >= 2 && count - linesBelow(list) <= 1) {
            const QMap<int, QQuickItem*> made = madeDelegates(list);
            // The header's configured size, as the button's word has it.
            QFont font(button->property("family").toString());
            font.setPixelSize(button->property("pixelSize").toInt());
            font.setBold(true);
            const qreal line = QFontMetricsF(font).height();
            // (On a card too narrow for the time beside the count, the time takes a line of its own
            // under the count.)
            const bool timeUnderCount = drawnRect(tempoItem, header).top() >= badge.bottom() - 0.5;
            // (The header keeps 5 px under its texts for the band of the waiting stage.)
            const qreal band = 5;
            const qreal twoLines = timeUnderCount ? badge.height() + 12 + std::ceil(line) + band
                                                  : std::max(std::ceil(2 * line) + 8 + band, badge.height() + 12);
            const qreal below = surface->height() - twoLines;
            const qreal buttonRoom = std::max(below / 4, std::min(below, button->implicitHeight() + 8));
            const qreal room = below - buttonRoom - marker->height();
            if (made.contains(0) && made.contains(1)) {
                const qreal needed = made.value(0)->height() + made.value(1)->height();
                QVERIFY2(needed > room + 0.5,
                    qPrintable(QStringLiteral("%1: the card shows one line of %2 where a two-line header leaves %3 px "
                                              "for lines of %4 px (header %5 px high)")
                                   .arg(context).arg(count).arg(room).arg(needed).arg(header->height())));
            }
        }
    }

    // The number each card shows while the keys are in use: any key brings them up.
    static void showPositionNumbers(Display& display)
    {
        QQuickItem* bumpBar = display.harness->find("bumpBar");
        QVERIFY(bumpBar);
        QVERIFY(QMetaObject::invokeMethod(bumpBar, "perform", Q_ARG(int, int(KeyAction::Primeiro))));
        QTRY_VERIFY(bumpBar->property("numbersShown").toBool());
        QQuickItem* first = display.harness->find("pedidoCell_0");
        QTRY_VERIFY(first && testsupport::findItem(first, "positionNumber"));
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
        list->setProperty("contentY", range / 2);
        QVERIFY(QQuickTest::qWaitForPolish(list->window()));
        checkMarker(marker, [list] { return linesBelow(list); }, context + " dragged halfway");
        if (QTest::currentTestFailed())
            return;
        // The content height of a long list is an estimate until its end has been made: drag again
        // until the end stays put, as a finger would.
        for (int drag = 0; drag < 5; ++drag) {
            QVERIFY(QMetaObject::invokeMethod(list, "positionViewAtEnd"));
            QVERIFY(QQuickTest::qWaitForPolish(list->window()));
            const qreal end = list->property("originY").toReal() + list->property("contentHeight").toReal() - list->height();
            if (qAbs(list->property("contentY").toReal() - end) < 0.5)
                break;
        }
        checkMarker(marker, [list] { return linesBelow(list); }, context + " dragged to the end");
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(!marker->isVisible(), qPrintable(context));
        // Back to the top as a finger would bring it (the list's origin may have moved while dragged).
        QVERIFY(QMetaObject::invokeMethod(list, "positionViewAtBeginning"));
    }

    // No row of cards peeks in at the bottom: a row shown in part shows the most of itself (a grid
    // too short for even one whole row, under a strip or a banner, shows its first row as it can).
    static void checkWholeRows(Display& display, const QString& context)
    {
        QQuickItem* grid = display.harness->find("pedidosGrid");
        QVERIFY2(grid, qPrintable(context));
        // Read at rest, at the grid's top (a grid scrolled by a cook shows rows in part, as any list).
        if (qAbs(grid->property("contentY").toReal() - grid->property("originY").toReal()) >= 0.5)
            return;
        // The first row that peeks in; empty when none does. A cell the grid has not placed yet for
        // a new layout (it makes and places its cells over several frames) is waited for.
        auto peeking = [&]() -> QString {
            for (QQuickItem* cell : madeDelegates(grid)) {
                const QRectF rect = rectIn(cell, grid);
                if (rect.top() >= grid->height() - 0.5 || rect.bottom() <= 0.5 || rect.top() < 0.5)
                    continue;
                if (rect.bottom() > grid->height() + 0.5 && grid->height() - rect.top() < rect.height() / 2)
                    return QStringLiteral("%1: a row of cards peeks in: %2 in a grid %3 high").arg(context, rectText(rect)).arg(grid->height());
            }
            return QString();
        };
        (void)QTest::qWaitFor([&] { return peeking().isEmpty(); }, 3000);
        const QString problem = peeking();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // At rest, the buttons floating over the bottom corner cover no scoreboard row.
    static void checkPlacarClearOfButtons(Display& display, const QString& context)
    {
        QQuickItem* body = display.harness->find("homeBody");
        QTRY_VERIFY2(body->property("finished").toBool(), qPrintable(context));
        QQuickItem* rows = display.harness->find("placarRows");
        QVERIFY2(rows, qPrintable(context));
        const QRectF shown = rectIn(rows, display.page);
        for (QQuickItem* row : madeDelegates(rows)) {
            const QRectF rect = rectIn(row, display.page).intersected(shown);
            if (rect.isEmpty())
                continue;
            for (const char* name : {"settingsButton", "recallButton", "speedButton"}) {
                QQuickItem* button = display.harness->find(name);
                if (!button || !button->isVisible())
                    continue;
                QVERIFY2(!rect.adjusted(0.25, 0.25, -0.25, -0.25).intersects(rectIn(button, display.page)),
                    qPrintable(QStringLiteral("%1: %2 covers scoreboard row %3").arg(context, QString::fromLatin1(name), row->objectName())));
            }
        }
    }

    static void checkPlacar(Display& display, const QString& context)
    {
        QQuickItem* column = display.harness->find("placarColumn");
        QVERIFY2(column, qPrintable(context));
        checkPlacarClearOfButtons(display, context);
        if (QTest::currentTestFailed())
            return;
        for (QQuickItem* text : shownTexts(column)) {
            checkText(text, context);
            if (QTest::currentTestFailed())
                return;
        }
        QQuickItem* rows = testsupport::findItem(column, "placarRows");
        QQuickItem* marker = testsupport::findItem(column, "placarOverflow");
        checkMarker(marker, [rows] { return rowsBelow(rows); }, context + " scoreboard");
        if (QTest::currentTestFailed())
            return;
        // The marker's text keeps clear of both buttons floating over the corner.
        if (marker->isVisible()) {
            // Compared on the page, once the body has slid into place under the buttons.
            QQuickItem* body = display.harness->find("homeBody");
            QTRY_VERIFY2(body->property("finished").toBool(), qPrintable(context));
            QQuickItem* text = testsupport::findItem(marker, "overflowText");
            const QRectF label = rectIn(text, display.page);
            for (const char* name : {"settingsButton", "recallButton"}) {
                const QRectF button = rectIn(display.harness->find(name), display.page);
                QVERIFY2(!label.intersects(button), qPrintable(context + " marker under " + name));
            }
            // Read from across the kitchen as the rows are: never shrunk below the floor to fit
            // beside the buttons (seen at 7 px at 1024x768).
            QVERIFY2(!text->property("belowFloor").toBool(),
                qPrintable(QStringLiteral("%1: the scoreboard's marker shrinks below the floor: %2 px")
                               .arg(context).arg(text->property("font").value<QFont>().pixelSize())));
        }
        // Dragged to the end: nothing below, and the last row clear of the settings button.
        // As far as a finger drags it: the room under the last row included. The content height is
        // an estimate until the end has been made, so drag again until the end stays put.
        QVERIFY(QMetaObject::invokeMethod(rows, "positionViewAtEnd"));
        QVERIFY(QQuickTest::qWaitForPolish(rows->window()));
        for (int drag = 0; drag < 5; ++drag) {
            const qreal end = rows->property("originY").toReal() + rows->property("contentHeight").toReal() - rows->height();
            if (qAbs(rows->property("contentY").toReal() - end) < 0.5)
                break;
            rows->setProperty("contentY", end);
            QVERIFY(QQuickTest::qWaitForPolish(rows->window()));
        }
        checkMarker(marker, [rows] { return rowsBelow(rows); }, context + " scoreboard at the end");
        QQuickItem* last = testsupport::findItem(rows, QStringLiteral("placarRow_%1").arg(longest::kPlacarRows - 1));
        QVERIFY2(last, qPrintable(context));
        QQuickItem* gear = display.harness->find("settingsButton");
        // Under the last row the list holds room for the settings button's corner, so a drag to
        // the end brings the row clear of the button.
        QQuickItem* footer = rows->property("footerItem").value<QQuickItem*>();
        QVERIFY2(footer, qPrintable(context));
        QVERIFY2(footer->y() >= last->y() + last->height() - 0.5, qPrintable(context));
        const qreal corner = display.page->height() - rectIn(gear, display.page).top();
        QVERIFY2(footer->height() >= corner,
            qPrintable(context + QStringLiteral(" room under the last row %1 < corner %2").arg(footer->height()).arg(corner)));
        rows->setProperty("contentY", 0);
    }

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }

    // Each size in every language the display speaks: a translation longer than the Portuguese
    // must fit by the same rules.
    void screens_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QByteArray>("textScale");
        QTest::addColumn<QString>("language");
        const struct {
            const char* name;
            QSize screen;
            QByteArray textScale;
        } sizes[] = {
            {"1024x768", QSize(1024, 768), {}},
            {"1280x800", QSize(1280, 800), {}},
            {"1366x768", QSize(1366, 768), {}},
            {"1920x1080", QSize(1920, 1080), {}},
            {"portrait 1080x1920", QSize(1080, 1920), {}},
            {"3840x2160", QSize(3840, 2160), {}},
            {"3840x2160 text scale 1.3", QSize(3840, 2160), "1.3"},
            {"1024x768 text scale 1.3", QSize(1024, 768), "1.3"},
        };
        for (const char* language : {"pt_BR", "en", "es"}) {
            for (const auto& size : sizes)
                QTest::addRow("%s %s", size.name, language) << size.screen << size.textScale << QString::fromLatin1(language);
        }
    }
    void screens()
    {
        // A screen whose layout chases itself redraws without end.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Binding loop")));
        QFETCH(QSize, screen);
        QFETCH(QByteArray, textScale);
        QFETCH(QString, language);
        DisplayLanguage displayLanguage;
        QVERIFY(displayLanguage.apply(language));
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
            applyLayout(layout);
            QTRY_VERIFY(display->harness->find(QStringLiteral("pedidoCell_%1").arg(std::min(layout.columns, kOrders) - 1)));
            // The cells make their cards one after another.
            QTRY_VERIFY(cardsMade(*display, std::min(layout.columns, kOrders)));
            QVERIFY(QQuickTest::qWaitForPolish(&display->harness->window()));
            for (int i = 0; i < layout.columns; ++i) {
                QQuickItem* cell = display->harness->find(QStringLiteral("pedidoCell_%1").arg(i));
                QVERIFY2(cell, qPrintable(context));
                checkCard(cell, context + QStringLiteral(", card %1").arg(i));
                if (QTest::currentTestFailed())
                    return;
            }
            checkWholeRows(*display, context);
            if (QTest::currentTestFailed())
                return;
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

    // A station at its busiest (five columns and three rows beside the scoreboard, large fonts)
    // with a screenful of believable orders: every card by the same rules, and again while the keys
    // are in use and each card shows its number.
    void believableOrders_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QByteArray>("configuration");
        QTest::addColumn<int>("cards");
        QTest::newRow("busy 1024x768") << QSize(1024, 768) << QByteArray("Movimento") << 15;
        QTest::newRow("busy 1280x800") << QSize(1280, 800) << QByteArray("Movimento") << 15;
        QTest::newRow("busy 1366x768") << QSize(1366, 768) << QByteArray("Movimento") << 15;
        QTest::newRow("busy 1920x1080") << QSize(1920, 1080) << QByteArray("Movimento") << 15;
        QTest::newRow("busy portrait 1080x1920") << QSize(1080, 1920) << QByteArray("Movimento") << 15;
        QTest::newRow("usual 1366x768") << QSize(1366, 768) << QByteArray("Teste") << 8;
        QTest::newRow("usual 1920x1080") << QSize(1920, 1080) << QByteArray("Teste") << 8;
    }
    void believableOrders()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Binding loop")));
        QFETCH(QSize, screen);
        QFETCH(QByteArray, configuration);
        QFETCH(int, cards);
        DisplayLanguage displayLanguage;
        QVERIFY(displayLanguage.apply(QStringLiteral("pt_BR")));
        qunsetenv("KDS_TEXT_SCALE");
        // The configuration's own grid.
        auto display = start(screen, busyReply(cards), configuration.constData(), nullptr);
        QVERIFY(display->state);
        QTRY_COMPARE_WITH_TIMEOUT(display->state->pedidos()->count(), cards, 10000);
        QTRY_VERIFY(cardsMade(*display, cards));
        for (const char* phase : {"", ", keys in use"}) {
            if (*phase)
                showPositionNumbers(*display);
            if (QTest::currentTestFailed())
                return;
            QVERIFY(QQuickTest::qWaitForPolish(&display->harness->window()));
            // Read once every card has slid into its cell.
            QTRY_VERIFY_WITH_TIMEOUT(cardsAtRest(*display, cards), 10000);
            for (int i = 0; i < cards; ++i) {
                QQuickItem* cell = display->harness->find(QStringLiteral("pedidoCell_%1").arg(i));
                QVERIFY(cell);
                checkCard(cell, QStringLiteral("card %1%2").arg(i).arg(QLatin1String(phase)));
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }
};

KDS_TEST_MAIN(TestReadableScreens)
} // namespace test_readable_screens
#include "test_readable_screens.moc"

#include "app/app_module.h"
#include "app/shared/text/card_header_fit.h"
#include "app/shared/text/line_measures.h"
#include "app/shared/text/text_fit.h"
#include "app/shared/install_layout.h"
#include "app/theme.h"
#include "framework/modular.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>

#include "support/test_main.h"

namespace test_text_fit {

namespace {

// Set once in initTestCase and read by the measuring helper and the tests after it.
QString family;

// Bold by default, to match the bold fonts the tests ask fitText for.
qreal advance(const QString& text, int size, bool bold = true) { return lineAdvance(displayFont(family, bold, size), text); }

// Line breaks count as whitespace too, so a space that wrapping turned into a break does not
// change the list of words.
QStringList wordsOf(const QString& text) { return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts); }

// What every fit must hold: each line within the width, lines broken only between the source's
// words, and a word changed only by an ellipsis at its end (never for a whole text).
void checkFit(const QString& source, const FittedText& fitted, qreal width, FitOptions options, int configured)
{
    // Measures again at the size the fit settled on, since the configured size may have been
    // reduced.
    const QFont font = displayFont(family, true, fitted.pixelSize);
    for (const QString& line : fitted.text.split(QLatin1Char('\n')))
        QVERIFY2(lineAdvance(font, line) <= width, qPrintable(QStringLiteral("too wide: \"%1\"").arg(line)));
    QVERIFY(fitted.pixelSize <= configured);
    // A text that must stay whole cannot be cut, so it alone may go under the floor.
    if (!options.whole)
        QVERIFY(fitted.pixelSize >= fitFloorSize(configured));
    if (!options.wrap)
        QCOMPARE(fitted.text.count(QLatin1Char('\n')), source.count(QLatin1Char('\n')));
    const QStringList shown = wordsOf(fitted.text);
    const QStringList given = wordsOf(source);
    // No word may vanish or merge, even when cut. The check also ends the function on a mismatch,
    // which keeps the indexing below within both lists.
    QCOMPARE(shown.size(), given.size());
    for (int i = 0; i < shown.size(); ++i) {
        if (shown[i] == given[i])
            continue;
        QVERIFY2(!options.whole && fitted.elided, qPrintable(shown[i]));
        // Dropping the final ellipsis must leave a beginning of the source word: "Escond…" passes
        // for "Escondidinho", while a cut in the middle does not.
        QVERIFY2(shown[i].endsWith(QChar(0x2026)) && given[i].startsWith(shown[i].chopped(1)), qPrintable(shown[i]));
    }
}

// The same fit, every field.
void compareFits(const FittedText& actual, const FittedText& expected)
{
    QCOMPARE(actual.text, expected.text);
    QCOMPARE(actual.pixelSize, expected.pixelSize);
    QCOMPARE(actual.elided, expected.elided);
    QCOMPARE(actual.belowFloor, expected.belowFloor);
}

} // namespace

class TestTextFit final : public QObject {
    Q_OBJECT

    // Shared by every row below, as the run's measures are by every card: each fit is made again
    // through it, twice (the second time from what it measured), and must come out the same.
    LineMeasures _measures;

private slots:
    void initTestCase()
    {
        family = Theme::loadFonts(InstallLayout::detect().fontFiles());
        // When this fails QTest skips the test methods, so nothing is measured with an unintended
        // fallback font.
        QVERIFY(!family.isEmpty());
    }

    // The width is given as a multiple of the natural width of `measured` at size 20, so the cases
    // hold for any font.
    void fit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("measured");
        QTest::addColumn<qreal>("factor");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QStringList>("lines"); // empty: not checked line by line
        QTest::addColumn<bool>("shrunk");
        QTest::addColumn<bool>("elided");
        QTest::addColumn<bool>("belowFloor");

        QTest::newRow("fits as given") << "Mesa 12" << "Mesa 12" << 1.0 << true << false
                                       << QStringList{"Mesa 12"} << false << false << false;
        QTest::newRow("wraps between words") << "Porção de Bolinho de Bacalhau" << "Bolinho de" << 1.0 << true << false
                                             << QStringList{"Porção de", "Bolinho de", "Bacalhau"} << false << false << false;
        QTest::newRow("a hyphen holds its word together") << "Check-out 92" << "Check-out" << 1.05 << true << false
                                                          << QStringList{"Check-out", "92"} << false << false << false;
        QTest::newRow("a colon holds its number") << "Painel:207" << "Painel:207" << 0.9 << true << false
                                                  << QStringList{"Painel:207"} << true << false << false;
        QTest::newRow("line breaks of the text stay") << "Entrega 1040\nApto 12\nPainel:7" << "Entrega 1040" << 1.0
                                                      << true << false << QStringList{"Entrega 1040", "Apto 12", "Painel:7"}
                                                      << false << false << false;
        QTest::newRow("an empty first line stays") << "\nSem cebola" << "Sem cebola" << 1.0 << true << false
                                                   << QStringList{"", "Sem cebola"} << false << false << false;
        QTest::newRow("too wide a word shrinks the text") << "Escondidinho de Carne" << "Escondidinho" << 0.8 << true
                                                          << false << QStringList{} << true << false << false;
        QTest::newRow("past the floor a word is cut") << "Escondidinho de Carne" << "Escondidinho" << 0.4 << true
                                                      << false << QStringList{} << true << true << false;
        QTest::newRow("a time shrinks below the floor, whole") << "00:42:30" << "00:42:30" << 0.4 << false << true
                                                               << QStringList{"00:42:30"} << true << false << true;
        QTest::newRow("a quantity stays on one line") << "1/2x - " << "1/2x - " << 1.0 << false << true
                                                      << QStringList{"1/2x - "} << false << false << false;
        QTest::newRow("a quantity shrinks rather than wrap") << "12x - " << "12x - " << 0.7 << false << true
                                                             << QStringList{"12x - "} << true << false << false;
        QTest::newRow("an unwrapped label is cut whole") << "DESCRIÇÃO" << "DESCRIÇÃO" << 0.3 << false << false
                                                         << QStringList{} << true << true << false;
    }
    void fit()
    {
        QFETCH(QString, text);
        QFETCH(QString, measured);
        QFETCH(qreal, factor);
        QFETCH(bool, wrap);
        QFETCH(bool, whole);
        QFETCH(QStringList, lines);
        QFETCH(bool, shrunk);
        QFETCH(bool, elided);
        QFETCH(bool, belowFloor);

        constexpr int size = 20;
        // One pixel more: the fit keeps a pixel of slack for Text's own rounding.
        const qreal width = std::ceil(advance(measured, size)) * factor + 1;
        const FitOptions options{wrap, whole};
        const FittedText fitted = fitText(text, {family, true, size}, width, options);
        checkFit(text, fitted, width, options, size);
        for (int pass = 0; pass < 2; ++pass)
            compareFits(fitText(text, {family, true, size}, width, options, &_measures), fitted);
        if (!lines.isEmpty())
            QCOMPARE(fitted.text.split(QLatin1Char('\n')), lines);
        QCOMPARE(fitted.pixelSize < size, shrunk);
        QCOMPARE(fitted.elided, elided);
        QCOMPARE(fitted.belowFloor, belowFloor);
        if (shrunk && !elided && !belowFloor) // the largest size that fits, not just any
            QVERIFY(advance(text.split(' ').first(), fitted.pixelSize + 1) > width - 1 || wrap == false);
    }

    // A box of limited height, in lines of the text at size 20: the text shrinks to fit it, and past
    // the floor keeps the lines that fit, ending in an ellipsis of its own.
    void fitInHeight_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("lines"); // the box's height, in lines at size 20
        QTest::addColumn<bool>("shrunk");
        QTest::addColumn<bool>("elided");
        QTest::newRow("fits as it is") << "Entrega 1040\nApto 12" << 2.2 << false << false;
        QTest::newRow("shrinks to fit the height") << "Entrega 1040\nApto 12" << 1.8 << true << false;
        QTest::newRow("past the floor the last lines go") << "Entrega 1040\nApto 12\nPainel:207\nBloco B" << 2.0 << true << true;
        QTest::newRow("one line is always kept") << "Entrega 1040\nApto 12" << 0.5 << true << true;
    }
    void fitInHeight()
    {
        QFETCH(QString, text);
        QFETCH(qreal, lines);
        QFETCH(bool, shrunk);
        QFETCH(bool, elided);

        constexpr int size = 20;
        const TextStyle style{family, true, size};
        const qreal width = std::ceil(advance(QStringLiteral("Entrega 1040"), size)) + 1;
        const qreal oneLine = fittedHeight(fitText(QStringLiteral("M"), style, width), style);
        const qreal maxHeight = std::ceil(oneLine * lines);
        const FittedText fitted = fitTextInBox(text, style, width, maxHeight);
        for (int pass = 0; pass < 2; ++pass) {
            compareFits(fitTextInBox(text, style, width, maxHeight, {}, &_measures), fitted);
            QCOMPARE(fittedHeight(fitted, style, &_measures), fittedHeight(fitted, style));
        }
        QCOMPARE(fitted.pixelSize < size, shrunk);
        QCOMPARE(fitted.elided, elided);
        QVERIFY(fitted.pixelSize >= fitFloorSize(size));
        const QStringList shown = fitted.text.split(QLatin1Char('\n'));
        const QStringList given = text.split(QLatin1Char('\n'));
        if (elided) {
            // Whole lines kept, then the ellipsis after the last word kept.
            QVERIFY2(shown.last().endsWith(QStringLiteral(" ") + QChar(0x2026)), qPrintable(fitted.text));
            QVERIFY(shown.size() < given.size() || shown.size() == 1);
            for (int i = 0; i + 1 < shown.size(); ++i)
                QCOMPARE(shown[i], given[i]);
            QVERIFY2(given[shown.size() - 1].startsWith(shown.last().chopped(2)), qPrintable(fitted.text));
            if (lines >= 1)
                QVERIFY2(std::ceil(fittedHeight(fitted, style)) <= maxHeight, qPrintable(fitted.text));
        } else {
            QCOMPARE(shown, given);
            QVERIFY2(std::ceil(fittedHeight(fitted, style)) <= maxHeight, qPrintable(fitted.text));
        }
        const QFont font = displayFont(family, true, fitted.pixelSize);
        for (const QString& line : shown)
            QVERIFY2(lineAdvance(font, line) <= width, qPrintable(line));
    }

    // A box as wide as boxWidthFor gives holds the line at its full size.
    void boxWidthHoldsTheLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("half") << "1/2x - ";
        QTest::newRow("dozen") << "12x - ";
        QTest::newRow("button") << "Finalizar";
    }
    void boxWidthHoldsTheLine()
    {
        QFETCH(QString, text);
        for (int size : {14, 17, 19, 23}) {
            const TextStyle style{family, true, size};
            const FittedText fitted = fitText(text, style, boxWidthFor(widestLine(text, style)), {false, true});
            QCOMPARE(fitted.pixelSize, size);
        }
    }

    void boxNotLaidOutYetKeepsTheText()
    {
        // A width of 0 must give back the text and size untouched, not shrink or cut them to
        // nothing.
        const FittedText fitted = fitText(QStringLiteral("Mesa 12"), {family, true, 18}, 0);
        QCOMPARE(fitted.text, QStringLiteral("Mesa 12"));
        QCOMPARE(fitted.pixelSize, 18);
    }

    void floorIsSixtyPercent_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("floor");
        // 18 * 0.6 is 10.8, which becomes 11; the last row's 0.6 becomes 1, so the floor does not
        // reach a font size of 0.
        QTest::newRow("18") << 18 << 11;
        QTest::newRow("20") << 20 << 12;
        QTest::newRow("1") << 1 << 1;
    }
    void floorIsSixtyPercent()
    {
        QFETCH(int, size);
        QFETCH(int, floor);
        QCOMPARE(fitFloorSize(size), floor);
    }

    // Widths as thirds of the card: the row holds when each part fits its third; when one would not,
    // the identification and the time stack beside the circle, and on the narrowest cards the time
    // takes a row of its own under both.
    void headerArrangement_data()
    {
        QTest::addColumn<QString>("identificacao");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("arrangement");
        const int size = 18;
        const qreal time = advance(QStringLiteral("00:42:30"), size);
        const qreal checkOut = advance(QStringLiteral("Check-out"), size);
        QTest::newRow("wide card: a row of thirds") << "Mesa 12" << 3 * std::max(time, checkOut + 8) + 3
                                                    << int(HeaderArrangement::Row);
        QTest::newRow("long word: the parts stack") << "Check-out 92" << 3 * (checkOut * 0.5 + 8)
                                                    << int(HeaderArrangement::Column);
        const qreal painel = advance(QStringLiteral("Painel:997"), size);
        QTest::newRow("a number below the floor in its third: the parts stack")
            << "At.Id 308 Painel:997" << 3 * (painel * 0.5 + 8) << int(HeaderArrangement::Column);
        QTest::newRow("narrow card: the time on a row of its own") << "Mesa 12" << time * 0.9 + 8
                                                                 << int(HeaderArrangement::TimeBelow);
    }
    void headerArrangement()
    {
        QFETCH(QString, identificacao);
        QFETCH(qreal, width);
        QFETCH(int, arrangement);
        const CardHeaderTexts texts {identificacao, QStringLiteral("00:42:30"), QStringLiteral("12"), {}};
        const HeaderPlan plan = planCardHeader(texts, family, 18, width);
        QCOMPARE(int(plan.arrangement), arrangement);
        for (int pass = 0; pass < 2; ++pass) {
            const HeaderPlan measured = planCardHeader(texts, family, 18, width, &_measures);
            QCOMPARE(int(measured.arrangement), arrangement);
            QCOMPARE(measured.badgeSize, plan.badgeSize);
            QCOMPARE(measured.badgeDiameter, plan.badgeDiameter);
        }
        // A row of thirds keeps its round badge; stacked beside the column the circle holds its
        // number closely.
        if (plan.arrangement == HeaderArrangement::Row)
            QVERIFY(plan.badgeDiameter >= kHeaderBadgeMinDiameter);
        else
            QVERIFY(plan.badgeDiameter >= advance(texts.qtd, plan.badgeSize) + 8);
        QVERIFY(plan.badgeSize >= fitFloorSize(18));
    }

    // An identification in at most two lines: it shrinks before it breaks, breaks between words
    // only when shrinking to the floor is not enough, a third paragraph joins the second line, and
    // what still does not fit ends in an ellipsis.
    void fitInTwoLines_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("elided");
        const qreal mesa = advance(QStringLiteral("Mesa 12"), 20);
        QTest::newRow("fits as it is") << 2 << "Mesa 12" << mesa + 2 << 20 << "Mesa 12" << false;
        QTest::newRow("shrinks on one line before it breaks") << 2 << "Mesa 12" << mesa * 0.8 + 2 << -1 << "Mesa 12" << false;
        const qreal entrega = advance(QStringLiteral("Entrega"), 20);
        QTest::newRow("breaks into two lines where one would be below the floor") << 2 << "Entrega 1040" << entrega * 0.9 << -1 << "Entrega\n1040" << false;
        const qreal carla = advance(QStringLiteral("Carla Painel:102"), 20);
        QTest::newRow("a third paragraph joins the second line") << 2 << "At.Id 35\nCarla\nPainel:102" << carla + 2 << 20 << "At.Id 35\nCarla Painel:102" << false;
        QTest::newRow("past two lines at the floor, an ellipsis") << 2 << "Entrega 1040\nDiego Boa Vista Jardim" << entrega + 2 << -1 << "" << true;
    }
    void fitInTwoLines()
    {
        QFETCH(int, lines);
        QFETCH(QString, text);
        QFETCH(qreal, width);
        QFETCH(int, size);
        QFETCH(QString, expected);
        QFETCH(bool, elided);
        const FittedText fitted = fitInLines(text, {family, true, 20}, width, lines);
        QVERIFY(fitted.text.count(QLatin1Char('\n')) < lines);
        QCOMPARE(fitted.elided, elided);
        if (size > 0)
            QCOMPARE(fitted.pixelSize, size);
        else
            QVERIFY(fitted.pixelSize < 20 && fitted.pixelSize >= fitFloorSize(20));
        if (!expected.isEmpty())
            QCOMPARE(fitted.text, expected);
        if (elided)
            QVERIFY(fitted.text.endsWith(QChar(0x2026)));
        const QFont font = displayFont(family, true, fitted.pixelSize);
        for (const QString& line : fitted.text.split(QLatin1Char('\n')))
            QVERIFY2(lineAdvance(font, line) <= width, qPrintable(line));
        // Only whole words, in order, the last perhaps cut.
        const QStringList shown = wordsOf(fitted.text);
        const QStringList given = wordsOf(text);
        for (int i = 0; i < shown.size(); ++i)
            QVERIFY2(shown[i] == given[i] || (elided && shown[i] == QString(QChar(0x2026))), qPrintable(shown[i]));
    }

    // While the keys are in use the card's number takes the header's top left corner: the
    // identification's box starts after it, and nothing else moves into it.
    void positionNumberKeepsItsCorner()
    {
        for (const qreal width : {420.0, 150.0, 96.0}) {
            const CardHeaderTexts texts {QStringLiteral("Mesa 35"), QStringLiteral("00:42:30"), QStringLiteral("12"), QStringLiteral("3")};
            const HeaderPlan plan = planCardHeader(texts, family, 20, width);
            QVERIFY(plan.positionWidth >= kPositionHeight);
            QVERIFY2(plan.identX >= plan.positionWidth, qPrintable(QString::number(width)));
            const QRectF corner(0, 0, plan.positionWidth, kPositionHeight);
            QVERIFY(!corner.intersects(QRectF(plan.tempoX, plan.tempoY, plan.tempoWidth, plan.stageMarkSize)));
            QVERIFY(!corner.intersects(QRectF(plan.markX, plan.markY, plan.stageMarkSize, plan.stageMarkSize)));
            QVERIFY(!corner.intersects(QRectF(plan.badgeX, plan.badgeY, plan.badgeDiameter, plan.badgeDiameter)));
            const HeaderPlan without = planCardHeader({texts.identificacao, texts.tempo, texts.qtd, {}}, family, 20, width);
            QCOMPARE(without.positionWidth, 0.0);
            QCOMPARE(without.identX, 0.0);
        }
    }

    // Some line names an allergen: the header keeps the triangle a room of its own beside the
    // count, whatever the arrangement: left of it, clear of the identification's and the time's
    // boxes, inside the header and above a late-arrival mark on its bottom edge.
    void alergiaHasItsOwnRoom_data()
    {
        QTest::addColumn<QString>("identificacao");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("lateMark");
        QTest::addColumn<int>("arrangement");
        const int size = 18;
        const qreal time = advance(QStringLiteral("00:44:57"), size);
        QTest::newRow("a row of thirds") << "Mesa 12" << 3 * (time + 40) << 0.0 << int(HeaderArrangement::Row);
        QTest::newRow("a row of thirds, late") << "Mesa 12" << 3 * (time + 40) << 19.0 << int(HeaderArrangement::Row);
        QTest::newRow("portrait: the parts stack") << "Entrega 1040 Diego - Boa Vista" << 176.0 << 0.0 << int(HeaderArrangement::Column);
        QTest::newRow("portrait, late") << "Entrega 1040 Diego - Boa Vista" << 176.0 << 19.0 << int(HeaderArrangement::Column);
        QTest::newRow("narrow card: the time on a row of its own") << "Mesa 12" << time * 0.9 + 8 << 19.0
                                                                 << int(HeaderArrangement::TimeBelow);
    }
    void alergiaHasItsOwnRoom()
    {
        QFETCH(QString, identificacao);
        QFETCH(qreal, width);
        QFETCH(qreal, lateMark);
        QFETCH(int, arrangement);
        CardHeaderTexts texts {identificacao, QStringLiteral("00:44:57"), QStringLiteral("12"), {}};
        const HeaderPlan plain = planCardHeader(texts, family, 18, width);
        QCOMPARE(plain.alergiaSize, 0.0);
        texts.alergia = true;
        texts.lateMarkHeight = lateMark;
        const HeaderPlan plan = planCardHeader(texts, family, 18, width);
        QCOMPARE(int(plan.arrangement), arrangement);
        const QRectF pip(plan.alergiaX, plan.alergiaY, plan.alergiaSize, plan.alergiaSize);
        const QString where = QStringLiteral("triangle %1,%2 %3 in a header %4x%5").arg(pip.x()).arg(pip.y()).arg(pip.width()).arg(width).arg(plan.height);
        QVERIFY2(pip.width() >= kHeaderAlergiaMin, qPrintable(where));
        QVERIFY2(QRectF(0, 0, width, plan.height).contains(pip), qPrintable(where));
        QVERIFY2(pip.right() + kHeaderAlergiaGap <= plan.badgeX + 0.01, qPrintable(where));
        // Level with the count.
        QVERIFY2(pip.bottom() > plan.badgeY && pip.top() < plan.badgeY + plan.badgeDiameter, qPrintable(where));
        QVERIFY2(pip.left() >= plan.identX + plan.identWidth - 0.01, qPrintable(where + " over the identification's box"));
        const bool timeBelow = plan.tempoY >= pip.bottom();
        QVERIFY2(timeBelow || pip.left() >= plan.tempoX + plan.tempoWidth - 0.01, qPrintable(where + " beside the time's box"));
        QCOMPARE(timeBelow, arrangement == int(HeaderArrangement::TimeBelow));
        if (lateMark > 0)
            QVERIFY2(pip.bottom() <= plan.height - lateMark / 2, qPrintable(where + " over the late-arrival mark"));
        // The room comes out of the identification's, not the count's.
        QCOMPARE(plan.badgeDiameter, plain.badgeDiameter);
        QVERIFY(plan.identWidth <= plain.identWidth);
    }

    // A header taller than it may be is drawn smaller about its top centre, every part whole.
    void headerGivesUpHeight()
    {
        CardHeaderTexts texts {QStringLiteral("Entrega 1040"), QStringLiteral("00:44:57"), QStringLiteral("12"), QStringLiteral("3")};
        texts.alergia = true;
        const qreal width = 300;
        const HeaderPlan plan = planCardHeader(texts, family, 18, width);
        QCOMPARE(fitHeaderHeight(plan, width, 0).scale, 1.0);
        QCOMPARE(fitHeaderHeight(plan, width, plan.height + 1).height, plan.height);
        const HeaderPlan half = fitHeaderHeight(plan, width, plan.height / 2);
        QCOMPARE(half.scale, 0.5);
        QCOMPARE(half.height, plan.height / 2);
        auto across = [&](qreal x) { return width / 2 + (x - width / 2) / 2; };
        QCOMPARE(half.badgeX, across(plan.badgeX));
        QCOMPARE(half.identX, across(plan.identX));
        QCOMPARE(half.alergiaX, across(plan.alergiaX));
        QCOMPARE(half.positionX, across(0));
        QCOMPARE(half.tempoY, plan.tempoY / 2);
        QCOMPARE(half.alergiaY, plan.alergiaY / 2);
        // Sizes stay as planned: each part is drawn at the scale.
        QCOMPARE(half.badgeDiameter, plan.badgeDiameter);
        QCOMPARE(half.identWidth, plan.identWidth);
        // The parts' far edges stay inside the header.
        QVERIFY(half.badgeX + half.badgeDiameter * half.scale <= width);
        QVERIFY(half.badgeY + half.badgeDiameter * half.scale <= half.height + 0.01);
    }

    // A measure is kept per font and text: the same text in bold, or one pixel larger, is a
    // measure of its own, and each reads as a fresh layout does.
    void measuresAreKeptPerFontAndText_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("size");
        QTest::newRow("bold 20") << true << 20;
        QTest::newRow("regular 20") << false << 20;
        QTest::newRow("bold 21") << true << 21;
    }
    void measuresAreKeptPerFontAndText()
    {
        QFETCH(bool, bold);
        QFETCH(int, size);
        const QString text = QStringLiteral("Porção de Bolinho");
        const QString lines = text + QStringLiteral("\nApto 12");
        const QFont font = displayFont(family, bold, size);
        LineMeasures measures;
        // The other two fonts measured first, so a key that left the font out would answer theirs.
        for (const auto& [otherBold, otherSize] : {std::pair {true, 20}, {false, 20}, {true, 21}}) {
            if (otherBold != bold || otherSize != size) {
                (void)measures.advance(displayFont(family, otherBold, otherSize), text);
                (void)measures.height(displayFont(family, otherBold, otherSize), lines);
            }
        }
        QCOMPARE(measures.advance(font, text), measureLineAdvance(font, text));
        QCOMPARE(measures.height(font, lines), measureLinesHeight(font, lines));
        // The three fonts do measure the text differently, or the case could not fail.
        QVERIFY(measureLineAdvance(displayFont(family, true, 20), text)
            != measureLineAdvance(displayFont(family, false, 20), text));
        QVERIFY(measureLineAdvance(displayFont(family, true, 20), text)
            != measureLineAdvance(displayFont(family, true, 21), text));
    }

    // However many texts a long shift brings, the measures stay within their bound and stay right.
    void measuresStayBounded()
    {
        LineMeasures measures;
        const QFont font = displayFont(family, true, 18);
        for (int i = 0; i < LineMeasures::kCapacity + 100; ++i) {
            (void)measures.advance(font, QStringLiteral("Mesa %1").arg(i));
            QVERIFY(measures.size() <= LineMeasures::kCapacity);
        }
        QVERIFY(measures.size() > 0);
        const QString last = QStringLiteral("Mesa %1").arg(LineMeasures::kCapacity + 99);
        QCOMPARE(measures.advance(font, last), measureLineAdvance(font, last));
    }

    // The cards find the run's measures through the module framework, one object for the whole
    // run; outside a run there are none and they measure afresh.
    void theRunHoldsOneSetOfMeasures()
    {
        QCOMPARE(LineMeasures::ofRun(), nullptr);
        {
            Modular run(std::make_unique<AppModule>());
            LineMeasures* measures = LineMeasures::ofRun();
            QVERIFY(measures != nullptr);
            QCOMPARE(LineMeasures::ofRun(), measures);
        }
        QCOMPARE(LineMeasures::ofRun(), nullptr);
    }
};

KDS_TEST_MAIN(TestTextFit)
} // namespace test_text_fit
#include "test_text_fit.moc"

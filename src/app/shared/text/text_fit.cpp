#include "app/shared/text/text_fit.h"

#include "app/shared/text/line_measures.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

constexpr QChar kEllipsis(0x2026);
// A pixel of slack: Text's own layout may round a line a fraction wider than its measure.
constexpr qreal kSlack = 1.0;

// Measures through the run's cache when there is one.
struct Measure {
    LineMeasures* cache = nullptr;
    [[nodiscard]] qreal advance(const QFont& font, const QString& line) const { return lineAdvance(font, line, cache); }
    [[nodiscard]] qreal height(const QFont& font, const QString& lines) const
    {
        return cache ? cache->height(font, lines) : measureLinesHeight(font, lines);
    }
};

QStringList paragraphsOf(const QString& text)
{
    QString unified = text;
    unified.replace(QChar::LineSeparator, QLatin1Char('\n'));
    unified.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return unified.split(QLatin1Char('\n'));
}

// Words are what lies between spaces or tabs; nothing else is a break opportunity.
QStringList wordsOf(const QString& paragraph)
{
    QStringList words;
    QString word;
    for (const QChar c : paragraph) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (!word.isEmpty())
                words.append(std::exchange(word, QString()));
        } else {
            word.append(c);
        }
    }
    if (!word.isEmpty())
        words.append(word);
    return words;
}

// The units that must each fit on a line: words when lines may wrap, whole paragraphs otherwise.
QStringList unitsOf(const QStringList& paragraphs, bool wrap)
{
    if (!wrap)
        return paragraphs;
    QStringList units;
    for (const QString& paragraph : paragraphs)
        units.append(wordsOf(paragraph));
    return units;
}

qreal widestOf(const QStringList& units, const QFont& font, const Measure& measure)
{
    qreal widest = 0;
    for (const QString& unit : units)
        widest = std::max(widest, measure.advance(font, unit));
    return widest;
}

// The largest size in [lowest, highest] at which every unit fits, or 0 when none does.
int largestFittingSize(
    const QStringList& units, const TextStyle& style, qreal width, int lowest, int highest, const Measure& measure)
{
    width -= kSlack;
    const qreal atHighest = widestOf(units, displayFont(style.family, style.bold, highest), measure);
    if (atHighest <= width)
        return highest;
    // Widths grow about in proportion to the size: start from that guess and step down.
    int size = std::min(highest - 1, static_cast<int>(std::floor(highest * width / atHighest)) + 1);
    for (; size >= lowest; --size)
        if (widestOf(units, displayFont(style.family, style.bold, size), measure) <= width)
            return size;
    return 0;
}

QString elided(const QString& unit, const QFont& font, qreal width, const Measure& measure)
{
    width -= kSlack;
    if (measure.advance(font, unit) <= width)
        return unit;
    // Keep as many leading characters as fit with the ellipsis; at least the ellipsis itself.
    int keep = static_cast<int>(unit.size()) - 1;
    while (keep > 0) {
        // Never split a surrogate pair.
        if (unit.at(keep - 1).isHighSurrogate())
            --keep;
        const QString candidate = unit.left(keep) + kEllipsis;
        if (measure.advance(font, candidate) <= width)
            return candidate;
        --keep;
    }
    return QString(kEllipsis);
}

QString wrapped(const QStringList& paragraphs, const QFont& font, qreal width, const Measure& measure)
{
    width -= kSlack;
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        QString line;
        for (const QString& word : wordsOf(paragraph)) {
            if (line.isEmpty()) {
                line = word;
                continue;
            }
            const QString longer = line + QLatin1Char(' ') + word;
            if (measure.advance(font, longer) <= width) {
                line = longer;
            } else {
                lines.append(line);
                line = word;
            }
        }
        lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

int fitFloorSize(int pixelSize)
{
    return std::max(1, static_cast<int>(std::ceil(pixelSize * kFitFloorFactor)));
}

QFont displayFont(const QString& family, bool bold, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(std::max(1, pixelSize));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

qreal lineAdvance(const QFont& font, const QString& line, LineMeasures* measures)
{
    return measures ? measures->advance(font, line) : measureLineAdvance(font, line);
}

qreal widestLine(const QString& text, const TextStyle& style, LineMeasures* measures)
{
    return widestOf(paragraphsOf(text), displayFont(style.family, style.bold, style.pixelSize), {measures});
}

qreal boxWidthFor(qreal lineWidth)
{
    return lineWidth <= 0 ? 0 : std::ceil(lineWidth) + kSlack;
}

FittedText fitText(const QString& text, const TextStyle& style, qreal width, FitOptions options, LineMeasures* measures)
{
    const Measure measure {measures};
    const int configured = std::max(1, style.pixelSize);
    if (width <= 0 || text.isEmpty())
        return {text, configured, false, false};

    const QStringList paragraphs = paragraphsOf(text);
    const QStringList units = unitsOf(paragraphs, options.wrap);
    const int floor = std::min(configured, fitFloorSize(configured));

    FittedText fitted;
    int size = largestFittingSize(units, style, width, floor, configured, measure);
    if (size == 0 && !options.whole) {
        // A number is never cut: when one is too wide at the floor, the text goes on shrinking
        // until the numbers fit, and only words without digits are cut.
        QStringList numbers;
        for (const QString& unit : units)
            if (std::any_of(unit.begin(), unit.end(), [](QChar c) { return c.isDigit(); }))
                numbers.append(unit);
        if (!numbers.isEmpty() && largestFittingSize(numbers, style, width, floor, floor, measure) == 0) {
            const int numbersFit = std::max(1, largestFittingSize(numbers, style, width, 1, floor - 1, measure));
            // Fitted again from the size where every number fits: only words without digits are cut.
            fitted = fitText(text, {style.family, style.bold, numbersFit}, width, {options.wrap, false}, measures);
            fitted.belowFloor = true;
            return fitted;
        }
    }
    if (size == 0 && options.whole && floor > 1) {
        size = largestFittingSize(units, style, width, 1, floor - 1, measure);
        fitted.belowFloor = size > 0;
    }
    if (size == 0) {
        // Nothing fits even at the floor (or, for a whole text, at any size): cut what is too wide.
        // A whole text keeps its characters and stays at the smallest size.
        size = options.whole ? 1 : floor;
        fitted.belowFloor = options.whole && floor > 1;
        if (!options.whole) {
            const QFont font = displayFont(style.family, style.bold, size);
            QStringList cut;
            for (const QString& paragraph : paragraphs) {
                if (!options.wrap) {
                    cut.append(elided(paragraph, font, width, measure));
                    continue;
                }
                QStringList words;
                for (const QString& word : wordsOf(paragraph))
                    words.append(elided(word, font, width, measure));
                cut.append(words.join(QLatin1Char(' ')));
            }
            fitted.elided = true;
            fitted.pixelSize = size;
            fitted.text = options.wrap ? wrapped(cut, font, width, measure) : cut.join(QLatin1Char('\n'));
            return fitted;
        }
    }
    fitted.pixelSize = size;
    const QFont font = displayFont(style.family, style.bold, size);
    fitted.text = options.wrap ? wrapped(paragraphs, font, width, measure) : paragraphs.join(QLatin1Char('\n'));
    return fitted;
}

namespace {

// The last line kept says that more follows: an ellipsis of its own after the last word, so no
// word or number reads as cut; words come off the line's end until the ellipsis fits.
QString endedWithEllipsis(QString line, const QFont& font, qreal width, const Measure& measure)
{
    for (;;) {
        const QString candidate = line.isEmpty() ? QString(kEllipsis) : line + QLatin1Char(' ') + kEllipsis;
        if (measure.advance(font, candidate) <= width - kSlack)
            return candidate;
        const qsizetype space = line.lastIndexOf(QLatin1Char(' '));
        if (space < 0)
            return QString(kEllipsis);
        line.truncate(space);
    }
}

} // namespace

qreal fittedHeight(const FittedText& fitted, const TextStyle& style, LineMeasures* measures)
{
    return Measure {measures}.height(displayFont(style.family, style.bold, fitted.pixelSize), fitted.text);
}

FittedText fitTextInBox(const QString& text, const TextStyle& style, qreal width, qreal maxHeight, FitOptions options,
    LineMeasures* measures)
{
    const Measure measure {measures};
    FittedText fitted = fitText(text, style, width, options, measures);
    if (maxHeight <= 0 || width <= 0 || text.isEmpty() || options.whole)
        return fitted;
    // Text rounds its height up to whole pixels.
    auto tooTall = [&] { return std::ceil(fittedHeight(fitted, style, measures)) > maxHeight; };
    // Smaller letters first, down to the floor: every word that fitted the width still does.
    const int floor = fitFloorSize(std::max(1, style.pixelSize));
    for (int size = fitted.pixelSize - 1; tooTall() && size >= floor && !fitted.elided; --size) {
        const bool belowFloor = fitted.belowFloor;
        fitted = fitText(text, {style.family, style.bold, size}, width, {options.wrap, false}, measures);
        fitted.belowFloor = belowFloor;
    }
    if (!tooTall())
        return fitted;
    // Past the floor the lines that do not fit go, and the last one kept ends in an ellipsis.
    const QFont font = displayFont(style.family, style.bold, fitted.pixelSize);
    QStringList lines = fitted.text.split(QLatin1Char('\n'));
    while (lines.size() > 1 && std::ceil(measure.height(font, lines.join(QLatin1Char('\n')))) > maxHeight)
        lines.removeLast();
    if (lines.size() < fitted.text.count(QLatin1Char('\n')) + 1) {
        lines.last() = endedWithEllipsis(lines.last(), font, width, measure);
        fitted.elided = true;
    }
    fitted.text = lines.join(QLatin1Char('\n'));
    return fitted;
}

FittedText fitInLines(const QString& text, const TextStyle& style, qreal width, int maxLines, LineMeasures* measures)
{
    const Measure measure {measures};
    const int configured = std::max(1, style.pixelSize);
    maxLines = std::max(1, maxLines);
    QStringList paragraphs = paragraphsOf(text);
    if (paragraphs.size() > maxLines) {
        const QStringList rest = paragraphs.mid(maxLines - 1);
        paragraphs = paragraphs.mid(0, maxLines - 1);
        paragraphs.append(rest.join(QLatin1Char(' ')));
    }
    const QString joined = paragraphs.join(QLatin1Char('\n'));
    if (width <= 0 || text.isEmpty())
        return {joined, configured, false, false};
    const int floor = std::min(configured, fitFloorSize(configured));
    // Each paragraph on its line, as large as that allows.
    if (const int size = largestFittingSize(paragraphs, style, width, floor, configured, measure); size > 0)
        return {joined, size, false, false};
    // Lines broken between words, as many as allowed.
    const QStringList words = unitsOf(paragraphs, true);
    for (int size = configured; size >= floor; --size) {
        const QFont font = displayFont(style.family, style.bold, size);
        if (widestOf(words, font, measure) > width - kSlack)
            continue;
        const QString lines = wrapped(paragraphs, font, width, measure);
        if (lines.count(QLatin1Char('\n')) < maxLines)
            return {lines, size, false, false};
    }
    // Past that, at the floor: whole words as far as the lines hold them, and an ellipsis that says
    // more follows. The first paragraph's words up to its last number (the kind of order and its
    // number) always show, smaller than the floor if they must.
    // (The text's own first paragraph: the later ones may have joined it on a single line.)
    const QStringList firstWords = wordsOf(paragraphsOf(text).first());
    qsizetype required = std::min<qsizetype>(1, firstWords.size());
    for (qsizetype i = 0; i < firstWords.size(); ++i)
        if (std::any_of(firstWords[i].begin(), firstWords[i].end(), [](QChar c) { return c.isDigit(); }))
            required = i + 1;
    const QString more = QStringLiteral(" ") + kEllipsis;
    auto attempt = [&](int size) -> std::optional<FittedText> {
        const QFont font = displayFont(style.family, style.bold, size);
        QStringList lines;
        QString line;
        qsizetype placed = 0;
        // Below the floor only the kind of order and its number are worth the smaller letters.
        const qsizetype wanted = size < floor ? required : words.size();
        while (placed < wanted) {
            const QString candidate = line.isEmpty() ? words[placed] : line + QLatin1Char(' ') + words[placed];
            const bool lastLine = lines.size() == maxLines - 1;
            // The last line keeps room for the ellipsis unless this word ends the text.
            const QString probe = lastLine && placed + 1 < words.size() ? candidate + more : candidate;
            if (measure.advance(font, probe) <= width - kSlack) {
                line = candidate;
                ++placed;
            } else if (!lastLine && !line.isEmpty()) {
                lines.append(std::exchange(line, QString()));
            } else {
                break;
            }
        }
        if (placed < required)
            return std::nullopt;
        const bool cut = placed < words.size();
        if (cut)
            line = line.isEmpty() ? QString(kEllipsis) : line + more;
        lines.append(line);
        return FittedText {lines.join(QLatin1Char('\n')), size, cut, size < floor};
    };
    for (int size = floor; size >= 1; --size)
        if (const std::optional<FittedText> fitted = attempt(size))
            return *fitted;
    // A first word wider than the box at any size: cut as any text is.
    FittedText fitted = fitText(joined, {style.family, style.bold, floor}, width, {true, false}, measures);
    QStringList lines = fitted.text.split(QLatin1Char('\n'));
    if (lines.size() > maxLines) {
        lines = lines.mid(0, maxLines);
        lines.last() = endedWithEllipsis(lines.last(), displayFont(style.family, style.bold, fitted.pixelSize), width, measure);
        fitted.elided = true;
        fitted.text = lines.join(QLatin1Char('\n'));
    }
    return fitted;
}

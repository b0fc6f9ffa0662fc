#pragma once

#include <QFont>
#include <QString>

class LineMeasures;

// Fitting of a display text into the width of its box, so that a cook never reads half a word:
// lines break only between words (at spaces, never at a hyphen, a slash or a colon); when the
// widest word does not fit, the whole text shrinks, down to a floor of 60 % of its configured size;
// past the floor a word that still does not fit is cut with an ellipsis. A text that must show
// whole (a time, a count, a quantity) is never cut: it keeps shrinking instead.
//
// Widths are measured as Qt Quick's Text lays plain text out (design metrics), so a fitted text
// drawn by a Text with no wrapping of its own never spills out of its box.

struct TextStyle {
    QString family;
    bool bold = false;
    int pixelSize = 0;
};

struct FitOptions {
    // Lines may break between words; otherwise every paragraph stays on one line.
    bool wrap = true;
    // Never cut with an ellipsis: shrink below the floor instead.
    bool whole = false;
};

struct FittedText {
    // The text with its line breaks made explicit; draw it without wrapping.
    QString text;
    int pixelSize = 0;
    // Some word (or, without wrapping, some line) was cut.
    bool elided = false;
    // Smaller than the floor (only a text that must show whole goes there).
    bool belowFloor = false;
};

inline constexpr double kFitFloorFactor = 0.6;

// The smallest size a text shrinks to before it is cut: 60 % of the configured size, at least 1.
[[nodiscard]] int fitFloorSize(int pixelSize);

[[nodiscard]] QFont displayFont(const QString& family, bool bold, int pixelSize);

// The functions below measure through `measures` when given one (the run's cache), else afresh;
// the results are the same.

// Width of one line of text as a Text item lays it out, trailing spaces included.
[[nodiscard]] qreal lineAdvance(const QFont& font, const QString& line, LineMeasures* measures = nullptr);

// Width of the widest paragraph (lines split at "\n") at the style's size.
[[nodiscard]] qreal widestLine(const QString& text, const TextStyle& style, LineMeasures* measures = nullptr);

// Width of the box that holds a line `lineWidth` wide at its own size: the fitting keeps a pixel
// of slack for Text's rounding, so a box just as wide as the line would shrink it.
[[nodiscard]] qreal boxWidthFor(qreal lineWidth);

// Fits `text` into `width` logical pixels. A width of 0 or less (a box not laid out yet) gives
// the text as it is, at its configured size.
[[nodiscard]] FittedText fitText(const QString& text, const TextStyle& style, qreal width, FitOptions options = {},
    LineMeasures* measures = nullptr);

// fitText, and the fitted lines must also stay within `maxHeight` (0: any height): the text shrinks
// further, down to the floor; past the floor the lines that still do not fit are dropped and the
// last line kept ends in an ellipsis. A whole text is fitted to its width only.
[[nodiscard]] FittedText fitTextInBox(const QString& text, const TextStyle& style, qreal width, qreal maxHeight,
    FitOptions options = {}, LineMeasures* measures = nullptr);

// Fits `text` into at most `maxLines` lines of `width`: paragraphs past the last line join it; the
// text shrinks first (down to the floor) with each paragraph on a line of its own, then lines break
// between words, and past that the lines that do not fit go, the last one kept ending in an
// ellipsis. A number is never cut.
[[nodiscard]] FittedText fitInLines(const QString& text, const TextStyle& style, qreal width, int maxLines,
    LineMeasures* measures = nullptr);

// For the QML elements that fit on first read: stores a changed input and marks the fit stale.
// True when the value changed.
template <typename T>
bool storeInput(T& field, const T& value, bool& stale)
{
    if (field == value)
        return false;
    field = value;
    stale = true;
    return true;
}

// Height of the fitted lines as a Text item lays them out.
[[nodiscard]] qreal fittedHeight(const FittedText& fitted, const TextStyle& style, LineMeasures* measures = nullptr);

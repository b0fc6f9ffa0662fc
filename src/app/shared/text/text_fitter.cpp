/*
 * Fits a text to a width without wrapping and, in the same call, measures the box the unfitted
 * text would take at its configured size.
 */
#include "app/shared/text/text_fitter.h"

#include "app/shared/text/line_measures.h"

#include <cmath>

FittedLine TextFitter::line(const QString& text, const QString& family, int pixelSize, bool bold, qreal width, bool whole)
{
    FittedLine line;
    // Without this check fitText would raise a size of 0 to 1.
    if (text.isEmpty() || pixelSize <= 0)
        return line;
    LineMeasures* measures = LineMeasures::ofRun();
    const TextStyle style{family, bold, pixelSize};
    const FittedText fitted = fitText(text, style, width, FitOptions{false, whole}, measures);
    line.text = fitted.text;
    line.pixelSize = fitted.pixelSize;
    line.elided = fitted.elided;
    line.naturalWidth = boxWidthFor(widestLine(text, style, measures));
    line.naturalHeight = std::ceil(fittedHeight({text, pixelSize, false, false}, style, measures));
    return line;
}

FittedLine TextFitter::natural(const QString& text, const QString& family, int pixelSize, bool bold)
{
    // Width 0 makes fitText return the text uncut at pixelSize, before it looks at `whole`.
    return line(text, family, pixelSize, bold, 0, true);
}

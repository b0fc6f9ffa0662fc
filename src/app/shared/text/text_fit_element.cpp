#include "app/shared/text/text_fit_element.h"

#include "app/shared/text/line_measures.h"

#include <cmath>

TextFit::TextFit(QObject* parent) : FitInputs(parent)
{
    // The text and its style shape the widest line; the box and its limits do not.
    connect(this, &FitInputs::styleChanged, this, &TextFit::naturalWidthChanged);
}

const FittedText& TextFit::fitted() const
{
    if (takeStale())
        _fitted = fitTextInBox(_text, style(), width(), _maxHeight, _options, LineMeasures::ofRun());
    return _fitted;
}

qreal TextFit::naturalWidth() const
{
    return _text.isEmpty() || pixelSize() <= 0 ? 0 : boxWidthFor(widestLine(_text, style(), LineMeasures::ofRun()));
}

qreal TextFit::naturalHeight() const
{
    return _text.isEmpty() || pixelSize() <= 0 ? 0 : std::ceil(fittedHeight({_text, pixelSize(), false, false}, style(), LineMeasures::ofRun()));
}

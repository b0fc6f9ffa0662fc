#include "app/shared/text/text_fit_element.h"

#include "app/shared/text/line_measures.h"

const FittedText& TextFit::fitted() const
{
    if (_dirty) {
        _fitted = fitTextInBox(_text, _style, _width, _maxHeight, _options, LineMeasures::ofRun());
        _dirty = false;
    }
    return _fitted;
}

qreal TextFit::naturalWidth() const
{
    return _text.isEmpty() || _style.pixelSize <= 0 ? 0 : boxWidthFor(widestLine(_text, _style, LineMeasures::ofRun()));
}

#include "app/shared/text/text_fit_element.h"

const FittedText& TextFit::fitted() const
{
    if (_dirty) {
        _fitted = fitText(_text, _style, _width, _options);
        _dirty = false;
    }
    return _fitted;
}

qreal TextFit::naturalWidth() const
{
    return _text.isEmpty() || _style.pixelSize <= 0 ? 0 : widestLine(_text, _style);
}

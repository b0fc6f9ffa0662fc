#pragma once

#include <QtGlobal>

// A colour as 0xAARRGGBB: the same bits, and the same type, as Qt GUI's QRgb, so QColor::fromRgba
// takes it as it is, while the display rules that work colours out need nothing beyond Qt Core.
using Argb = quint32;

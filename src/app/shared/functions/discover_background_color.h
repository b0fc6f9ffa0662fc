#pragma once

#include <QRgb>

// Black or white, whichever reads better on the given background. Alpha is ignored: a card header
// is judged by its red, green and blue alone.
[[nodiscard]] QRgb discoverTextColorByBgColor(QRgb background);

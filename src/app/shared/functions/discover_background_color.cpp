#include "app/shared/functions/discover_background_color.h"

QRgb discoverTextColorByBgColor(QRgb background)
{
    const double luminance = (0.299 * qRed(background) + 0.587 * qGreen(background) + 0.114 * qBlue(background)) / 255.0;
    // Exactly half-bright backgrounds still get white text.
    return luminance > 0.5 ? 0xFF000000u : 0xFFFFFFFFu;
}

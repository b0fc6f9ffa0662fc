/*
 * Weighs red, green and blue into one brightness that decides between black and white text.
 */
#include "app/shared/functions/discover_background_color.h"

Argb discoverTextColorByBgColor(Argb background)
{
    const auto channel = [background](int shift) { return static_cast<double>((background >> shift) & 0xFFu); };
    // The weights sum to 1: grey 0xFF9E9E9E gives 158 / 255, about 0.62, so black.
    const double luminance = (0.299 * channel(16) + 0.587 * channel(8) + 0.114 * channel(0)) / 255.0;
    // Exactly half-bright backgrounds still get white text.
    return luminance > 0.5 ? 0xFF000000u : 0xFFFFFFFFu;
}

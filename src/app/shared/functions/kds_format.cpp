/*
 * Converts between QColor for QML and the packed values of the shared colour functions.
 */
#include "app/shared/functions/kds_format.h"

#include "app/shared/functions/config_color.h"
#include "app/shared/functions/discover_background_color.h"

QColor KdsFormat::textColorFor(const QColor& background)
{
    return QColor::fromRgba(discoverTextColorByBgColor(background.rgba()));
}

QColor KdsFormat::configColor(const QString& text)
{
    // fromRgba keeps the alpha of an eight-digit text; fromRgb would make it opaque.
    return QColor::fromRgba(parseConfigColor(text).value_or(kFallbackConfigColor));
}

QColor KdsFormat::fallbackColor()
{
    return QColor::fromRgba(kFallbackConfigColor);
}

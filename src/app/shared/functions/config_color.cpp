#include "app/shared/functions/config_color.h"

namespace {
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}
} // namespace

std::optional<Argb> parseConfigColor(const QString& text)
{
    // Only the low 32 bits of the number count, so the digits are folded in as they come and the
    // shift drops whatever rises above them (the "FF" prefix too, once there are eight digits).
    quint32 value = 0xFFu;
    for (const QChar c : text) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return std::nullopt;
        value = (value << 4) | static_cast<quint32>(digit);
    }
    return value;
}

Argb configColorOr(const std::optional<QString>& text)
{
    if (!text)
        return kFallbackConfigColor;
    return parseConfigColor(*text).value_or(kFallbackConfigColor);
}

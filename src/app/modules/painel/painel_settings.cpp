/*
 * Reads the board's settings from stored texts and judges the same texts when typed.
 * painelSettingsFrom is lenient: an unreadable field keeps the default PainelSettings gives it.
 * painelSettingsProblem reports the first bad text instead. Both read numbers through wholeNumber
 * with the same limits, so a number that passes the check is also one that loads.
 */
#include "app/modules/painel/painel_settings.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QRegularExpression>

namespace painel {

namespace {
std::optional<int> wholeNumber(const QString& text, int low, int high)
{
    // Six digits at most keep toInt() below within an int; signs, decimals and inner spaces fail
    // to match. " 007 " reads as 7, "+5" as nothing.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,6}$"));
    const QString trimmed = text.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    const int value = trimmed.toInt();
    if (value < low || value > high)
        return std::nullopt;
    return value;
}
} // namespace

PainelSettings painelSettingsFrom(const QString& tempoPronto, const QString& som, const QString& portaWeb,
    const QString& enderecoWeb)
{
    PainelSettings settings;
    if (const auto minutes = wholeNumber(tempoPronto, 1, PainelSettings::kTempoProntoMaxMin))
        settings.tempoPronto = std::chrono::minutes(*minutes);
    // Only a capital "N" silences the chime; an empty text or "n" leaves it on.
    settings.som = som.trimmed() != QLatin1String("N");
    if (const auto port = wholeNumber(portaWeb, 1, 65535))
        settings.portaWeb = static_cast<std::uint16_t>(*port);
    const QHostAddress address(enderecoWeb.trimmed());
    if (!address.isNull())
        settings.enderecoWeb = address.toString();
    return settings;
}

QString painelSettingsProblem(const QString& tempoPronto, const QString& portaWeb, const QString& enderecoWeb)
{
    // Empty means unset and passes. The 120 in the message is literal text, so it has to follow
    // kTempoProntoMaxMin by hand.
    if (!tempoPronto.trimmed().isEmpty() && !wholeNumber(tempoPronto, 1, PainelSettings::kTempoProntoMaxMin))
        return QCoreApplication::translate("PainelSettings", "O tempo em \"Pronto\" precisa ser de 1 a 120 minutos");
    if (!portaWeb.trimmed().isEmpty() && !wholeNumber(portaWeb, 1, 65535))
        return QCoreApplication::translate("PainelSettings", "A porta da página do painel precisa ser um número de 1 a 65535, ou vazia");
    if (!enderecoWeb.trimmed().isEmpty() && QHostAddress(enderecoWeb.trimmed()).isNull())
        return QCoreApplication::translate("PainelSettings", "O endereço da página do painel precisa ser um IP, como 127.0.0.1");
    return {};
}

bool painelMode(const QString& environment, bool option, const QString& stored)
{
    // An unrecognised word decides nothing here and falls through to the option, then to the
    // stored mode.
    const QString value = environment.trimmed().toLower();
    if (value == QLatin1String("1") || value == QLatin1String("sim") || value == QLatin1String("on"))
        return true;
    if (value == QLatin1String("0") || value == QLatin1String("nao") || value == QLatin1String("off"))
        return false;
    if (option)
        return true;
    return stored.trimmed() == QLatin1String("painel");
}

} // namespace painel

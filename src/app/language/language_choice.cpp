/*
 * Reduces free text to one of three language codes and chooses between the environment's and the
 * stored one, with Portuguese as the last resort. clockFormat() takes no code: it reads QLocale's
 * default, so the language must be applied before it is called.
 */
#include "app/language/language_choice.h"

#include <QLocale>

namespace language {

std::optional<QString> languageCode(const QString& text)
{
    const QString lower = text.trimmed().toLower().replace(QLatin1Char('-'), QLatin1Char('_'));
    // The difference in length counts the separator: "en_us" is 3 longer than "en" and passes,
    // "en_" is 1 longer and is refused. The region is then dropped, so "es-MX" gives "es".
    const QString base = lower.section(QLatin1Char('_'), 0, 0);
    // A region after the language is allowed, but nothing else.
    if (lower.size() != base.size() && lower.size() - base.size() < 3)
        return std::nullopt;
    if (base == QLatin1String("pt"))
        return QString::fromLatin1(kPortuguese);
    if (base == QLatin1String("en") || base == QLatin1String("es"))
        return base;
    return std::nullopt;
}

LanguagePick pickLanguage(const QString& environment, const QString& stored)
{
    LanguagePick pick;
    if (!environment.isEmpty()) {
        if (const auto code = languageCode(environment)) {
            pick.code = *code;
            pick.source = QStringLiteral("KDS_LANGUAGE");
            return pick;
        }
        // There is no return here, so the stored choice still gets its turn. With "fr" in the
        // variable and "de" stored, the pick is pt_BR from "padrão" and both problems are joined
        // by "; ".
        pick.problem = QStringLiteral("KDS_LANGUAGE=\"%1\" desconhecido, use pt_BR, en ou es").arg(environment);
    }
    if (!stored.isEmpty()) {
        if (const auto code = languageCode(stored)) {
            pick.code = *code;
            pick.source = QStringLiteral("armazenado");
            return pick;
        }
        const QString problem = QStringLiteral("idioma armazenado \"%1\" desconhecido").arg(stored);
        pick.problem = pick.problem.isEmpty() ? problem : pick.problem + QStringLiteral("; ") + problem;
    }
    pick.code = QString::fromLatin1(kPortuguese);
    pick.source = QStringLiteral("padrão");
    return pick;
}

QString clockFormat(bool withSeconds)
{
    // AP turns h into a 12-hour clock: 15:05 is "3:05 PM" in English and "15:05" otherwise.
    if (QLocale().language() == QLocale::English)
        return withSeconds ? QStringLiteral("h:mm:ss AP") : QStringLiteral("h:mm AP");
    return withSeconds ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm");
}

} // namespace language

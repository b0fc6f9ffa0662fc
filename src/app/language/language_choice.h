#pragma once

#include <QString>

#include <optional>

// The languages the display speaks. Portuguese is the language the texts are written in and the
// one a kitchen gets unless someone chose another; the machine's own locale never picks one, so
// an installed display does not change its language on an upgrade.
namespace language {

inline constexpr const char* kPortuguese = "pt_BR";

// "pt_BR", "en" or "es" for what an installer may type: those names, a bare "pt", a region
// ("en_US", "es-MX") or a different case; nothing for any other text.
[[nodiscard]] std::optional<QString> languageCode(const QString& text);

struct LanguagePick {
    QString code;
    // Where the choice came from, for the console: "KDS_LANGUAGE", "armazenado" or "padrão".
    QString source;
    // A choice that was given but not understood, for the console; empty when all was well.
    QString problem;
};

// The environment variable wins over the stored choice; an unknown value is reported and passed over.
[[nodiscard]] LanguagePick pickLanguage(const QString& environment, const QString& stored);

// The clock as the chosen language writes it (QLocale's default locale): 24 hours in Portuguese
// and Spanish, 12 with AM/PM in English.
[[nodiscard]] QString clockFormat(bool withSeconds);

} // namespace language

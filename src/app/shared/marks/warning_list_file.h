#pragma once

#include "app/shared/marks/warning_terms.h"

#include <QString>

#include <vector>

// The display's own word list, a UTF-8 text file in the user's configuration directory
// ($XDG_CONFIG_HOME/korvel-kds/avisos.txt, else ~/.config/korvel-kds/avisos.txt).
namespace warning_marks {

[[nodiscard]] QString listPath();

struct LoadedTerms final {
    std::vector<Term> terms;
    // True when the terms are the file's; false when the built-in list stands in for it.
    bool fromFile = false;
    // Why the file was passed over (missing, unreadable, not UTF-8, no term in it); empty when read.
    QString fault;
    // The file's lines that gave no term (empty or a single letter).
    QStringList skipped;
};

// The file's terms, or the built-in list for the language when the file cannot be used.
[[nodiscard]] LoadedTerms loadTerms(const QString& path, const QString& languageCode);

// loadTerms, with one console line for a file passed over and one naming the lines skipped.
[[nodiscard]] std::vector<Term> loadTermsReporting(const QString& path, const QString& languageCode);

} // namespace warning_marks

#pragma once

#include "app/language/language_choice.h"

#include <QObject>
#include <QString>
#include <QTranslator>

#include <qcorotask.h>

class ILocalStorage;

// Puts the chosen language on the display: the translation of the display's own texts (the
// server's texts are never translated) and the matching locale for numbers and times. The choice
// from KDS_LANGUAGE wins; otherwise the stored one ("idioma", written by --configure --language).
class DisplayLanguage final : public QObject {
    Q_OBJECT

public:
    explicit DisplayLanguage(QObject* parent = nullptr);
    ~DisplayLanguage() override;

    // Applies `code` ("pt_BR", "en" or "es"); false when its translation could not be loaded (the
    // display then stays in Portuguese). Nothing changes when the code is already in force.
    bool apply(const QString& code);
    [[nodiscard]] QString current() const { return _current; }

    // Applies the variable's choice, or else the stored one once the store has read it. Prints one
    // console line with the outcome. Awaited before the window is built, so every text, those
    // worked out in C++ too, is drawn in the chosen language from the first frame.
    QCoro::Task<> follow(QString environment, ILocalStorage& store);

private:
    void report(const language::LanguagePick& pick);

    QTranslator _translator;
    bool _installed = false;
    QString _current = QString::fromLatin1(language::kPortuguese);
};

/*
 * Puts one language in force at a time, pairing the installed translation with the default locale
 * for numbers and times. follow() settles which code to use and passes it to apply(), and report()
 * then compares the code in force with the one asked for to tell success from a fallback. The
 * single translator object is reused between languages, so apply() takes it out of the application
 * before loading it again.
 */
#include "app/language/display_language.h"

#include "app/shared/console/console.h"
#include "app/shared/localstorage/local_storage_interface.h"
#include "app/shared/localstorage/store_keys.h"

#include <QCoreApplication>
#include <QLocale>

DisplayLanguage::DisplayLanguage(QObject* parent) : QObject(parent)
{
    // Until a choice is read, Portuguese conventions, whatever the machine's locale says.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

DisplayLanguage::~DisplayLanguage()
{
    if (_installed)
        QCoreApplication::removeTranslator(&_translator);
}

bool DisplayLanguage::apply(const QString& code)
{
    if (code == _current)
        return true;
    if (_installed) {
        QCoreApplication::removeTranslator(&_translator);
        _installed = false;
    }
    // Portuguese goes into force before the load, so both failing returns below leave texts,
    // locale and _current in agreement: going from "en" to an "es" that does not load ends in
    // "pt_BR", not "en".
    _current = QString::fromLatin1(language::kPortuguese);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    if (code == _current)
        return true;
    if (!_translator.load(QStringLiteral(":/i18n/korvel-kds_%1.qm").arg(code)))
        return false;
    _installed = QCoreApplication::installTranslator(&_translator);
    if (!_installed)
        return false;
    _current = code;
    QLocale::setDefault(QLocale(code));
    return true;
}

void DisplayLanguage::report(const language::LanguagePick& pick)
{
    if (!pick.problem.isEmpty())
        console::warning(kdsUi, QStringLiteral("Idioma: ") + pick.problem);
    if (_current != pick.code)
        console::warning(kdsUi, QStringLiteral("Idioma: a tradução %1 não carregou; usando pt_BR").arg(pick.code));
    else
        console::info(kdsUi, QStringLiteral("Idioma: %1 (%2)").arg(_current, pick.source));
}

QCoro::Task<> DisplayLanguage::follow(QString environment, ILocalStorage& store)
{
    // The variable is tried alone first, so a valid one never waits for the store.
    const language::LanguagePick fromEnvironment = language::pickLanguage(environment, {});
    if (fromEnvironment.source == QLatin1String("KDS_LANGUAGE")) {
        apply(fromEnvironment.code);
        report(fromEnvironment);
        co_return;
    }
    const QString stored = co_await store.get(QString(store_keys::kIdioma.name));
    const language::LanguagePick pick = language::pickLanguage(environment, stored);
    apply(pick.code);
    report(pick);
}

/*
 * Decides whether this display shows warning marks and which ones a text wears. The environment
 * value is parsed once in the constructor and overrides the stored choice, which arrives later
 * through a coroutine or is replaced by the settings screen. Both of those paths compare the
 * effective state before and after, so listeners hear only real switches. Matching itself is left
 * to the cache built from the term list.
 */
#include "app/shared/marks/warning_marks.h"

#include "app/shared/console/console.h"
#include "app/shared/localstorage/local_storage_interface.h"
#include "app/shared/localstorage/store_keys.h"
#include "app/shared/marks/warning_list_file.h"
#include "framework/modular.h"
#include "framework/module.h"

#include <QLocale>
#include <QPointer>

WarningMarks::WarningMarks(std::vector<warning_marks::Term> terms, ILocalStorage* store, const QString& environment,
    QObject* parent)
    : QObject(parent), _cache(std::move(terms)), _store(store)
{
    bool understood = true;
    _forced = parseEnvironment(environment, &understood);
    if (!understood) {
        console::warning(kdsUi, QStringLiteral("%1=\"%2\" desconhecido, use off ou on; vale a escolha da tela de configurações")
                                    .arg(QLatin1String(kEnvironment), environment));
    }
    // The task begins running here and may finish before the constructor returns, so _forced has
    // to be set first: enabled() reads it.
    if (_store)
        (void)readStored();
}

// Case and outer spaces don't count: " OFF " gives false. An empty value decides nothing yet
// counts as understood, while "yes" decides nothing and clears the flag.
std::optional<bool> WarningMarks::parseEnvironment(const QString& value, bool* understood)
{
    const QString word = value.trimmed().toLower();
    if (understood)
        *understood = true;
    if (word.isEmpty())
        return std::nullopt;
    if (word == QLatin1String("off") || word == QLatin1String("0") || word == QLatin1String("n"))
        return false;
    if (word == QLatin1String("on") || word == QLatin1String("1") || word == QLatin1String("s"))
        return true;
    if (understood)
        *understood = false;
    return std::nullopt;
}

QCoro::Task<> WarningMarks::readStored()
{
    // This object may be destroyed while the read waits, so the pointer is tested before any
    // member is touched.
    QPointer<WarningMarks> self(this);
    ILocalStorage& store = *_store;
    const QString stored = co_await store.get(QString(store_keys::kMarcasAviso.name));
    // A choice made on the screen while the store was still opening is the newer one.
    if (!self || _chosen)
        co_return;
    // With the variable at "on", a stored "N" changes _stored but not enabled(), so no signal goes
    // out.
    const bool was = enabled();
    _stored = stored != QLatin1String("N");
    if (enabled() != was)
        emit enabledChanged();
}

void WarningMarks::setStoredEnabled(bool enabled)
{
    _chosen = true;
    if (enabled == _stored)
        return;
    const bool was = this->enabled();
    _stored = enabled;
    if (_store)
        (void)_store->put(QString(store_keys::kMarcasAviso.name), enabled ? QStringLiteral("S") : QStringLiteral("N"));
    if (this->enabled() != was)
        emit enabledChanged();
}

warning_marks::Hits WarningMarks::hits(const QString& text)
{
    // Returning before the cache leaves its entries intact for when the marks are switched on
    // again.
    if (!enabled())
        return {};
    return _cache.hits(text);
}

WarningMarks* WarningMarks::ofRun()
{
    Modular* run = Modular::current();
    return run ? run->find<WarningMarks>() : nullptr;
}

void bindWarningMarks(Module& module)
{
    module.lazySingleton<WarningMarks>([](Module& from) {
        // The language in force once the display chose it (QLocale's default follows it).
        const QString language = QLocale().name();
        return std::make_unique<WarningMarks>(warning_marks::loadTermsReporting(warning_marks::listPath(), language),
            from.find<ILocalStorage>(), qEnvironmentVariable(WarningMarks::kEnvironment));
    });
}

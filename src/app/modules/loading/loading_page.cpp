#include "app/modules/loading/loading_page.h"

#include "app/shared/localstorage/local_storage_interface.h"
#include "framework/modular.h"
#include "framework/router.h"

#include <QTextStream>

#include <qcoro/qcorotimer.h>

#include <chrono>

LoadingPageState::LoadingPageState(QObject* parent)
    : QObject(parent), _storage(Modular::get<ILocalStorage>())
{
    load();
}

QCoro::Task<> LoadingPageState::load()
{
    QPointer<LoadingPageState> self(this);
    co_await QCoro::sleepFor(std::chrono::milliseconds(kDelayMs));
    if (!self)
        co_return;
    const QString ip = co_await _storage.get(QStringLiteral("ip"));
    if (!self)
        co_return;
    const QString stored = co_await _storage.get(QStringLiteral("conteudoConfiguracao"));
    if (!self)
        co_return;
    Q_UNUSED(stored);
    QTextStream(stdout) << "ip: " << ip << Qt::endl;
    _finished = true;
    emit finishedChanged();
    Modular::current()->router().replace(QStringLiteral("/home/"));
}

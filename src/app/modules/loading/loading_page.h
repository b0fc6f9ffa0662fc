#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

class ILocalStorage;
class AppBloc;

// The loading screen's state: after a one-second pause it reads the stored server address and display
// configuration, publishes the configuration app-wide and hands over to the home route.
class LoadingPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool finished READ finished NOTIFY finishedChanged)

public:
    static constexpr int kDelayMs = 1000;

    explicit LoadingPageState(QObject* parent = nullptr);

    [[nodiscard]] bool finished() const { return _finished; }

signals:
    void finishedChanged();

private:
    QCoro::Task<> load();

    ILocalStorage& _storage;
    AppBloc& _appBloc;
    bool _finished = false;
};

#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

// The settings store: text values by text key. A key that holds nothing reads as "".
class ILocalStorage {
public:
    virtual ~ILocalStorage() = default;

    // The stored value, or "" when the key holds nothing. Waits for the store to open.
    virtual QCoro::Task<QString> get(QString key) = 0;
    // Visible to the next get at once; reaches the disk in the background. Callers need not wait.
    virtual QCoro::Task<> put(QString key, QString value) = 0;
};

#pragma once

#include <QObject>
#include <QTimer>

// Over a day of polls the C library keeps the pages of freed replies and models for itself, so
// the display's resident memory creeps up although nothing leaks. While the display runs, those
// pages go back to the system every few seconds.
class HeapTrim final : public QObject {
    Q_OBJECT

public:
    static constexpr int kIntervalMs = 10000;

    explicit HeapTrim(QObject* parent = nullptr);

private:
    QTimer _timer;
};

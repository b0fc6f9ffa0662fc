#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>

class QJSEngine;

// Over a day of polls the display's resident memory would creep up although nothing leaks: the
// screen's script engine collects its garbage only when its heap has doubled, and the C library
// keeps the pages of freed replies and models for itself. While the display runs, every few seconds
// the engine collects and those pages go back to the system.
class HeapTrim final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kInterval {10000};

    explicit HeapTrim(QJSEngine* engine, QObject* parent = nullptr, std::chrono::milliseconds interval = kInterval);

private:
    void trim();

    QPointer<QJSEngine> _engine;
    QTimer _timer;
};

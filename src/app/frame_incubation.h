#pragma once

#include <QObject>
#include <QQmlIncubationController>
#include <QTimer>

// Makes what QML builds asynchronously (the grid's cards) in short slices with the event loop in
// between: the window's frames come between two slices while the screen moves, and the slices
// follow one another while it is still. With Qt's own controller on the software renderer, a slice
// and a frame together still went past 33 ms while cards slid in (worst 36 ms with 12 orders,
// against 26 ms with these slices).
class FrameIncubation final : public QObject, public QQmlIncubationController {
public:
    // `sliceMs`: the longest a slice may hold a frame back.
    explicit FrameIncubation(int sliceMs = 10, QObject* parent = nullptr);
    ~FrameIncubation() override;

protected:
    void incubatingObjectCountChanged(int count) override;

private:
    void slice();

    int _sliceMs;
    QTimer _next;
};

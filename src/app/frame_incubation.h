#pragma once

#include <QObject>
#include <QQmlIncubationController>
#include <QTimer>

// Makes what QML builds asynchronously (the grid's cards) in short slices with the event loop in
// between: the window's frames come between two slices while the screen moves, and the slices
// follow one another while it is still. Qt's own controller leaves the thread idle between its
// slices, so a screenful of cards took twice as long to fill as the work it holds.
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

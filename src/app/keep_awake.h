#pragma once

#include <QObject>

// Asks the desktop session not to blank the kitchen screen. Without a session bus there is nobody to
// ask, and that is fine.
class KeepAwake final : public QObject {
public:
    explicit KeepAwake(QObject* parent = nullptr) : QObject(parent) {}
    // Requested at every build of the root display; never released.
    void request();
    [[nodiscard]] bool requested() const { return _requested; }

private:
    bool _requested = false;
};

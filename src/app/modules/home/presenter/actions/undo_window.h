#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

// A few seconds to take a bump back. A finish (touch, key, expo) takes its card off at once and
// opens a window here; while it is open the finish waits (held in the action queue, on disk) and
// the bar at the bottom edge offers "Desfazer" for the latest one. Undone, the card comes back and
// nothing is sent; once its time is up, the finish is let go and goes out as any queued action.
// Each finish has its own window; the bar names the latest and counts the others.
class UndoWindow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The orders board keeps the undo window.")
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    // "Pedido Mesa 12 finalizado", in the display's language.
    Q_PROPERTY(QString text READ text NOTIFY changed)
    // Whole seconds left of the latest window, rounded up.
    Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY changed)
    // Windows open besides the latest.
    Q_PROPERTY(int othersWaiting READ othersWaiting NOTIFY changed)

public:
    static constexpr std::chrono::seconds kPadrao {5};
    static constexpr std::chrono::seconds kMaximo {60};
    using TimePoint = std::chrono::steady_clock::time_point;
    using Clock = std::function<TimePoint()>;

    struct Entry {
        // The order as its card shows it (an expo sale's card id), for the selection.
        std::int64_t cardId = 0;
        // The card's identification text.
        QString identificacao;
        // The window is over: the finish goes out.
        std::function<void()> release;
        // Taken back: the card comes back where it was.
        std::function<void()> undo;
        // False once there is nothing left to take back (a poll showed the order finished
        // elsewhere); such a window closes without a word. Unset: always true.
        std::function<bool()> alive;
    };

    explicit UndoWindow(QObject* parent = nullptr);
    ~UndoWindow() override;

    // 0: no window, finishes go out at once (nothing opens here).
    void setWindow(std::chrono::milliseconds window);
    [[nodiscard]] std::chrono::milliseconds window() const { return _window; }
    [[nodiscard]] bool active() const { return _window.count() > 0; }
    // The clock the windows are measured by; the steady clock unless a test sets one.
    void setClock(Clock clock);

    // Opens a window for a finish just taken off the screen.
    void open(Entry entry);
    // "Desfazer" or the undo key: takes the latest finish back; false when no window is open.
    Q_INVOKABLE bool undoLatest();
    // Closes the windows whose time is up (letting their finishes go) and those with nothing
    // left to take back (released too, so they let go of what they kept). Runs on its own while a
    // window is open.
    void check();

    [[nodiscard]] bool shown() const { return !_open.empty(); }
    [[nodiscard]] QString text() const;
    [[nodiscard]] int secondsLeft() const;
    [[nodiscard]] int othersWaiting() const { return _open.empty() ? 0 : static_cast<int>(_open.size()) - 1; }
    [[nodiscard]] std::size_t size() const { return _open.size(); }

    // What a window's seconds read; an environment value (KDS_UNDO_SECONDS) wins over the stored
    // one, and a text that is not a whole number from 0 to kMaximo counts as unset. `problem`, when
    // given, says which text was passed over.
    [[nodiscard]] static std::chrono::seconds secondsFrom(const QString& environment, const QString& stored,
        QString* problem = nullptr);

signals:
    void changed();
    // A finish taken back; its card is on screen again.
    void undone(qint64 cardId);

private:
    struct Open {
        Entry entry;
        TimePoint deadline;
    };
    void schedule();

    std::chrono::milliseconds _window {0};
    Clock _clock;
    std::vector<Open> _open;
    QTimer _tick;
    int _shownSeconds = -1;
};

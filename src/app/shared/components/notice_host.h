#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <deque>

class QJSEngine;
class QQmlEngine;

// The application's message area for floating bars. Bars arrive from anywhere (a save that worked,
// a save that failed) and are shown one after another, each for its own display time; the bar
// itself is drawn once in the root window and follows this object.
class NoticeHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool showing READ showing NOTIFY currentChanged)
    Q_PROPERTY(Kind kind READ kind NOTIFY currentChanged)
    Q_PROPERTY(QString text READ text NOTIFY currentChanged)
    Q_PROPERTY(QColor color READ color NOTIFY currentChanged)
    Q_PROPERTY(int durationMs READ durationMs NOTIFY currentChanged)
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY pendingCountChanged)

public:
    enum class Kind { Success, Error };
    Q_ENUM(Kind)

    struct Notice {
        Kind kind = Kind::Success;
        QString text;
        int durationMs = 0;
        QColor color;
    };

    static constexpr int kSuccessDurationMs = 1000;
    static constexpr int kErrorDurationMs = 3000;
    [[nodiscard]] static QColor successColor() { return QColor(76, 175, 80); }
    [[nodiscard]] static QColor errorColor() { return QColor(255, 82, 82); }
    [[nodiscard]] static Notice successNotice();
    [[nodiscard]] static Notice errorNotice(const QString& message);

    explicit NoticeHost(QObject* parent = nullptr);
    // One host per QML engine; the engine owns it.
    static NoticeHost* create(QQmlEngine* engine, QJSEngine* scriptEngine);
    // The host of the engine that runs `context` (a QML item or an object QML created); nullptr
    // when the object does not belong to an engine.
    [[nodiscard]] static NoticeHost* of(const QObject* context);

    // Queues a bar; it is shown at once when nothing else is on screen.
    void show(Notice notice);
    // Ends the bar on screen before its time and moves on to the next one.
    Q_INVOKABLE void dismiss();

    [[nodiscard]] bool showing() const { return _showing; }
    // The bar on screen; after it has gone, the last one shown (so the bar can fade out as it was).
    [[nodiscard]] Kind kind() const { return _current.kind; }
    [[nodiscard]] QString text() const { return _current.text; }
    [[nodiscard]] QColor color() const { return _current.color; }
    [[nodiscard]] int durationMs() const { return _current.durationMs; }
    [[nodiscard]] int pendingCount() const { return static_cast<int>(_queue.size()); }

signals:
    void currentChanged();
    void pendingCountChanged();
    // Each bar as it comes on screen.
    void shown(NoticeHost::Kind kind, const QString& text);

private:
    void next();

    std::deque<Notice> _queue;
    Notice _current;
    bool _showing = false;
    QTimer _timer;
};

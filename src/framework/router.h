#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <vector>

class Modular;
class QJSEngine;
class QQmlEngine;

// The navigation stack by path. The QML StackView follows the requests this object emits; each page
// tells pageGone() when its item is destroyed, and only then is its module's reference dropped, so
// a page never outlives the objects it reads.
class Router final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString currentPath READ currentPath NOTIFY stackChanged)
    Q_PROPERTY(int depth READ depth NOTIFY stackChanged)

public:
    explicit Router(Modular& modular);
    ~Router() override;

    static Router* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // Shows the page of the path over the current one.
    Q_INVOKABLE bool push(const QString& path);
    // The page of the path takes the current page's place; the replaced one cannot be returned to.
    Q_INVOKABLE bool replace(const QString& path);
    // Removes the top page.
    Q_INVOKABLE bool pop();
    // True when the route of the given path is the top of the stack.
    Q_INVOKABLE bool isTopmost(const QString& path) const;
    // Called by the page host when the page's item is gone.
    Q_INVOKABLE void pageGone(int entryId);

    [[nodiscard]] QString currentPath() const;
    [[nodiscard]] int depth() const { return static_cast<int>(_stack.size()); }

signals:
    void pushRequested(const QUrl& page, const QString& path, int entryId);
    void replaceRequested(const QUrl& page, const QString& path, int entryId);
    void popRequested();
    void stackChanged();

private:
    struct Entry {
        int id = 0;
        QString path;
        QString mount;
    };
    bool open(const QString& path, Entry& entry, QUrl& page);
    void releaseSoon(const QString& mount);

    Modular& _modular;
    std::vector<Entry> _stack;
    std::vector<Entry> _leaving;
    int _nextId = 1;
};

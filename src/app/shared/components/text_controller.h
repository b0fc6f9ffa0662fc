#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Holds the text of one input. The screen that owns the input creates it, writes the first text
// into it and reads the text back from it; the input only attaches to it.
class TextController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    explicit TextController(QObject* parent = nullptr) : QObject(parent) {}
    TextController(QString text, QObject* parent) : QObject(parent), _text(std::move(text)) {}

    [[nodiscard]] QString text() const { return _text; }
    void setText(const QString& text)
    {
        if (text == _text)
            return;
        _text = text;
        emit textChanged();
    }

signals:
    void textChanged();

private:
    QString _text;
};

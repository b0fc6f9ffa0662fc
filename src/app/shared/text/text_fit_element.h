#pragma once

#include "app/shared/text/text_fit.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// fitText for QML: set the text, its style and the box's width; read the fitted text and size.
// Works out the fit when first read after a change, so a burst of input changes costs one fit.
class TextFit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY inputChanged)
    Q_PROPERTY(QString family READ family WRITE setFamily NOTIFY inputChanged)
    Q_PROPERTY(bool bold READ bold WRITE setBold NOTIFY inputChanged)
    // The configured size, text scale applied, in pixels.
    Q_PROPERTY(int pixelSize READ pixelSize WRITE setPixelSize NOTIFY inputChanged)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY inputChanged)
    Q_PROPERTY(bool wrap READ wrap WRITE setWrap NOTIFY inputChanged)
    Q_PROPERTY(bool whole READ whole WRITE setWhole NOTIFY inputChanged)
    // The height the fitted lines may take; 0 for any.
    Q_PROPERTY(qreal maxHeight READ maxHeight WRITE setMaxHeight NOTIFY inputChanged)
    Q_PROPERTY(QString fittedText READ fittedText NOTIFY inputChanged)
    Q_PROPERTY(int fittedSize READ fittedSize NOTIFY inputChanged)
    Q_PROPERTY(bool elided READ elided NOTIFY inputChanged)
    Q_PROPERTY(bool belowFloor READ belowFloor NOTIFY inputChanged)
    // Width of the box that holds the widest line of the text as given, at the configured size.
    // Told apart from the other inputs: a box sized from it must not hear its own width change.
    Q_PROPERTY(qreal naturalWidth READ naturalWidth NOTIFY naturalWidthChanged)

public:
    explicit TextFit(QObject* parent = nullptr) : QObject(parent) {}

    [[nodiscard]] QString text() const { return _text; }
    void setText(const QString& text) { changeNatural(_text, text); }
    [[nodiscard]] QString family() const { return _style.family; }
    void setFamily(const QString& family) { changeNatural(_style.family, family); }
    [[nodiscard]] bool bold() const { return _style.bold; }
    void setBold(bool bold) { changeNatural(_style.bold, bold); }
    [[nodiscard]] int pixelSize() const { return _style.pixelSize; }
    void setPixelSize(int size) { changeNatural(_style.pixelSize, size); }
    [[nodiscard]] qreal width() const { return _width; }
    void setWidth(qreal width) { change(_width, width); }
    [[nodiscard]] bool wrap() const { return _options.wrap; }
    void setWrap(bool wrap) { change(_options.wrap, wrap); }
    [[nodiscard]] bool whole() const { return _options.whole; }
    void setWhole(bool whole) { change(_options.whole, whole); }
    [[nodiscard]] qreal maxHeight() const { return _maxHeight; }
    void setMaxHeight(qreal height) { change(_maxHeight, height); }

    [[nodiscard]] QString fittedText() const { return fitted().text; }
    [[nodiscard]] int fittedSize() const { return fitted().pixelSize; }
    [[nodiscard]] bool elided() const { return fitted().elided; }
    [[nodiscard]] bool belowFloor() const { return fitted().belowFloor; }
    [[nodiscard]] qreal naturalWidth() const;

signals:
    void inputChanged();
    void naturalWidthChanged();

private:
    template <typename T>
    void change(T& field, const T& value)
    {
        if (storeInput(field, value, _dirty))
            emit inputChanged();
    }
    // An input the natural width depends on as well.
    template <typename T>
    void changeNatural(T& field, const T& value)
    {
        if (storeInput(field, value, _dirty)) {
            emit inputChanged();
            emit naturalWidthChanged();
        }
    }
    const FittedText& fitted() const;

    QString _text;
    TextStyle _style;
    qreal _width = 0;
    qreal _maxHeight = 0;
    FitOptions _options;
    mutable bool _dirty = true;
    mutable FittedText _fitted;
};

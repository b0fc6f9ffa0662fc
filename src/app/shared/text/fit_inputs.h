#pragma once

#include "app/shared/text/text_fit.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What every text fit of the display is given from QML: the box's width and the font's family and
// size. A fit is worked out when first read after a change, so a burst of input changes costs one
// fit; each change is said once on inputChanged, and a change of the font on styleChanged too.
class FitInputs : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY inputChanged)
    Q_PROPERTY(QString family READ family WRITE setFamily NOTIFY inputChanged)
    // The configured size, text scale applied, in pixels.
    Q_PROPERTY(int pixelSize READ pixelSize WRITE setPixelSize NOTIFY inputChanged)

public:
    explicit FitInputs(QObject* parent = nullptr) : QObject(parent) {}

    [[nodiscard]] qreal width() const { return _width; }
    void setWidth(qreal width) { change(_width, width); }
    [[nodiscard]] QString family() const { return _family; }
    void setFamily(const QString& family) { changeStyle(_family, family); }
    [[nodiscard]] int pixelSize() const { return _pixelSize; }
    void setPixelSize(int size) { changeStyle(_pixelSize, size); }

signals:
    void inputChanged();
    void styleChanged();

protected:
    template <typename T>
    void change(T& field, const T& value)
    {
        if (storeInput(field, value, _dirty))
            emit inputChanged();
    }
    // An input that shapes the letters, not only the box.
    template <typename T>
    void changeStyle(T& field, const T& value)
    {
        if (storeInput(field, value, _dirty)) {
            emit inputChanged();
            emit styleChanged();
        }
    }
    // True until the fit is worked out again after a change; the fit clears it.
    [[nodiscard]] bool takeStale() const
    {
        const bool stale = _dirty;
        _dirty = false;
        return stale;
    }

private:
    qreal _width = 0;
    QString _family;
    int _pixelSize = 0;
    mutable bool _dirty = true;
};

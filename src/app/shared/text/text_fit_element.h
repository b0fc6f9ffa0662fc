#pragma once

#include "app/shared/text/fit_inputs.h"
#include "app/shared/text/text_fit.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// fitText for QML: set the text, its style and the box's width; read the fitted text and size.
class TextFit : public FitInputs {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY inputChanged)
    Q_PROPERTY(bool bold READ bold WRITE setBold NOTIFY inputChanged)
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
    // Height of the text as given, at the configured size: a box that keeps this room does not
    // change with the size the text shrinks to.
    Q_PROPERTY(qreal naturalHeight READ naturalHeight NOTIFY naturalWidthChanged)

public:
    explicit TextFit(QObject* parent = nullptr);

    [[nodiscard]] QString text() const { return _text; }
    void setText(const QString& text) { changeStyle(_text, text); }
    [[nodiscard]] bool bold() const { return _bold; }
    void setBold(bool bold) { changeStyle(_bold, bold); }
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
    [[nodiscard]] qreal naturalHeight() const;

signals:
    void naturalWidthChanged();

private:
    [[nodiscard]] TextStyle style() const { return TextStyle {family(), _bold, pixelSize()}; }
    const FittedText& fitted() const;

    QString _text;
    bool _bold = false;
    qreal _maxHeight = 0;
    FitOptions _options;
    mutable FittedText _fitted;
};

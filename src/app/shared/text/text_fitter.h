#pragma once

#include "app/shared/text/text_fit.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One line of text fitted to its box, for QML: what a Text draws, and the box it would take at
// its configured size.
struct FittedLine {
    Q_GADGET
    QML_VALUE_TYPE(fittedLine)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(int pixelSize MEMBER pixelSize)
    Q_PROPERTY(bool elided MEMBER elided)
    Q_PROPERTY(qreal naturalWidth MEMBER naturalWidth)
    Q_PROPERTY(qreal naturalHeight MEMBER naturalHeight)

public:
    QString text;
    int pixelSize = 0;
    bool elided = false;
    // The box that holds the text as given, at its configured size.
    qreal naturalWidth = 0;
    qreal naturalHeight = 0;
};

// fitText for a QML binding that needs no object of its own: a text that is one line fitted to a
// width, called again whenever the binding's inputs change.
class TextFitter final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TextFitter(QObject* parent = nullptr) : QObject(parent) {}

    // `text` on one line (each paragraph its own), fitted into `width` at `pixelSize` at most: it
    // shrinks to the floor and is then cut, unless `whole`, which keeps shrinking instead.
    Q_INVOKABLE static FittedLine line(const QString& text, const QString& family, int pixelSize, bool bold, qreal width, bool whole);
    // The text as given at `pixelSize`, fitted to no box: its natural width and height only, for
    // a box sized from them (which must not hear its own width change).
    Q_INVOKABLE static FittedLine natural(const QString& text, const QString& family, int pixelSize, bool bold);
};

#pragma once

#include "app/shared/components/rounded_face.h"
#include "app/shared/text/text_fit.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The button that finishes an order, drawn in one item: a rounded face (the fill, amber while it
// warns, grey while it is disabled, darker while pressed) and, beside its word, a white tick. The
// word is one Text the card places where `textX` says, fitted here to the room beside the tick: on
// a narrow card it shrinks, then loses its end to an ellipsis. A tap inside it says `clicked`; it
// never takes the keys' focus.
class FinishButton : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The word or, while `warning`, what the button warns of.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // Amber, and the warning's text takes the tick's room too.
    Q_PROPERTY(bool warning READ warning WRITE setWarning NOTIFY warningChanged)
    // The fill while it neither warns nor is disabled.
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QString family READ family WRITE setFamily NOTIFY fitChanged)
    // The configured size of the word, text scale applied.
    Q_PROPERTY(int pixelSize READ pixelSize WRITE setPixelSize NOTIFY fitChanged)
    Q_PROPERTY(QString fittedText READ fittedText NOTIFY fitChanged)
    Q_PROPERTY(int fittedSize READ fittedSize NOTIFY fitChanged)
    // Where the word starts, in the button's coordinates (it is centred with the tick).
    Q_PROPERTY(qreal textX READ textX NOTIFY fitChanged)
    // The tick shows beside the word, unless the button warns or is disabled.
    Q_PROPERTY(bool tickShown READ tickShown NOTIFY tickShownChanged)
    Q_PROPERTY(qreal tickSize READ tickSize CONSTANT)
    Q_PROPERTY(bool pressed READ pressed NOTIFY pressedChanged)
    // While the server finishes the order: the button takes no press and shows, instead of its
    // word and tick, the spinner `busyIndicator` makes (a QML file; made only then).
    Q_PROPERTY(bool busy READ busy WRITE setBusy NOTIFY busyChanged)
    Q_PROPERTY(QUrl busyIndicator READ busyIndicator WRITE setBusyIndicator NOTIFY busyChanged)
    // The face's colour now.
    Q_PROPERTY(QColor faceColor READ faceColor NOTIFY faceColorChanged)

public:
    // The face is inset from the top and the bottom; the word and tick sit inside the padding.
    static constexpr qreal kInset = 6;
    static constexpr qreal kPadding = 12;
    static constexpr qreal kSidePadding = 8;
    static constexpr qreal kFaceHeight = 40;
    static constexpr qreal kContentHeight = 32;
    static constexpr qreal kTick = 28;
    static constexpr qreal kTickGap = 10;
    static constexpr qreal kRadius = 4;

    explicit FinishButton(QQuickItem* parent = nullptr);

    [[nodiscard]] QString text() const { return _text; }
    void setText(const QString& text);
    [[nodiscard]] bool warning() const { return _warning; }
    void setWarning(bool warning);
    [[nodiscard]] QColor color() const { return _color; }
    void setColor(const QColor& color);
    [[nodiscard]] QString family() const { return _family; }
    void setFamily(const QString& family);
    [[nodiscard]] int pixelSize() const { return _pixelSize; }
    void setPixelSize(int size);

    [[nodiscard]] QString fittedText() const { return _fitted.text; }
    [[nodiscard]] int fittedSize() const { return _fitted.pixelSize; }
    [[nodiscard]] qreal textX() const;
    [[nodiscard]] bool tickShown() const { return !_warning && isEnabled(); }
    [[nodiscard]] qreal tickSize() const { return kTick; }
    [[nodiscard]] bool pressed() const { return _pressed; }
    [[nodiscard]] bool busy() const { return _busy; }
    void setBusy(bool busy);
    [[nodiscard]] QUrl busyIndicator() const { return _busyIndicator; }
    void setBusyIndicator(const QUrl& url);
    [[nodiscard]] QColor faceColor() const;

signals:
    void textChanged();
    void warningChanged();
    void colorChanged();
    void fitChanged();
    void tickShownChanged();
    void pressedChanged();
    void busyChanged();
    void faceColorChanged();
    void clicked();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    [[nodiscard]] qreal wordRoom() const;
    [[nodiscard]] qreal wordWidth() const;
    void refit();
    void setPressed(bool pressed);
    void showSpinner();
    void placeSpinner();

    QString _text;
    bool _warning = false;
    QColor _color = Qt::darkBlue;
    QString _family;
    int _pixelSize = 14;
    bool _pressed = false;
    bool _busy = false;
    QUrl _busyIndicator;
    QPointer<QQuickItem> _spinner;
    FittedText _fitted;
    qreal _naturalWidth = 0;
    RoundedFace _face {kRadius};
    // The pixel ratio the tick was last drawn at.
    qreal _drawnRatio = 0;
};

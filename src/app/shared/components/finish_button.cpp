/*
 * Draws the button's face and tick as scene graph nodes and turns mouse events into `pressed` and
 * `clicked`. Setters that change the word or its room end in refit(), which measures the word,
 * fits it and sets the implicit sizes; textX() and updatePaintNode() then place word and tick from
 * those stored results. A change of colour or press just repaints. The spinner is a separate child
 * item: showSpinner() makes or drops it and placeSpinner() keeps it centred.
 */
#include "app/shared/components/finish_button.h"

#include "app/shared/text/line_measures.h"

#include <QImage>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGNinePatchNode>

#include <algorithm>
#include <cmath>

namespace {

constexpr FitOptions kOneLine{false, false};

// The tick: two strokes with round ends, through three points of its box.
QImage tickImage(qreal ratio)
{
    const qreal side = FinishButton::kTick;
    // Rounded up to whole device pixels: at a ratio of 1.25 the side of 28 gives 35, at 1.1 it
    // gives 31 for 30.8.
    QImage image(QSize(int(std::ceil(side * ratio)), int(std::ceil(side * ratio))), QImage::Format_ARGB32_Premultiplied);
    // Set before painting, so the painter works in logical units and the points below need no
    // scaling.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(Qt::white, std::max<qreal>(2, side / 8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        QPainterPath path(QPointF(side * 0.18, side * 0.52));
        path.lineTo(side * 0.40, side * 0.74);
        path.lineTo(side * 0.82, side * 0.28);
        painter.drawPath(path);
    }
    // A copy: the engine that drew the image stays with it, and every card's texture kept one.
    return image.copy();
}

} // namespace

FinishButton::FinishButton(QQuickItem* parent) : QQuickItem(parent)
{
    // Without this flag the scene graph would not call updatePaintNode().
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::LeftButton);
    refit();
}

void FinishButton::setText(const QString& text)
{
    if (text == _text)
        return;
    _text = text;
    // Handlers of this signal still read the previous fit; the new `fittedText` and `textX` are
    // announced by fitChanged, from refit().
    emit textChanged();
    refit();
}

void FinishButton::setWarning(bool warning)
{
    if (warning == _warning)
        return;
    _warning = warning;
    emit warningChanged();
    emit tickShownChanged();
    emit faceColorChanged();
    refit();
    update();
}

void FinishButton::setColor(const QColor& color)
{
    if (color == _color)
        return;
    _color = color;
    emit colorChanged();
    emit faceColorChanged();
    update();
}

void FinishButton::setFamily(const QString& family)
{
    if (family == _family)
        return;
    _family = family;
    // The family has no signal of its own: the fitChanged that refit() emits announces it, as it
    // does for the pixel size.
    refit();
}

void FinishButton::setPixelSize(int size)
{
    if (size == _pixelSize)
        return;
    _pixelSize = size;
    refit();
}

void FinishButton::setBusy(bool busy)
{
    if (busy == _busy)
        return;
    _busy = busy;
    emit busyChanged();
    showSpinner();
}

void FinishButton::setBusyIndicator(const QUrl& url)
{
    if (url == _busyIndicator)
        return;
    _busyIndicator = url;
    emit busyChanged();
    showSpinner();
}

void FinishButton::showSpinner()
{
    if (!_busy || _busyIndicator.isEmpty()) {
        if (_spinner) {
            // Gone from the screen now, deleted once the event loop is back.
            _spinner->setVisible(false);
            _spinner->setParentItem(nullptr);
            _spinner->deleteLater();
            _spinner = nullptr;
        }
        return;
    }
    if (_spinner)
        return;
    // An item built outside QML has no context, hence no engine to load the file with.
    QQmlContext* context = qmlContext(this);
    if (!context || !context->engine())
        return;
    QQmlComponent component(context->engine(), _busyIndicator);
    QObject* made = component.create(context);
    auto* spinner = qobject_cast<QQuickItem*>(made);
    if (!spinner) {
        if (component.isError())
            qWarning().noquote() << component.errorString();
        delete made;
        return;
    }
    spinner->setObjectName(QStringLiteral("finalizarBusy"));
    // The QObject parent owns the spinner and deletes it with the button; the parent item is what
    // puts it on the screen.
    spinner->setParent(this);
    spinner->setParentItem(this);
    _spinner = spinner;
    placeSpinner();
}

void FinishButton::placeSpinner()
{
    if (!_spinner)
        return;
    _spinner->setSize(QSizeF(kContentHeight, kContentHeight));
    _spinner->setPosition(QPointF((width() - kContentHeight) / 2, (height() - kContentHeight) / 2));
}

QColor FinishButton::faceColor() const
{
    // Disabled wins over warning, and warning over the set colour; the press darkens either of the
    // last two.
    if (!isEnabled())
        return QColor(0, 0, 0, 0x1F);
    const QColor face = _warning ? QColor(0xFF, 0xB3, 0x00) : _color;
    return _pressed ? face.darker(125) : face;
}

qreal FinishButton::wordRoom() const
{
    // At a width of 200 the word gets 200 - 16 - 38 = 146, or 184 while warning. A button narrower
    // than its padding and tick gives 0, not a negative width.
    return std::max<qreal>(0, width() - 2 * kSidePadding - (_warning ? 0 : kTickGap + kTick));
}

qreal FinishButton::wordWidth() const
{
    return std::min(_naturalWidth, wordRoom());
}

qreal FinishButton::textX() const
{
    // Word, gap and tick are centred as one row: at a width of 200 a word of 80 makes a row of 118
    // and starts at 8 + (184 - 118) / 2 = 41. The tick then starts at 131.
    const qreal row = wordWidth() + (_warning ? 0 : kTickGap + kTick);
    return kSidePadding + (width() - 2 * kSidePadding - row) / 2;
}

void FinishButton::refit()
{
    const TextStyle style{_family, true, _pixelSize};
    LineMeasures* measures = LineMeasures::ofRun();
    // Stored before the fit, because wordWidth() reads it.
    _naturalWidth = _text.isEmpty() || _pixelSize <= 0 ? 0 : boxWidthFor(widestLine(_text, style, measures));
    _fitted = fitText(_text, style, wordWidth(), kOneLine, measures);
    const qreal word = _fitted.pixelSize > 0 ? std::ceil(fittedHeight(_fitted, style, measures)) : 0;
    const qreal row = std::max(word, _warning ? 0 : kTick);
    // Never below 56 (32 + 24), as the face with its insets needs only 52; a word 40 high gives
    // 64. Neither implicit size depends on the current width, so a resize that leads back here
    // settles.
    setImplicitHeight(std::max(kFaceHeight + 2 * kInset, std::max(kContentHeight, row) + 2 * kPadding));
    setImplicitWidth(std::max<qreal>(64, _naturalWidth + (_warning ? 0 : kTickGap + kTick) + 2 * kSidePadding));
    emit fitChanged();
    update();
}

void FinishButton::setPressed(bool pressed)
{
    if (pressed == _pressed)
        return;
    _pressed = pressed;
    emit pressedChanged();
    emit faceColorChanged();
    update();
}

void FinishButton::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    placeSpinner();
    // The word's room depends on the width alone, so a change of height needs only a repaint;
    // refit() asks for its own.
    if (newGeometry.width() != oldGeometry.width())
        refit();
    else if (newGeometry.height() != oldGeometry.height())
        update();
}

void FinishButton::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemEnabledHasChanged) {
        // A button disabled under the finger drops the press, so the release that follows is no
        // tap.
        if (!isEnabled())
            setPressed(false);
        emit tickShownChanged();
        emit faceColorChanged();
        update();
    } else if (change == ItemDevicePixelRatioHasChanged) {
        update();
    }
}

void FinishButton::mousePressEvent(QMouseEvent* event)
{
    setPressed(true);
    event->accept();
}

void FinishButton::mouseMoveEvent(QMouseEvent* event)
{
    // Sliding off lifts the press and sliding back restores it.
    setPressed(contains(event->position()));
    event->accept();
}

void FinishButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Read before setPressed(false) clears it. The click is emitted last, so its handlers find the
    // button already released.
    const bool tapped = _pressed && contains(event->position());
    setPressed(false);
    event->accept();
    if (tapped)
        emit clicked();
}

void FinishButton::mouseUngrabEvent()
{
    // The grab was lost (a list began to scroll, say): the press ends without a click.
    setPressed(false);
}

QSGNode* FinishButton::updatePaintNode(QSGNode* old, UpdatePaintNodeData* /*data*/)
{
    QQuickWindow* shown = window();
    const QRectF face(0, kInset, width(), height() - 2 * kInset);
    if (!shown || face.width() <= 0 || face.height() <= 0) {
        delete old;
        return nullptr;
    }
    const qreal ratio = shown->effectiveDevicePixelRatio();
    QSGNode* root = old;
    QSGNinePatchNode* faceNode = nullptr;
    QSGImageNode* tickNode = nullptr;
    const bool fresh = !root;
    if (fresh) {
        root = new QSGNode;
        faceNode = RoundedFace::create(shown);
        root->appendChildNode(faceNode);
        tickNode = shown->createImageNode();
        tickNode->setOwnsTexture(true);
        root->appendChildNode(tickNode);
        // No real ratio is 0, so a new tick node gets its texture below.
        _drawnRatio = 0;
    } else {
        // The children are told apart by order alone: the face first, the tick last and drawn over
        // it.
        faceNode = static_cast<QSGNinePatchNode*>(root->firstChild());
        tickNode = static_cast<QSGImageNode*>(root->lastChild());
    }
    _face.update(faceNode, shown, face, faceColor(), fresh);

    if (ratio != _drawnRatio) {
        // The tick is drawn again only for a new node or pixel ratio; the node owns its texture
        // and frees the one replaced.
        tickNode->setTexture(shown->createTextureFromImage(tickImage(ratio)));
        _drawnRatio = ratio;
    }
    // Beside the word, centred with it; hidden by drawing it nowhere.
    const QRectF tick = tickShown() ? QRectF(textX() + wordWidth() + kTickGap, (height() - kTick) / 2, kTick, kTick) : QRectF();
    tickNode->setRect(tick);
    tickNode->setSourceRect(QRectF(QPointF(), tickNode->texture()->textureSize()));
    return root;
}

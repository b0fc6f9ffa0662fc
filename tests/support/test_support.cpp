/*
 * Finds Qt Quick items by objectName and reads what a card line shows. A line's marks lie outside
 * its row, in a neighbouring item named lineMarks, so the row and its marks are joined by equal
 * kdsItemId values. linePart goes from the row to a part and lineOf climbs from a part to the row,
 * while lineBusy and lineBackground read a state through the same lookups.
 */
#include "support/test_support.h"

#include <QDir>
#include <QQuickItem>

namespace testsupport {
QString dataPath(const QString& name)
{
    return QDir(qEnvironmentVariable("KDS_TEST_DATA")).filePath(name);
}
QQuickItem* findItem(QQuickItem* root, const QString& objectName)
{
    if (!root)
        return nullptr;
    if (root->objectName() == objectName)
        return root;
    // Depth first in child order: of two items with the same name, the first one reached is
    // returned.
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}

namespace {
QQuickItem* sibling(QQuickItem* tile, const QString& objectName)
{
    QQuickItem* content = tile ? tile->parentItem() : nullptr;
    if (!content)
        return nullptr;
    for (QQuickItem* child : content->childItems()) {
        if (child->objectName() == objectName)
            return child;
    }
    return nullptr;
}
} // namespace

QList<QQuickItem*> lineMarks(QQuickItem* tile)
{
    QList<QQuickItem*> marks;
    QQuickItem* layer = sibling(tile, QStringLiteral("lineMarks"));
    if (!layer)
        return marks;
    // A null tile has already left above, because sibling gives null for it.
    const QVariant id = tile->property("kdsItemId");
    for (QQuickItem* mark : layer->childItems()) {
        if (mark->property("kdsItemId") == id)
            marks << mark;
    }
    return marks;
}

QQuickItem* linePart(QQuickItem* tile, const QString& objectName)
{
    if (!tile)
        return nullptr;
    if (QQuickItem* own = findItem(tile, objectName))
        return own;
    for (QQuickItem* mark : lineMarks(tile)) {
        if (QQuickItem* found = findItem(mark, objectName))
            return found;
    }
    return nullptr;
}

QQuickItem* lineOf(QQuickItem* part)
{
    for (QQuickItem* up = part; up; up = up->parentItem()) {
        if (up->objectName().startsWith(QLatin1String("produtoTile_")))
            return up;
        QQuickItem* layer = up->parentItem();
        if (layer && layer->objectName() == QLatin1String("lineMarks") && layer->parentItem()) {
            const QVariant id = up->property("kdsItemId");
            for (QQuickItem* row : layer->parentItem()->childItems()) {
                if (row->objectName().startsWith(QLatin1String("produtoTile_")) && row->property("kdsItemId") == id)
                    return row;
            }
            return nullptr;
        }
    }
    return nullptr;
}

QColor lineBackground(QQuickItem* tile)
{
    QQuickItem* backdrop = sibling(tile, QStringLiteral("lineBackdrop"));
    if (!backdrop)
        return {};
    QColor color;
    // Both y values are relative to the same parent. A row at 100, 40 high, over a backdrop at 20
    // asks for 100 + 20 - 20 = 100.
    const qreal middle = tile->y() + tile->height() / 2 - backdrop->y();
    QMetaObject::invokeMethod(backdrop, "colorAt", Q_RETURN_ARG(QColor, color), Q_ARG(qreal, middle));
    return color;
}

bool lineBusy(QQuickItem* tile)
{
    QQuickItem* mark = linePart(tile, QStringLiteral("pendingMark"));
    return mark && mark->isVisible();
}
} // namespace testsupport

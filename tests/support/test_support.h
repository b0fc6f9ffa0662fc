#pragma once

#include <QColor>
#include <QList>
#include <QString>

class QQuickItem;

// Shared helpers for the test suite.
namespace testsupport {
// Path of a fixture under tests/data.
QString dataPath(const QString& name);
// Finds a visible-tree descendant by objectName (StackView and Loader children are not always
// QObject children, so this walks the item tree).
QQuickItem* findItem(QQuickItem* root, const QString& objectName);
// A part of a card line (its row, "produtoTile_<id>"): its texts are in the row, what it wears now
// and then (the location's label, the pending and queued marks, its start, its warnings, the
// keyboard's cursor) in the card's marks layer beside the rows. Nullptr when it has none.
QQuickItem* linePart(QQuickItem* tile, const QString& objectName);
// What a card line wears now and then, each mark one item beside the rows.
QList<QQuickItem*> lineMarks(QQuickItem* tile);
// The card line (its row) a part belongs to: its own texts' or one of its marks'; nullptr for none.
QQuickItem* lineOf(QQuickItem* part);
// The background drawn under a card line, at its middle.
QColor lineBackground(QQuickItem* tile);
// The line shows that its change waits for the server (its pending mark).
bool lineBusy(QQuickItem* tile);
} // namespace testsupport

/*
 * Keeps one QML item for each mark the card's rows call for. marksOf() turns the laid rows into a
 * list of marks with places and values, and sync() matches the living items to that list by kind
 * and row key: it deletes, creates or updates them. Setters and the model's `laid` signal lead to
 * sync(), which does nothing until the QML component is complete. anchor() works apart from that,
 * moving the whole layer so that its row positions line up with the rows the view has made.
 */
#include "app/shared/components/line_marks_layer.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <set>

namespace {

// Relative names: componentOf() resolves them against the QML context this layer was created in.
const char* fileOf(LineMarksLayer::Kind kind)
{
    switch (kind) {
    case LineMarksLayer::Kind::Pending: return "PendingMark.qml";
    case LineMarksLayer::Kind::Queued: return "QueuedMark.qml";
    case LineMarksLayer::Kind::Label: return "EstacaoLabel.qml";
    case LineMarksLayer::Kind::Notes: return "LineNotes.qml";
    case LineMarksLayer::Kind::Start: return "StartMark.qml";
    case LineMarksLayer::Kind::Warnings: return "LineWarnings.qml";
    case LineMarksLayer::Kind::Cursor: return "LineCursor.qml";
    }
    return "";
}

const char* nameOf(LineMarksLayer::Kind kind)
{
    switch (kind) {
    case LineMarksLayer::Kind::Pending: return "pendingMark";
    case LineMarksLayer::Kind::Queued: return "queuedMark";
    case LineMarksLayer::Kind::Label: return "produtoEstacao";
    case LineMarksLayer::Kind::Notes: return "produtoNotas";
    case LineMarksLayer::Kind::Start: return "lineStart";
    case LineMarksLayer::Kind::Warnings: return "lineWarnings";
    case LineMarksLayer::Kind::Cursor: return "lineCursor";
    }
    return "";
}

// Texts lie over the bands (a band is drawn under the line's texts).
bool isText(LineMarksLayer::Kind kind)
{
    return kind == LineMarksLayer::Kind::Label || kind == LineMarksLayer::Kind::Notes
        || kind == LineMarksLayer::Kind::Warnings;
}

} // namespace

LineMarksLayer::LineMarksLayer(QQuickItem* parent) : QQuickItem(parent) {}

// Left to QObject, the children would be deleted after the members, and so after `_components`.
// Each pointer is null if its item is already gone, which delete accepts.
LineMarksLayer::~LineMarksLayer()
{
    // The marks go before the components they were made from.
    for (auto& [key, item] : _items)
        delete item.data();
    _items.clear();
}

void LineMarksLayer::setLines(CardLineModel* lines)
{
    if (lines == _lines)
        return;
    disconnect(_laid);
    _lines = lines;
    if (_lines)
        _laid = connect(_lines, &CardLineModel::laid, this, [this] {
            // The layer is moved first, then its marks are brought in line with the same laid
            // rows.
            anchor();
            sync();
        });
    anchor();
    sync();
    emit linesChanged();
}

void LineMarksLayer::setCursor(const QString& cursor)
{
    if (cursor == _cursor)
        return;
    _cursor = cursor;
    sync();
    emit cursorChanged();
}

void LineMarksLayer::setInset(qreal inset)
{
    if (inset == _inset)
        return;
    _inset = inset;
    sync();
    emit insetChanged();
}

void LineMarksLayer::setColumn(qreal column)
{
    if (column == _column)
        return;
    _column = column;
    sync();
    emit columnChanged();
}

void LineMarksLayer::setView(QQuickItem* view)
{
    if (view == _view)
        return;
    for (const QMetaObject::Connection& connection : _viewConnections)
        disconnect(connection);
    _viewConnections.clear();
    _view = view;
    // Connected by signal name, since the view is known here only as a QQuickItem. It must
    // therefore have these signals, as a ListView does, and anchor() must stay declared as a slot.
    if (_view) {
        // Scrolling makes and drops rows; the first one made tells where the rows lie.
        for (const char* signal : {SIGNAL(contentYChanged()), SIGNAL(originYChanged()), SIGNAL(countChanged()),
                 SIGNAL(contentHeightChanged())})
            _viewConnections.push_back(connect(_view, signal, this, SLOT(anchor())));
    }
    anchor();
    emit viewChanged();
}

void LineMarksLayer::anchor()
{
    if (!_view || !_lines)
        return;
    // The first row the view has made keeps its place when the view lays its rows again: those
    // after it follow it, so it is the one that tells where the laid rows start.
    const auto& rows = _lines->rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QQuickItem* made = nullptr;
        // Gives null for a row the view has not made, so the loop goes on to the first that
        // exists. Row numbers in the view and in the model must agree.
        QMetaObject::invokeMethod(_view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, made), Q_ARG(int, static_cast<int>(i)));
        if (made) {
            // The view moves it when it lays its rows again (a row above it grew, say).
            if (made != _anchor) {
                disconnect(_anchorMoves);
                _anchor = made;
                _anchorMoves = connect(made, &QQuickItem::yChanged, this, &LineMarksLayer::anchor);
            }
            // A row made at y 340 and laid at 300 puts the layer at 40. The row's y is used
            // unconverted, so the layer must share the rows' parent coordinates. With no row made,
            // the layer stays where it was.
            setY(made->y() - rows[i].rowTop);
            return;
        }
    }
}

void LineMarksLayer::componentComplete()
{
    QQuickItem::componentComplete();
    // The setters called while QML was still filling in properties made no marks; they are made
    // here, from the final values.
    sync();
}

void LineMarksLayer::geometryChange(const QRectF& next, const QRectF& old)
{
    QQuickItem::geometryChange(next, old);
    if (next.width() != old.width())
        sync();
}

// Places are in the layer's coordinates. A width or height of 0 tells sync() to leave that
// dimension to the mark's own item.
std::vector<LineMarksLayer::Mark> LineMarksLayer::marksOf(const std::vector<CardLineModel::Row>& rows, qreal width,
    qreal inset, qreal column, const QString& cursor)
{
    std::vector<Mark> marks;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CardLineModel::Row& row = rows[i];
        // A row without an id is known by its position, the third as "#2". Rows sharing an id
        // would share one item for each kind of mark.
        const QString key = row.kdsItemId.isEmpty() ? QStringLiteral("#%1").arg(i) : row.kdsItemId;
        // Under the band that parts it from the line before.
        const QRectF body(0, row.rowTop + row.gap, width, std::max<qreal>(0, row.rowHeight - row.gap));
        // Busy hides queued: a row wears one of the two at most.
        if (row.busy)
            marks.push_back({Kind::Pending, key, body, {}});
        else if (row.queued)
            marks.push_back({Kind::Queued, key, body, {}});
        if (!row.estacao.isEmpty()) {
            marks.push_back({Kind::Label, key, QRectF(inset, row.rowTop + row.gap + row.top, 0, 0),
                {{QStringLiteral("text"), row.estacao}, {QStringLiteral("size"), row.estacaoSize > 0 ? row.estacaoSize : 11},
                    {QStringLiteral("semResposta"), row.estacaoSemResposta}}});
        }
        if (row.temNotas) {
            // From the text column to the right inset: a width of 300, an inset of 8 and a column
            // at 60 leave 232.
            marks.push_back({Kind::Notes, key,
                QRectF(column, row.rowTop + row.notasY, std::max<qreal>(0, width - inset - column), 0),
                {{QStringLiteral("text"), row.notas}, {QStringLiteral("sourceText"), row.notasSource},
                    {QStringLiteral("elided"), row.notasElided}, {QStringLiteral("size"), row.notasSize},
                    {QStringLiteral("underline"), row.underline}, {QStringLiteral("strikeOut"), row.strikeOut},
                    {QStringLiteral("held"), row.start.held}}});
        }
        if (!row.start.text.isEmpty()) {
            // The mark's item starts below the gap while `startY` counts from the row's top, so
            // the gap is taken off: 30 with a gap of 8 becomes 22.
            marks.push_back({Kind::Start, key, body,
                {{QStringLiteral("text"), row.start.text}, {QStringLiteral("held"), row.start.held},
                    {QStringLiteral("pixelSize"), row.notasSize}, {QStringLiteral("inset"), inset},
                    {QStringLiteral("markY"), row.startY - row.gap}}});
        }
        if (row.marcasHeight > 0) {
            marks.push_back({Kind::Warnings, key,
                QRectF(inset, row.rowTop + row.marcasY, std::max<qreal>(0, width - 2 * inset), row.marcasHeight),
                {{QStringLiteral("alergia"), row.marcaAlergia}, {QStringLiteral("semText"), row.marcaSem},
                    {QStringLiteral("size"), row.marcaSize}}});
        }
        // Only rows with an id can match, as an empty cursor marks nothing. The frame lies one
        // unit inside the row's body on each side.
        if (!cursor.isEmpty() && row.kdsItemId == cursor)
            marks.push_back({Kind::Cursor, key, body.adjusted(1, 1, -1, -1), {}});
    }
    return marks;
}

QQmlComponent* LineMarksLayer::componentOf(Kind kind)
{
    // Each file is loaded at its first use and kept, even when it fails, so its error is logged
    // once. The map owns the component; callers must not delete it.
    auto found = _components.find(kind);
    if (found != _components.end())
        return found->second.get();
    QQmlContext* context = qmlContext(this);
    if (!context)
        return nullptr;
    auto component = std::make_unique<QQmlComponent>(context->engine(),
        context->resolvedUrl(QUrl(QString::fromLatin1(fileOf(kind)))), QQmlComponent::PreferSynchronous);
    if (component->isError())
        qWarning().noquote() << component->errorString();
    return _components.emplace(kind, std::move(component)).first->second.get();
}

void LineMarksLayer::sync()
{
    if (!isComponentComplete())
        return;
    const std::vector<Mark> marks = _lines ? marksOf(_lines->rows(), width(), _inset, _column, _cursor) : std::vector<Mark>();
    // The kinds and keys wanted now; an item outside this set has lost its row or its reason to
    // show.
    std::set<std::pair<Kind, QString>> worn;
    for (const Mark& mark : marks)
        worn.insert({mark.kind, mark.key});
    for (auto it = _items.begin(); it != _items.end();) {
        // Entries whose item was destroyed elsewhere, or never made, go too.
        if (worn.count(it->first) == 0 || !it->second) {
            delete it->second.data();
            it = _items.erase(it);
        } else {
            ++it;
        }
    }
    for (const Mark& mark : marks) {
        // Adds an empty entry for a new mark. If no item can be made it stays empty, and the next
        // sync() drops it and tries again.
        QPointer<QQuickItem>& item = _items[{mark.kind, mark.key}];
        if (!item) {
            QQmlComponent* component = componentOf(mark.kind);
            if (!component || !component->isReady())
                continue;
            // Handed over at creation, so the item's bindings start from the real values and
            // required properties are met.
            QVariantMap initial = mark.values;
            initial.insert(QStringLiteral("objectName"), QString::fromLatin1(nameOf(mark.kind)));
            QObject* made = component->createWithInitialProperties(initial, qmlContext(this));
            item = qobject_cast<QQuickItem*>(made);
            if (!item) {
                delete made;
                continue;
            }
            // Ownership stays on the C++ side, and the parent item makes the mark move with the
            // layer.
            item->setParent(this);
            item->setParentItem(this);
            if (isText(mark.kind))
                item->setZ(1);
            // Which line it marks, for whoever looks for a line's parts.
            item->setProperty("kdsItemId", mark.key);
        } else {
            // A kept item is updated in place, so its own state, such as a running animation,
            // lives on.
            for (auto value = mark.values.begin(); value != mark.values.end(); ++value)
                item->setProperty(value.key().toUtf8().constData(), value.value());
        }
        // New and kept items alike are placed here, since a row may have moved without any of its
        // values changing.
        item->setPosition(mark.place.topLeft());
        if (mark.place.height() > 0)
            item->setSize(mark.place.size());
        else if (mark.place.width() > 0)
            item->setWidth(mark.place.width());
    }
}

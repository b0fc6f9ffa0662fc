#pragma once

#include "app/shared/components/card_line_model.h"

#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class QQmlComponent;

// What a card's lines have or wear now and then, for the whole card: a line's notes, in expo the
// label of the printing location whose lines start at a row, the amber pulse of a change waiting for the server, the
// blue band of one waiting in the queue, the start of a line fired by preparation time, a line's
// warnings, and the keyboard's line cursor. Each mark is one item, made only for a row that
// wears it and placed at the row's place as the card's state laid it, so a row itself is only
// its texts. Lies under the rows' texts (the bands are drawn under them).
class LineMarksLayer : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CardLineModel* lines READ lines WRITE setLines NOTIFY linesChanged)
    // The kdsItemId of the line the keyboard's cursor marks ("" for none).
    Q_PROPERTY(QString cursor READ cursor WRITE setCursor NOTIFY cursorChanged)
    // Where the lines' texts start.
    Q_PROPERTY(qreal inset READ inset WRITE setInset NOTIFY insetChanged)
    // Where the lines' descriptions (and their notes) start.
    Q_PROPERTY(qreal column READ column WRITE setColumn NOTIFY columnChanged)
    // The list whose rows it marks. The layer lies in the list's content where the rows lie: a
    // row the list has made sits as far from its laid top as its first row would (the list
    // guesses where rows it has not made would be, so its origin is no measure).
    Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY viewChanged)

public:
    explicit LineMarksLayer(QQuickItem* parent = nullptr);
    ~LineMarksLayer() override;
    LineMarksLayer(const LineMarksLayer&) = delete;
    LineMarksLayer& operator=(const LineMarksLayer&) = delete;

    [[nodiscard]] CardLineModel* lines() const { return _lines; }
    void setLines(CardLineModel* lines);
    [[nodiscard]] QString cursor() const { return _cursor; }
    void setCursor(const QString& cursor);
    [[nodiscard]] qreal inset() const { return _inset; }
    void setInset(qreal inset);
    [[nodiscard]] qreal column() const { return _column; }
    void setColumn(qreal column);
    [[nodiscard]] QQuickItem* view() const { return _view; }
    void setView(QQuickItem* view);

    enum class Kind { Pending, Queued, Label, Notes, Start, Warnings, Cursor };

    // One mark a row wears: its kind, the row's kdsItemId (or its position, for a row without
    // one), its place in the layer and what it shows.
    struct Mark {
        Kind kind = Kind::Pending;
        QString key;
        QRectF place;
        QVariantMap values;
    };
    [[nodiscard]] static std::vector<Mark> marksOf(const std::vector<CardLineModel::Row>& rows, qreal width,
        qreal inset, qreal column, const QString& cursor);

signals:
    void linesChanged();
    void cursorChanged();
    void insetChanged();
    void columnChanged();
    void viewChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& next, const QRectF& old) override;

private:
    // Brings the marks' items in line with what the rows wear now.
    void sync();
    [[nodiscard]] QQmlComponent* componentOf(Kind kind);

private slots:
    // Lies where the view lays its rows.
    void anchor();

private:

    QPointer<CardLineModel> _lines;
    QMetaObject::Connection _laid;
    QString _cursor;
    qreal _inset = 0;
    qreal _column = 0;
    QPointer<QQuickItem> _view;
    std::vector<QMetaObject::Connection> _viewConnections;
    // The first row the view has made, whose place tells where the rows lie.
    QPointer<QQuickItem> _anchor;
    QMetaObject::Connection _anchorMoves;
    std::map<std::pair<Kind, QString>, QPointer<QQuickItem>> _items;
    std::map<Kind, std::unique_ptr<QQmlComponent>> _components;
};

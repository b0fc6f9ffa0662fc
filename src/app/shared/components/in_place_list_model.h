#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

// One role of a list model whose rows are values of type Row: its id and QML name, what it reads
// from a row, and whether two rows differ in it. A role without `differs` follows the row's
// position only and is never reported by an update.
template <class Row>
struct ListRole final {
    int id = 0;
    QByteArray name;
    std::function<QVariant(const Row&)> value;
    std::function<bool(const Row&, const Row&)> differs;
};

// The role that shows one field of the row as it is.
template <class Row, class Field>
[[nodiscard]] ListRole<Row> fieldRole(int id, const char* name, Field Row::*field)
{
    return ListRole<Row> {id, name, [field](const Row& row) { return QVariant::fromValue(row.*field); },
        [field](const Row& a, const Row& b) { return !(a.*field == b.*field); }};
}

// A list model updated in place, never reset: rows are brought in line with a new list position
// by position. A row that differs (operator==) reports only the roles that differ, and the list
// grows or shrinks at its end. So a delegate keeps its state (a busy tile, a card's animation,
// a scroll position) while what it draws changes.
class InPlaceListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] virtual int count() const = 0;
    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const final
    {
        return parent.isValid() ? 0 : count();
    }

signals:
    void countChanged();

protected:
    template <class Row>
    [[nodiscard]] static QHash<int, QByteArray> namesOf(const std::vector<ListRole<Row>>& roles)
    {
        QHash<int, QByteArray> names;
        for (const ListRole<Row>& role : roles)
            names.insert(role.id, role.name);
        return names;
    }

    // The value of `role` for the row at `index`; nothing for an index or role this model lacks.
    template <class Row>
    [[nodiscard]] QVariant valueOf(const std::vector<Row>& rows, const std::vector<ListRole<Row>>& roles,
        const QModelIndex& index, int role) const
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        for (const ListRole<Row>& column : roles) {
            if (column.id == role)
                return column.value(rows[static_cast<std::size_t>(index.row())]);
        }
        return {};
    }

    // Brings `rows` in line with `next`: rows past the new end go first, rows kept report what
    // changed in them, new rows are added at the end.
    template <class Row>
    void updateRows(std::vector<Row>& rows, std::vector<Row> next, const std::vector<ListRole<Row>>& roles)
    {
        const int before = static_cast<int>(rows.size());
        const int after = static_cast<int>(next.size());

        if (after < before) {
            beginRemoveRows({}, after, before - 1);
            rows.resize(static_cast<std::size_t>(after));
            endRemoveRows();
        }
        for (int row = 0; row < std::min(before, after); ++row) {
            Row& current = rows[static_cast<std::size_t>(row)];
            Row& incoming = next[static_cast<std::size_t>(row)];
            if (current == incoming)
                continue;
            QList<int> changed;
            for (const ListRole<Row>& role : roles) {
                if (role.differs && role.differs(current, incoming))
                    changed << role.id;
            }
            current = std::move(incoming);
            if (!changed.isEmpty())
                emit dataChanged(index(row), index(row), changed);
        }
        if (after > before) {
            beginInsertRows({}, before, after - 1);
            rows.insert(rows.end(), std::make_move_iterator(next.begin() + before), std::make_move_iterator(next.end()));
            endInsertRows();
        }
        if (after != before)
            emit countChanged();
    }
};

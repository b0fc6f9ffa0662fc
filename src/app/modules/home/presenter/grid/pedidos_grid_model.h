#pragma once

#include "app/modules/home/domain/entities/pedidos.h"
#include "app/modules/configuracoes/domain/entities/display_defaults.h"
#include "app/modules/home/presenter/home_rules.h"
#include "app/shared/components/in_place_list_model.h"

#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

// The cells of the order grid, by position. A poll never resets it: a row whose cell kind stays
// the same only reports the roles that changed (so its card keeps its state even when another
// order moves into it), a row whose kind changes reports its kind (the delegate then makes a fresh
// card), and rows are added or taken away at the end only.
class PedidosGridModel : public InPlaceListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The home page's state owns the grid.")
    Q_PROPERTY(int columns READ columns NOTIFY columnsChanged)

public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        PedidoRole,
        EntryDelayRole,
        LateArrivalRole,
    };
    Q_ENUM(Role)

    // Mirrors home_rules::CellKind for the delegates.
    enum Kind {
        Entry = static_cast<int>(home_rules::CellKind::Entry),
        Plain = static_cast<int>(home_rules::CellKind::Plain),
        Exit = static_cast<int>(home_rules::CellKind::Exit),
    };
    Q_ENUM(Kind)

    struct Cell {
        home_rules::CellKind kind = home_rules::CellKind::Entry;
        // What the card draws.
        Pedidos pedido;
        // Whole minutes the order took to reach the display when that was late; 0 otherwise.
        int lateArrivalMinutes = 0;
        // The shared copy of `pedido` last handed to the cell's card, handed again while it still
        // reads the same; never part of what the cell is.
        mutable std::shared_ptr<const Pedidos> handed {};

        friend bool operator==(const Cell& a, const Cell& b)
        {
            return a.kind == b.kind && a.pedido == b.pedido && a.lateArrivalMinutes == b.lateArrivalMinutes;
        }
    };

    explicit PedidosGridModel(QObject* parent = nullptr);

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int count() const override { return static_cast<int>(_cells.size()); }
    [[nodiscard]] int columns() const { return _columns; }

    // Brings the rows in line with the cells of a new outcome, position by position.
    void update(std::vector<Cell> cells);
    // The entry delays follow the column count.
    void setColumns(int columns);

    [[nodiscard]] const Cell& cell(int row) const { return _cells.at(static_cast<std::size_t>(row)); }

signals:
    void columnsChanged();

private:
    std::vector<Cell> _cells;
    int _columns = static_cast<int>(display_defaults::kQtdColunasPanelPedidos);
};

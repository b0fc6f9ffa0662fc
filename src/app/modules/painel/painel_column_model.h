#pragma once

#include "app/modules/painel/painel_senhas.h"
#include "app/shared/components/in_place_list_model.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

// One column of the order-ready board as cells, newest first: as many numbers as fit whole, and
// when more wait than fit, the last cell is a "+N" marker for the rest. Updated in place.
//
// Roles: "texto" (the number, or "+N" on the marker), "destaque" (just turned ready),
// "marcador" (the "+N" cell).
class PainelColumnModel : public InPlaceListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the board's page")
    Q_PROPERTY(int total READ total NOTIFY countChanged)

public:
    enum Role { TextoRole = Qt::UserRole + 1, DestaqueRole, MarcadorRole };

    struct Cell {
        QString texto;
        bool destaque = false;
        bool marcador = false;
        friend bool operator==(const Cell&, const Cell&) = default;
    };

    explicit PainelColumnModel(QObject* parent = nullptr);

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const override { return static_cast<int>(_cells.size()); }
    // Numbers in the column, those under the marker too.
    [[nodiscard]] int total() const { return static_cast<int>(_senhas.size()); }

    void update(std::vector<painel::Senha> senhas);
    // Cells that fit the column whole (at least one).
    void setCapacity(int capacity);
    [[nodiscard]] const std::vector<Cell>& cells() const { return _cells; }

    // The cells for `senhas` in a column of `capacity` cells.
    [[nodiscard]] static std::vector<Cell> cellsFor(const std::vector<painel::Senha>& senhas, int capacity);

private:
    void refresh();

    std::vector<painel::Senha> _senhas;
    std::vector<Cell> _cells;
    int _capacity = 1;
    std::vector<ListRole<Cell>> _roles;
};

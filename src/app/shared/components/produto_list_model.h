#pragma once

#include "app/modules/home/domain/entities/produto.h"
#include "app/shared/components/in_place_list_model.h"

#include <QtQml/qqmlregistration.h>

#include <vector>

// The product lines of a card, or the further lines of a product line, for a QML list. Updated in
// place at every build (changed rows get dataChanged, the list grows or shrinks at its end), so a
// line keeps its tile, and a tile its busy state, while the order is redrawn.
//
// Roles: "produto" (the Produto, for ProdutoTile), "tileIndex" (the line's position in the card,
// which picks its background).
class ProdutoListModel : public InPlaceListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the order card and the product tile")

public:
    enum Role { ProdutoRole = Qt::UserRole + 1, TileIndexRole };

    struct Linha {
        int tileIndex = 0;
        Produto produto;

        friend bool operator==(const Linha&, const Linha&) = default;
    };

    explicit ProdutoListModel(QObject* parent = nullptr) : InPlaceListModel(parent) {}

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int count() const override { return static_cast<int>(_linhas.size()); }
    void update(std::vector<Linha> linhas);

private:
    std::vector<Linha> _linhas;
};

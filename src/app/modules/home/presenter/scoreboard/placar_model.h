#pragma once

#include "app/modules/home/presenter/scoreboard/placar_rows.h"
#include "app/shared/components/in_place_list_model.h"

#include <QtQml/qqmlregistration.h>

#include <vector>

// The scoreboard rows, in the server's order. Updated in place at every poll (changed rows get
// dataChanged, the list grows or shrinks at its end) so the column keeps its scroll position.
//
// Roles: "descricao" (text), "observacao" (notes text, empty when none), "temObservacao" (bool),
// "qtd" (quantity text), "alergia" and "sem" (the line's warnings, empty when none).
class PlacarModel : public InPlaceListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the scoreboard column")

public:
    enum Role { DescricaoRole = Qt::UserRole + 1, ObservacaoRole, TemObservacaoRole, QtdRole, AlergiaRole, SemRole };

    explicit PlacarModel(QObject* parent = nullptr) : InPlaceListModel(parent) {}

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int count() const override { return static_cast<int>(_linhas.size()); }
    void update(std::vector<PlacarLinha> linhas);

private:
    std::vector<PlacarLinha> _linhas;
};

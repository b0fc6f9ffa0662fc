/*
 * Serves product lines to QML through one role table. Reading, naming and updating all use that
 * table, so a role added there reaches all three.
 */
#include "app/shared/components/produto_list_model.h"

namespace {

const std::vector<ListRole<ProdutoListModel::Linha>>& linhaRoles()
{
    using Linha = ProdutoListModel::Linha;
    // Built on the first call and shared by all models afterwards, so the returned reference stays
    // valid.
    static const std::vector<ListRole<Linha>> roles {
        fieldRole(ProdutoListModel::ProdutoRole, "produto", &Linha::produto),
        fieldRole(ProdutoListModel::TileIndexRole, "tileIndex", &Linha::tileIndex),
    };
    return roles;
}

} // namespace

QVariant ProdutoListModel::data(const QModelIndex& index, int role) const
{
    return valueOf(_linhas, linhaRoles(), index, role);
}

QHash<int, QByteArray> ProdutoListModel::roleNames() const
{
    return namesOf(linhaRoles());
}

void ProdutoListModel::update(std::vector<Linha> linhas)
{
    updateRows(_linhas, std::move(linhas), linhaRoles());
}

#include "app/shared/components/produto_list_model.h"

int ProdutoListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ProdutoListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Linha& linha = _linhas[static_cast<std::size_t>(index.row())].linha;
    switch (role) {
    case ProdutoRole:
        return QVariant::fromValue(linha.produto);
    case TileIndexRole:
        return linha.tileIndex;
    default:
        return {};
    }
}

QHash<int, QByteArray> ProdutoListModel::roleNames() const
{
    return {{ProdutoRole, "produto"}, {TileIndexRole, "tileIndex"}};
}

void ProdutoListModel::update(std::vector<Linha> linhas)
{
    const int before = count();
    const int after = static_cast<int>(linhas.size());
    const int kept = std::min(before, after);

    if (after < before) {
        beginRemoveRows({}, after, before - 1);
        _linhas.resize(static_cast<std::size_t>(after));
        endRemoveRows();
    }
    for (int row = 0; row < kept; ++row) {
        Row& current = _linhas[static_cast<std::size_t>(row)];
        Linha& next = linhas[static_cast<std::size_t>(row)];
        QByteArray fingerprint = QByteArray::fromStdString(next.produto.toJson().dump());
        QList<int> roles;
        if (fingerprint != current.fingerprint)
            roles << ProdutoRole;
        if (next.tileIndex != current.linha.tileIndex)
            roles << TileIndexRole;
        if (roles.isEmpty())
            continue;
        current = Row {std::move(next), std::move(fingerprint)};
        emit dataChanged(index(row), index(row), roles);
    }
    if (after > before) {
        beginInsertRows({}, before, after - 1);
        for (int row = before; row < after; ++row) {
            Linha& linha = linhas[static_cast<std::size_t>(row)];
            QByteArray fingerprint = QByteArray::fromStdString(linha.produto.toJson().dump());
            _linhas.push_back(Row {std::move(linha), std::move(fingerprint)});
        }
        endInsertRows();
    }
    if (after != before)
        emit countChanged();
}

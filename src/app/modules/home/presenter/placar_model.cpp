/*
 * Serves scoreboard rows to a Qt view as a flat list and brings them in line with a newer list
 * without a model reset. Rows are matched by position: update() cuts the surplus from the end,
 * rewrites the rows both lists have, then appends the rest. Each change of size is announced to Qt
 * around the edit itself, and countChanged follows once the rows are settled.
 */
#include "app/modules/home/presenter/placar_model.h"

int PlacarModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant PlacarModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PlacarLinha& linha = _linhas[static_cast<std::size_t>(index.row())];
    switch (role) {
    case DescricaoRole:
        return linha.descricao;
    case ObservacaoRole:
        return linha.observacao.value_or(QString());
    case TemObservacaoRole:
        return linha.observacao.has_value();
    case QtdRole:
        return linha.qtd;
    default:
        return {};
    }
}

QHash<int, QByteArray> PlacarModel::roleNames() const
{
    return {{DescricaoRole, "descricao"}, {ObservacaoRole, "observacao"}, {TemObservacaoRole, "temObservacao"},
        {QtdRole, "qtd"}};
}

void PlacarModel::update(std::vector<PlacarLinha> linhas)
{
    const int before = count();
    const int after = static_cast<int>(linhas.size());
    const int kept = std::min(before, after);

    // The range is inclusive: going from 5 rows to 3 removes rows 3 to 4.
    if (after < before) {
        beginRemoveRows({}, after, before - 1);
        _linhas.resize(static_cast<std::size_t>(after));
        endRemoveRows();
    }
    for (int row = 0; row < kept; ++row) {
        auto& current = _linhas[static_cast<std::size_t>(row)];
        auto& next = linhas[static_cast<std::size_t>(row)];
        if (current == next)
            continue;
        QList<int> roles;
        if (current.descricao != next.descricao)
            roles << DescricaoRole;
        // Both roles are read from the one optional, so they are renewed together.
        if (current.observacao != next.observacao)
            roles << ObservacaoRole << TemObservacaoRole;
        if (current.qtd != next.qtd)
            roles << QtdRole;
        // The roles have to be gathered before this move, which overwrites the old row they are
        // compared with.
        current = std::move(next);
        emit dataChanged(index(row), index(row), roles);
    }
    if (after > before) {
        beginInsertRows({}, before, after - 1);
        for (int row = before; row < after; ++row)
            _linhas.push_back(std::move(linhas[static_cast<std::size_t>(row)]));
        endInsertRows();
    }
    if (after != before)
        emit countChanged();
}

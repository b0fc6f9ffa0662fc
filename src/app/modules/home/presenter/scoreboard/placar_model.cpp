/*
 * Describes each scoreboard role once, in a table of name, value and comparison, and has reading,
 * naming and updating all go by it through the shared in-place list base.
 */
#include "app/modules/home/presenter/scoreboard/placar_model.h"

namespace {

const std::vector<ListRole<PlacarLinha>>& placarRoles()
{
    // Compares the optional itself, not the text shown: absent notes and empty notes read the same
    // but differ in "temObservacao".
    const auto notesDiffer = [](const PlacarLinha& a, const PlacarLinha& b) { return a.observacao != b.observacao; };
    // Built at the first call and shared by every model, as nothing in it depends on an instance.
    static const std::vector<ListRole<PlacarLinha>> roles {
        fieldRole(PlacarModel::DescricaoRole, "descricao", &PlacarLinha::descricao),
        {PlacarModel::ObservacaoRole, "observacao",
            [](const PlacarLinha& l) { return QVariant(l.observacao.value_or(QString())); }, notesDiffer},
        {PlacarModel::TemObservacaoRole, "temObservacao",
            [](const PlacarLinha& l) { return QVariant(l.observacao.has_value()); }, notesDiffer},
        fieldRole(PlacarModel::QtdRole, "qtd", &PlacarLinha::qtd),
        fieldRole(PlacarModel::AlergiaRole, "alergia", &PlacarLinha::alergia),
        fieldRole(PlacarModel::SemRole, "sem", &PlacarLinha::sem),
    };
    return roles;
}

} // namespace

QVariant PlacarModel::data(const QModelIndex& index, int role) const
{
    return valueOf(_linhas, placarRoles(), index, role);
}

QHash<int, QByteArray> PlacarModel::roleNames() const
{
    return namesOf(placarRoles());
}

void PlacarModel::update(std::vector<PlacarLinha> linhas)
{
    updateRows(_linhas, std::move(linhas), placarRoles());
}

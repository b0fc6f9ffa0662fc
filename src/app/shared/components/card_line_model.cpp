/*
 * Serves the card's lines to QML through one table that ties each role to its name and its row
 * field, so reading, naming and updating cannot disagree. Rows arrive finished, with their texts
 * fitted and their places measured. The height questions at the end only read those places, and
 * count on the rows standing in order from top to bottom.
 */
#include "app/shared/components/card_line_model.h"

#include <algorithm>

namespace {

const std::vector<ListRole<CardLineModel::Row>>& rowRoles()
{
    using Row = CardLineModel::Row;
    using M = CardLineModel;
    // Built once, on the first call, for all models. rowTop, marcasY, startY and textBottom have
    // no role here, so a delegate cannot read them from the model.
    static const std::vector<ListRole<Row>> roles {
        fieldRole(M::KindRole, "kind", &Row::kind),
        fieldRole(M::KdsItemIdRole, "kdsItemId", &Row::kdsItemId),
        fieldRole(M::TileIndexRole, "tileIndex", &Row::tileIndex),
        fieldRole(M::BackgroundRole, "background", &Row::background),
        fieldRole(M::GapRole, "gap", &Row::gap),
        fieldRole(M::TopRole, "padTop", &Row::top),
        fieldRole(M::BottomRole, "padBottom", &Row::bottom),
        fieldRole(M::EstacaoRole, "estacao", &Row::estacao),
        fieldRole(M::EstacaoSizeRole, "estacaoSize", &Row::estacaoSize),
        fieldRole(M::EstacaoSemRespostaRole, "estacaoSemResposta", &Row::estacaoSemResposta),
        fieldRole(M::QtdSourceRole, "qtdSource", &Row::qtdSource),
        fieldRole(M::QtdRole, "qtd", &Row::qtd),
        fieldRole(M::QtdSizeRole, "qtdSize", &Row::qtdSize),
        fieldRole(M::QtdVisibleRole, "qtdVisible", &Row::qtdVisible),
        fieldRole(M::DescricaoSourceRole, "descricaoSource", &Row::descricaoSource),
        fieldRole(M::DescricaoRole, "descricao", &Row::descricao),
        fieldRole(M::DescricaoSizeRole, "descricaoSize", &Row::descricaoSize),
        fieldRole(M::DescricaoElidedRole, "descricaoElided", &Row::descricaoElided),
        fieldRole(M::NotasSourceRole, "notasSource", &Row::notasSource),
        fieldRole(M::NotasRole, "notas", &Row::notas),
        fieldRole(M::NotasSizeRole, "notasSize", &Row::notasSize),
        fieldRole(M::NotasElidedRole, "notasElided", &Row::notasElided),
        fieldRole(M::TemNotasRole, "temNotas", &Row::temNotas),
        fieldRole(M::ColorRole, "lineColor", &Row::color),
        fieldRole(M::BoldRole, "bold", &Row::bold),
        fieldRole(M::UnderlineRole, "underline", &Row::underline),
        fieldRole(M::StrikeOutRole, "strikeOut", &Row::strikeOut),
        fieldRole(M::BusyRole, "busy", &Row::busy),
        fieldRole(M::QueuedRole, "queued", &Row::queued),
        fieldRole(M::StartRole, "start", &Row::start),
        fieldRole(M::MarcaAlergiaRole, "marcaAlergia", &Row::marcaAlergia),
        fieldRole(M::MarcaSemRole, "marcaSem", &Row::marcaSem),
        fieldRole(M::MarcaSizeRole, "marcaSize", &Row::marcaSize),
        fieldRole(M::MarcasHeightRole, "marcasHeight", &Row::marcasHeight),
        fieldRole(M::RowHeightRole, "rowHeight", &Row::rowHeight),
        fieldRole(M::TextYRole, "textY", &Row::textY),
        fieldRole(M::NotasYRole, "notasY", &Row::notasY),
    };
    return roles;
}

} // namespace

QVariant CardLineModel::data(const QModelIndex& index, int role) const
{
    return valueOf(_rows, rowRoles(), index, role);
}

QHash<int, QByteArray> CardLineModel::roleNames() const
{
    return namesOf(rowRoles());
}

void CardLineModel::update(std::vector<Row> rows)
{
    updateRows(_rows, std::move(rows), rowRoles());
    // Emitted at every update: a row whose rowTop alone moved has no role to report it.
    emit laid();
}

qreal CardLineModel::height() const
{
    return _rows.empty() ? 0 : _rows.back().rowTop + _rows.back().rowHeight;
}

qreal CardLineModel::wholeRowsIn(qreal room) const
{
    // Absorbs rounding in summed heights, so a row that ends right at the room still fits.
    constexpr qreal slack = 0.01;
    qreal best = 0;
    for (const Row& row : _rows) {
        if (row.rowTop + row.rowHeight <= room + slack) {
            best = row.rowTop + row.rowHeight;
            continue;
        }
        // The first row that does not fit whole ends the list: after its texts, else above its
        // notes, else above its warnings. With rows 40 high and a room of 100, two fit and give
        // 80; a third with textBottom 35 and notasY 18 would end at 115 or 98, so the answer is
        // 98.
        if (row.rowTop + row.textBottom <= room + slack)
            best = row.rowTop + row.textBottom;
        else if (row.rowTop + row.notasY <= room + slack)
            best = row.rowTop + row.notasY;
        // Warnings that do not fit whole go below with the rest: the list ends on the description.
        else if (row.marcasY > row.textY && row.rowTop + row.marcasY <= room + slack)
            best = row.rowTop + row.marcasY;
        break;
    }
    // An empty list also gets the whole room back, not 0.
    return best > 0 ? best : room;
}

int CardLineModel::rowsBelow(qreal edge) const
{
    // Half a pixel is tolerated: at an edge of 98, texts ending at 98.4 do not count, at 98.6 they
    // do.
    return static_cast<int>(std::count_if(_rows.begin(), _rows.end(),
        [edge](const Row& row) { return row.rowTop + row.textBottom > edge + 0.5; }));
}

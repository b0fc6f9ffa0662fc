#include "app/shared/text/card_header_fit.h"

#include "app/shared/text/line_measures.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

constexpr FitOptions kWhole{false, true};

qreal badgeDiameterFor(const QString& qtd, const QString& family, int size, LineMeasures* measures)
{
    const QFont font = displayFont(family, true, size);
    return std::max({kHeaderBadgeMinDiameter, lineAdvance(font, qtd, measures) + 12, QFontMetricsF(font).height() + 8});
}

qreal alergiaSizeFor(qreal badgeDiameter)
{
    return std::max(kHeaderAlergiaMin, std::round(badgeDiameter * 0.5));
}

// The triangle left of the count with a gap, level with its middle, and above the late-arrival
// mark on the header's bottom edge; the arrangement has kept its room free.
void placeAlergia(HeaderPlan& plan, const CardHeaderTexts& texts)
{
    if (!texts.alergia)
        return;
    plan.alergiaSize = alergiaSizeFor(plan.badgeDiameter);
    plan.alergiaX = plan.badgeX - kHeaderAlergiaGap - plan.alergiaSize;
    plan.alergiaY = plan.badgeY + (plan.badgeDiameter - plan.alergiaSize) / 2;
    if (texts.lateMarkHeight > 0)
        plan.alergiaY = std::min(plan.alergiaY, plan.height - texts.lateMarkHeight / 2 - 1 - plan.alergiaSize);
    plan.alergiaY = std::max<qreal>(0, plan.alergiaY);
}

} // namespace

HeaderPlan planCardHeader(
    const CardHeaderTexts& texts, const QString& family, int pixelSize, qreal width, LineMeasures* measures)
{
    HeaderPlan plan;
    const TextStyle style{family, true, pixelSize};
    const qreal third = width / 3;
    // The count's size: whatever fits a circle in its third; never cut.
    const FittedText badge = fitText(texts.qtd, style, std::max(third - kHeaderBadgeInset, kHeaderBadgeMinDiameter) - 12, kWhole, measures);
    plan.badgeSize = badge.pixelSize;
    plan.badgeDiameter = badgeDiameterFor(texts.qtd, family, badge.pixelSize, measures);
    // The header text's own size: big enough to read across the kitchen, small enough to leave the
    // time its room.
    plan.stageMarkSize = std::max<qreal>(14, pixelSize);
    plan.stageMarkGap = std::max<qreal>(4, std::round(pixelSize / 4.0));
    if (!texts.position.isEmpty()) {
        const QFont font = displayFont(family, true, kPositionSize);
        plan.positionWidth = std::max(kPositionHeight, std::ceil(lineAdvance(font, texts.position, measures)) + 8);
    }
    const qreal lead = plan.positionWidth > 0 ? plan.positionWidth + kPositionGap : 0;
    const qreal leadHeight = plan.positionWidth > 0 ? kPositionHeight : 0;
    if (width <= 0)
        return plan;

    auto heightOf = [&](const FittedText& fitted) { return std::ceil(fittedHeight(fitted, style, measures)); };
    const qreal rowBadgeRow = plan.badgeDiameter + kHeaderBadgeRoom;
    // The time in a part `room` wide that starts at `left`, its mark before it.
    auto placeTempo = [&](qreal left, qreal room) {
        const qreal tempoRoom = std::max<qreal>(1, room - plan.stageMarkRoom());
        const FittedText tempo = fitText(texts.tempo, style, tempoRoom, kWhole, measures);
        plan.tempoText = tempo.text;
        plan.tempoSize = tempo.pixelSize;
        const qreal needed = std::min(tempoRoom, std::ceil(widestLine(tempo.text, {family, true, tempo.pixelSize}, measures)) + 1);
        plan.tempoWidth = needed;
        plan.tempoX = left + plan.stageMarkRoom() + (tempoRoom - needed) / 2;
        return heightOf(tempo);
    };
    auto fitsWhole = [&](qreal room) {
        return room > 0 && !fitText(texts.tempo, style, room - plan.stageMarkRoom(), kWhole, measures).belowFloor;
    };
    auto placeIdent = [&](qreal left, qreal right, int lines) {
        plan.identX = left + lead;
        plan.identWidth = std::max<qreal>(0, right - plan.identX);
        const FittedText ident = fitInLines(texts.identificacao, style, plan.identWidth - 2 * kHeaderIdentInset, lines, measures);
        plan.identText = ident.text;
        plan.identSize = ident.pixelSize;
        plan.identElided = ident.elided;
        return std::max(heightOf(ident) + 2 * kHeaderIdentInset, leadHeight);
    };
    auto finishMark = [&](qreal tempoHeight) {
        plan.markX = plan.tempoX - plan.stageMarkRoom();
        plan.markY = plan.tempoY + (tempoHeight - plan.stageMarkSize) / 2;
    };
    plan.badgeX = width - kHeaderBadgeInset - plan.badgeDiameter;

    // A row of thirds when every part fits its own at a readable size; an identification whose
    // number only fits below the floor ("Painel:997") is too small to read there.
    {
        const FittedText ident = fitInLines(
            texts.identificacao, style, third - lead - 2 * kHeaderIdentInset, kHeaderIdentMaxLines, measures);
        const bool identInThird = !ident.elided && !ident.belowFloor;
        const qreal alergiaRoom = texts.alergia ? alergiaSizeFor(plan.badgeDiameter) + kHeaderAlergiaGap : 0;
        const bool badgeInThird = !badge.belowFloor && plan.badgeDiameter + alergiaRoom <= third - kHeaderBadgeInset;
        if (identInThird && badgeInThird && fitsWhole(third)) {
            plan.arrangement = HeaderArrangement::Row;
            const qreal identHeight = placeIdent(0, third, kHeaderIdentMaxLines);
            const qreal tempoHeight = placeTempo(third, third);
            const qreal timeRow = std::max(tempoHeight, plan.stageMarkSize);
            plan.height = std::max({identHeight, timeRow + 2 * kHeaderBandRoom, rowBadgeRow});
            plan.identY = (plan.height - identHeight) / 2;
            plan.tempoY = (plan.height - tempoHeight) / 2;
            plan.badgeY = (plan.height - plan.badgeDiameter) / 2;
            finishMark(tempoHeight);
            placeAlergia(plan, texts);
            return plan;
        }
    }
    // Beside the count: the identification on one line, the time under it in the same column, or,
    // where the column is too narrow for it, on a row of its own across the header. The circle
    // there holds its number closely, to leave the column what it can.
    {
        const QFont font = displayFont(family, true, plan.badgeSize);
        plan.badgeDiameter = std::max(lineAdvance(font, texts.qtd, measures) + 8, QFontMetricsF(font).height() + 4);
    }
    const qreal badgeRow = plan.badgeDiameter + kHeaderBadgeRoom;
    plan.badgeX = width - kHeaderBadgeInset - plan.badgeDiameter;
    // The allergy triangle's room is taken from the column, beside the count.
    const qreal alergiaRoom = texts.alergia ? alergiaSizeFor(plan.badgeDiameter) + kHeaderAlergiaGap : 0;
    const qreal column = width - plan.badgeDiameter - 2 * kHeaderBadgeInset - alergiaRoom;
    const qreal identHeight = placeIdent(0, column, 1);
    if (fitsWhole(column)) {
        plan.arrangement = HeaderArrangement::Column;
        const qreal tempoHeight = placeTempo(0, column);
        const qreal left = identHeight + std::max(tempoHeight, plan.stageMarkSize);
        plan.height = std::max(left + kHeaderBandRoom, badgeRow);
        plan.identY = (plan.height - kHeaderBandRoom - left) / 2;
        plan.tempoY = plan.identY + identHeight + (std::max(tempoHeight, plan.stageMarkSize) - tempoHeight) / 2;
        plan.badgeY = (plan.height - plan.badgeDiameter) / 2;
        finishMark(tempoHeight);
        placeAlergia(plan, texts);
        return plan;
    }
    plan.arrangement = HeaderArrangement::TimeBelow;
    const qreal top = std::max(identHeight, badgeRow);
    const qreal tempoHeight = placeTempo(0, width);
    const qreal timeRow = std::max(tempoHeight, plan.stageMarkSize);
    plan.height = top + timeRow + kHeaderBandRoom;
    plan.identY = (top - identHeight) / 2;
    plan.badgeY = (top - plan.badgeDiameter) / 2;
    plan.tempoY = top + (timeRow - tempoHeight) / 2;
    finishMark(tempoHeight);
    placeAlergia(plan, texts);
    return plan;
}

HeaderPlan fitHeaderHeight(HeaderPlan plan, qreal width, qreal maxHeight)
{
    if (maxHeight <= 0 || plan.height <= maxHeight)
        return plan;
    const qreal s = maxHeight / plan.height;
    auto across = [&](qreal& x) { x = width / 2 + (x - width / 2) * s; };
    for (qreal* x : {&plan.identX, &plan.tempoX, &plan.markX, &plan.badgeX, &plan.alergiaX, &plan.positionX})
        across(*x);
    for (qreal* y : {&plan.identY, &plan.tempoY, &plan.markY, &plan.badgeY, &plan.alergiaY, &plan.positionY})
        *y *= s;
    plan.scale = s;
    plan.height = maxHeight;
    return plan;
}

const HeaderPlan& CardHeaderFit::plan() const
{
    if (takeStale())
        _plan = fitHeaderHeight(planCardHeader(_texts, family(), pixelSize(), width(), LineMeasures::ofRun()), width(), _maxHeight);
    return _plan;
}

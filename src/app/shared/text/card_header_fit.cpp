#include "app/shared/text/card_header_fit.h"

#include "app/shared/text/line_measures.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

constexpr FitOptions kWrapped{true, false};
constexpr FitOptions kWhole{false, true};

qreal badgeDiameterFor(const QString& qtd, const QString& family, int size, LineMeasures* measures)
{
    const QFont font = displayFont(family, true, size);
    return std::max({kHeaderBadgeMinDiameter, lineAdvance(font, qtd, measures) + 12, QFontMetricsF(font).height() + 8});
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
    if (width <= 0)
        return plan;

    // An identification whose number only fits its third below the floor ("Painel:997") would be
    // too small to read: it takes the whole width instead.
    const FittedText ident = fitText(texts.identificacao, style, third - 2 * kHeaderIdentInset, kWrapped, measures);
    const bool identInThird = !ident.elided && !ident.belowFloor;
    const bool tempoInThird = !fitText(texts.tempo, style, third - plan.stageMarkRoom(), kWhole, measures).belowFloor;
    const bool badgeInThird = !badge.belowFloor && plan.badgeDiameter <= third - kHeaderBadgeInset;
    if (identInThird && tempoInThird && badgeInThird) {
        plan.arrangement = HeaderArrangement::Row;
        return plan;
    }
    // Under a full-width identification: the time beside the circle, or alone on its row.
    const qreal besideBadge = width - plan.badgeDiameter - 2 * kHeaderBadgeInset - plan.stageMarkRoom();
    plan.arrangement = besideBadge > 0 && !fitText(texts.tempo, style, besideBadge, kWhole, measures).belowFloor
        ? HeaderArrangement::TwoRows
        : HeaderArrangement::ThreeRows;
    return plan;
}

const HeaderPlan& CardHeaderFit::plan() const
{
    if (takeStale())
        _plan = planCardHeader(_texts, family(), pixelSize(), width(), LineMeasures::ofRun());
    return _plan;
}

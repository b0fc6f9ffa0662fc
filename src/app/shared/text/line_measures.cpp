/*
 * Measures text with QTextLayout and keeps the results in separate hashes for widths, heights and
 * whole fits. A lookup that misses does the work once and stores it. A fit hands this object on to
 * fitText, so the measuring inside it can use the same hashes.
 */
#include "app/shared/text/line_measures.h"

#include "framework/module.h"
#include "framework/modular.h"

#include <QTextLayout>
#include <QTextOption>

namespace {

QTextOption unwrapped()
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    return option;
}

template <typename Key, typename Measure>
qreal remembered(QHash<Key, qreal>& measures, Key key, const Measure& measure)
{
    if (const auto known = measures.constFind(key); known != measures.constEnd())
        return *known;
    // Cleared before the insert, so with 4096 entries held the next new key empties the table and
    // is stored alone.
    if (measures.size() >= LineMeasures::kCapacity)
        measures.clear();
    const qreal value = measure();
    measures.insert(std::move(key), value);
    return value;
}

} // namespace

qreal measureLineAdvance(const QFont& font, const QString& line)
{
    QTextLayout layout(line, font);
    layout.setTextOption(unwrapped());
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    textLine.setLineWidth(1e6);
    layout.endLayout();
    return textLine.horizontalAdvance();
}

qreal measureLinesHeight(const QFont& font, const QString& lines)
{
    QString text = lines;
    // QTextLayout breaks at the line separator, not at "\n"; without the swap the text would be
    // measured as a single line.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font);
    layout.setTextOption(unwrapped());
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(1e6);
        height += line.height();
    }
    layout.endLayout();
    return height;
}

qreal LineMeasures::advance(const QFont& font, const QString& line)
{
    return remembered(_advances, Key {font, line}, [&] { return measureLineAdvance(font, line); });
}

qreal LineMeasures::height(const QFont& font, const QString& lines)
{
    return remembered(_heights, Key {font, lines}, [&] { return measureLinesHeight(font, lines); });
}

FittedText LineMeasures::fit(const QString& text, const TextStyle& style, qreal width, FitOptions options)
{
    // The key must carry every option that changes the fit: one left out would let two different
    // fits share an entry.
    FitKey key {text, style.family, style.bold, style.pixelSize, width, options.wrap, options.whole};
    if (const auto known = _fits.constFind(key); known != _fits.constEnd())
        return *known;
    if (_fits.size() >= kCapacity)
        _fits.clear();
    FittedText fitted = fitText(text, style, width, options, this);
    _fits.insert(std::move(key), fitted);
    return fitted;
}

LineMeasures* LineMeasures::ofRun()
{
    Modular* run = Modular::current();
    // Callers pass the null on: CardHeaderFit::plan gives it straight to planCardHeader, whose
    // default is also nullptr.
    return run ? run->find<LineMeasures>() : nullptr;
}

void bindLineMeasures(Module& module)
{
    module.lazySingleton<LineMeasures>([](Module&) { return std::make_unique<LineMeasures>(); });
}

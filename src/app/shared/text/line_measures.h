#pragma once

#include "app/shared/text/text_fit.h"

#include <QFont>
#include <QHash>
#include <QString>

class Module;

// Line widths and heights as a Text item lays them out, kept per font and text: the same words
// come back on every card (products, quantities, preparation notes, the header's labels) and each
// is measured many times while a text is fitted, and a layout costs far more than a lookup.
// Bounded: emptied once it holds kCapacity measures of a kind, so a long shift cannot grow it.
class LineMeasures final {
public:
    static constexpr qsizetype kCapacity = 4096;

    // Width of one line, trailing spaces included.
    [[nodiscard]] qreal advance(const QFont& font, const QString& line);
    // Height of the lines (split at "\n"), unwrapped.
    [[nodiscard]] qreal height(const QFont& font, const QString& lines);
    [[nodiscard]] qsizetype size() const { return _advances.size() + _heights.size(); }

    // fitText through the measures, and remembered: a card's lines are fitted once per text, style
    // and width, and the same lines come back on every poll and every card that shows them.
    [[nodiscard]] FittedText fit(const QString& text, const TextStyle& style, qreal width, FitOptions options);

    // The measures of this run (the module framework's), or nullptr outside one.
    [[nodiscard]] static LineMeasures* ofRun();

private:
    struct Key {
        QFont font;
        QString text;
        bool operator==(const Key& other) const { return text == other.text && font == other.font; }
    };
    friend size_t qHash(const Key& key, size_t seed) noexcept { return qHashMulti(seed, key.font, key.text); }

    struct FitKey {
        QString text;
        QString family;
        bool bold = false;
        int pixelSize = 0;
        qreal width = 0;
        bool wrap = true;
        bool whole = false;
        bool operator==(const FitKey& other) const = default;
    };
    friend size_t qHash(const FitKey& key, size_t seed) noexcept
    {
        return qHashMulti(seed, key.text, key.family, key.bold, key.pixelSize, key.width, key.wrap, key.whole);
    }

    QHash<Key, qreal> _advances;
    QHash<Key, qreal> _heights;
    QHash<FitKey, FittedText> _fits;
};

// Binds the run's measures in a root module (the display's, and the roots that tests and
// benchmarks make in its place).
void bindLineMeasures(Module& module);

// The layouts themselves, uncached.
[[nodiscard]] qreal measureLineAdvance(const QFont& font, const QString& line);
[[nodiscard]] qreal measureLinesHeight(const QFont& font, const QString& lines);

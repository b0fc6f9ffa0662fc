#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// The words that set a line apart on the cards and the scoreboard: allergens and "no" modifiers
// ("SEM cebola", "NO onions", "SIN sal"). Matched whole word by whole word, without regard to case
// or accents; the server's text itself is never changed, the marks are drawn beside it.
namespace warning_marks {

enum class Kind { Allergy, Without };

struct Term final {
    Kind kind = Kind::Allergy;
    // Its words folded (no case, no accents), as they are compared.
    QStringList words;

    friend bool operator==(const Term&, const Term&) = default;
};

// A list file's text read into terms. One term a line; "#" starts a comment line; a term written
// with "…" or "..." after it is a "no" modifier ("sem …"). Lines that give no term of two letters
// or more are skipped and named in `skipped` (blank and comment lines are not).
struct ParsedTerms final {
    std::vector<Term> terms;
    QStringList skipped;
};
[[nodiscard]] ParsedTerms parseTerms(const QString& text);

// The built-in list: the allergens in Portuguese, English and Spanish together (a kitchen's notes
// mix them), "sem …" and "sin …", and "no …" except on a Portuguese display, where "no" is
// "in the" ("no ponto") and would mark lines that ask for nothing.
[[nodiscard]] std::vector<Term> defaultTerms(const QString& languageCode);
// The same list as a list file would write it, for the README and for a file to start from.
[[nodiscard]] QString defaultListText(const QString& languageCode);

// A text folded as terms are compared: accents dropped (ç is c), case folded.
[[nodiscard]] QString fold(const QString& text);

// What one text (a description, a line's notes) wears: the allergens found, as the text writes
// them, and each "no" modifier with the words it governs ("SEM CEBOLA"), both upper-cased for
// the mark and each said once.
struct Hits final {
    QStringList allergies;
    QStringList without;
    // The term each allergy came from: "ovo" and "OVOS" are one allergen, said once.
    QStringList allergyTerms;

    [[nodiscard]] bool empty() const { return allergies.isEmpty() && without.isEmpty(); }
    // Adds the other text's hits, each said once.
    void add(const Hits& other);

    friend bool operator==(const Hits&, const Hits&) = default;
};

// An allergen matches a whole word (or words, "frutos do mar"), as written or in a plural: +s,
// +es, -ão → -ões/-ães, -m → -ns, -l → -is, -y → -ies, -z → -ces ("OVOS" is "ovo", "camarões"
// is "camarão", "NOVO" is nothing). A modifier matches a whole word followed by a word that
// starts with a letter ("SEM CEBOLA"; "sem" at the end of a text or "SEMENTE" is nothing).
[[nodiscard]] Hits findHits(const std::vector<Term>& terms, const QString& text);

// A line's hits: its description's and each preparation note's, each text asked on its own (a term
// never runs from one note into the next). `hitsOf` gives one text's hits.
template <class Record, class HitsOf>
[[nodiscard]] Hits hitsOfLine(const Record& record, HitsOf&& hitsOf)
{
    Hits all;
    for (const auto* text : {&record.descricao, &record.modoPreparo1, &record.modoPreparo2, &record.modoPreparo3,
             &record.modoPreparo4, &record.modoPreparo5}) {
        if (*text && !(*text)->isEmpty())
            all.add(hitsOf(**text));
    }
    return all;
}

// The room a warning's icon takes beside its words, for a text of `pixelSize`: the icon a quarter
// taller than the size, a third of the size after it, 2 px at either end (LineWarnings.qml).
[[nodiscard]] inline int iconSizeFor(int pixelSize) { return static_cast<int>(pixelSize * 1.25 + 0.5); }
[[nodiscard]] inline int iconRoomFor(int pixelSize)
{
    return 2 + iconSizeFor(pixelSize) + static_cast<int>(pixelSize / 3.0 + 0.5) + 2;
}

// findHits remembered per text: the same descriptions and notes come back on every poll and on
// every card that shows them. Bounded, like the text measures: emptied once full.
class HitCache final {
public:
    static constexpr qsizetype kCapacity = 4096;

    explicit HitCache(std::vector<Term> terms) : _terms(std::move(terms)) {}

    [[nodiscard]] Hits hits(const QString& text);
    [[nodiscard]] const std::vector<Term>& terms() const { return _terms; }
    [[nodiscard]] qsizetype size() const { return _hits.size(); }

private:
    std::vector<Term> _terms;
    QHash<QString, Hits> _hits;
};

} // namespace warning_marks

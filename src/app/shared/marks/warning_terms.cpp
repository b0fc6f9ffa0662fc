/*
 * Turns a word list into terms and finds them in free text as whole words. List lines and searched
 * texts go through the same splitting and folding, so accents and case never decide a match. Each
 * word also keeps its place in the original text, from which the displayed phrase is cut. The
 * search makes two separate passes, one for allergens and one for "without" modifiers, and its
 * results are cached by text.
 */
#include "app/shared/marks/warning_terms.h"

#include <QStringView>

#include <algorithm>

namespace warning_marks {

namespace {

bool isWordChar(QChar c)
{
    // Combining marks belong to the word; otherwise an "ã" stored as "a" plus a tilde would split
    // "camarão" in two.
    return c.isLetterOrNumber() || c.isMark();
}

// The range is half-open and indexes the original text. The folded form can differ in length, so
// it serves for comparing, not for positions.
struct Word {
    qsizetype start = 0;
    qsizetype end = 0;
    QString folded;
};

std::vector<Word> wordsOf(const QString& text)
{
    std::vector<Word> words;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && !isWordChar(text.at(i)))
            ++i;
        const qsizetype start = i;
        while (i < n && isWordChar(text.at(i)))
            ++i;
        // Trailing punctuation or spaces leave start at the end of the text, which must not add an
        // empty word.
        if (i > start)
            words.push_back({start, i, fold(text.mid(start, i - start))});
    }
    return words;
}

// `word` is `term` in a plural of Portuguese, Spanish or English.
bool isPlural(const QString& word, const QString& term)
{
    // The test runs one way: the term "noz" accepts "nozes", but the term "nozes" does not accept
    // "noz".
    if (word.size() <= term.size())
        return false;
    if (word.startsWith(term)) {
        const QStringView tail = QStringView(word).mid(term.size());
        if (tail == u"s" || tail == u"es")
            return true;
    }
    // Both words are folded, so "ao" stands for "ão". For "camarao" and "camaroes" the stem is 7 -
    // 2 = 5 letters, 8 - 3 is also 5, and both begin with "camar". The ending is checked first, so
    // a term shorter than it never reaches the stem comparison.
    auto endsAs = [&](QStringView from, QStringView to) {
        const qsizetype stem = term.size() - from.size();
        return term.endsWith(from) && word.endsWith(to) && word.size() - to.size() == stem
            && QStringView(word).left(stem) == QStringView(term).left(stem);
    };
    return endsAs(u"ao", u"oes") || endsAs(u"ao", u"aes") || endsAs(u"m", u"ns") || endsAs(u"l", u"is")
        || endsAs(u"y", u"ies") || endsAs(u"z", u"ces");
}

// How many of the text's words from `at` the term takes; 0 when it does not match there.
std::size_t matchAt(const std::vector<Word>& words, std::size_t at, const Term& term)
{
    const std::size_t k = static_cast<std::size_t>(term.words.size());
    // A term without words must not match, since zero is also the answer for no match.
    if (k == 0 || at + k > words.size())
        return 0;
    for (std::size_t j = 0; j < k; ++j) {
        const QString& word = words[at + j].folded;
        const QString& wanted = term.words[static_cast<qsizetype>(j)];
        // Modifiers are small words of their own: "nos" is not "no", "sems" is nothing.
        const bool same = word == wanted || (term.kind == Kind::Allergy && isPlural(word, wanted));
        if (!same)
            return 0;
    }
    return k;
}

QString shown(const QString& text, const std::vector<Word>& words, std::size_t first, std::size_t last)
{
    // Cutting from the original keeps accents and any punctuation between the words; only runs of
    // whitespace shrink to one space.
    return text.mid(words[first].start, words[last].end - words[first].start).simplified().toUpper();
}

// The two lists grow together, so the same index gives a term and its text. Repeats are judged by
// term: "ovo" followed by "ovos" leaves one mark, with the first spelling.
void addAllergy(Hits& hits, const QString& text, const QString& term)
{
    if (hits.allergyTerms.contains(term))
        return;
    hits.allergyTerms.append(term);
    hits.allergies.append(text);
}

void addOnce(QStringList& list, const QString& text)
{
    const QString folded = fold(text);
    for (const QString& known : list) {
        if (fold(known) == folded)
            return;
    }
    list.append(text);
}

const char* const kDefaultList = R"(# Marcas de aviso do painel: um termo por linha.
# Maiúsculas e acentos não contam; um termo casa com palavras inteiras e com o plural delas.
# Um termo seguido de "…" é um modificador "sem": marca o termo e a palavra que vem depois.
# Linhas que começam com # são comentários; um termo vazio ou de uma só letra é ignorado.

# Alergias (português)
glúten
lactose
leite
ovo
amendoim
noz
nozes
castanha
camarão
frutos do mar
fruto do mar
peixe
soja
gergelim
alergia
alérgico
alérgica

# Alergias (inglês)
milk
dairy
egg
peanut
nut
cashew
shrimp
prawn
shellfish
seafood
fish
soy
soya
sesame
allergy
allergic

# Alergias (espanhol)
lactosa
leche
lácteo
huevo
cacahuete
maní
nuez
castaña
camarón
gamba
marisco
pescado
sésamo
ajonjolí

# Modificadores "sem"
sem …
sin …
)";

} // namespace

// Decomposing first separates each accent from its letter, so dropping the marks turns "Camarão"
// into "camarao".
QString fold(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (!c.isMark())
            folded.append(c);
    }
    return folded.toCaseFolded();
}

ParsedTerms parseTerms(const QString& text)
{
    ParsedTerms parsed;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        Term term;
        for (const QStringView ellipsis : {QStringView(u"…"), QStringView(u"...")}) {
            if (line.endsWith(ellipsis)) {
                term.kind = Kind::Without;
                line.chop(ellipsis.size());
                break;
            }
        }
        // Counted over all words of the line, digits included: "a b" reaches 2 and is kept, while
        // a lone "…" has 0 and is skipped.
        qsizetype letters = 0;
        for (const Word& word : wordsOf(line)) {
            term.words.append(word.folded);
            letters += word.folded.size();
        }
        // A single letter would mark half the kitchen's lines.
        if (letters < 2) {
            parsed.skipped.append(raw.trimmed());
            continue;
        }
        // The words are already folded, so "Glúten" and "gluten" yield the same ones.
        if (std::find(parsed.terms.begin(), parsed.terms.end(), term) == parsed.terms.end())
            parsed.terms.push_back(std::move(term));
    }
    return parsed;
}

QString defaultListText(const QString& languageCode)
{
    QString text = QString::fromUtf8(kDefaultList);
    // In Portuguese "no" is an everyday word ("no prato", on the plate), so as a modifier it would
    // mark ordinary phrases. The appended line relies on the built-in list ending in a newline.
    if (!languageCode.startsWith(QLatin1String("pt")))
        text += QStringLiteral("no …\n");
    return text;
}

std::vector<Term> defaultTerms(const QString& languageCode)
{
    return parseTerms(defaultListText(languageCode)).terms;
}

void Hits::add(const Hits& other)
{
    for (qsizetype i = 0; i < other.allergies.size() && i < other.allergyTerms.size(); ++i)
        addAllergy(*this, other.allergies[i], other.allergyTerms[i]);
    for (const QString& phrase : other.without)
        addOnce(without, phrase);
}

Hits findHits(const std::vector<Term>& terms, const QString& text)
{
    Hits hits;
    if (text.isEmpty() || terms.empty())
        return hits;
    const std::vector<Word> words = wordsOf(text);
    // The index moves past all the words a match took, so a shorter term inside a longer one gives
    // no second mark.
    for (std::size_t i = 0; i < words.size();) {
        // The longest allergen that starts here ("castanha de caju" before "castanha").
        std::size_t taken = 0;
        const Term* longest = nullptr;
        for (const Term& term : terms) {
            if (term.kind != Kind::Allergy)
                continue;
            // Strictly greater, so among equally long matches the earlier term in the list wins.
            if (const std::size_t k = matchAt(words, i, term); k > taken) {
                taken = k;
                longest = &term;
            }
        }
        if (longest) {
            addAllergy(hits, shown(text, words, i, i + taken - 1), longest->words.join(QLatin1Char(' ')));
            i += taken;
        } else {
            ++i;
        }
    }
    // This pass starts over from the first word, including those taken by allergens: "sem leite"
    // gives both the allergy "LEITE" and the phrase "SEM LEITE".
    for (std::size_t i = 0; i < words.size(); ++i) {
        for (const Term& term : terms) {
            if (term.kind != Kind::Without)
                continue;
            const std::size_t k = matchAt(words, i, term);
            // The modifier governs the word after it: "SEM" alone, or before a number, asks nothing.
            if (k == 0 || i + k >= words.size() || !text.at(words[i + k].start).isLetter())
                continue;
            // For "sem o molho", i is 0 and k is 1, so last starts at 1; "o" has one letter, which
            // moves it to 2 and shows "SEM O MOLHO". In "sem ovo" it stays at 1. At most one extra
            // word is taken.
            std::size_t last = i + k;
            // A short word ("sem o molho", "no la salsa") brings the next one along.
            if (words[last].folded.size() <= 2 && last + 1 < words.size() && text.at(words[last + 1].start).isLetter())
                ++last;
            addOnce(hits.without, shown(text, words, i, last));
            // One phrase per starting word: the first modifier in list order that fits settles it.
            break;
        }
    }
    return hits;
}

Hits HitCache::hits(const QString& text)
{
    if (const auto known = _hits.constFind(text); known != _hits.constEnd())
        return *known;
    // Emptying the whole cache bounds its memory without tracking use; a dropped text is simply
    // searched again.
    if (_hits.size() >= kCapacity)
        _hits.clear();
    Hits found = findHits(_terms, text);
    _hits.insert(text, found);
    return found;
}

} // namespace warning_marks

#pragma once

#include "app/shared/text/fit_inputs.h"
#include "app/shared/text/text_fit.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// How an order card's header holds its three parts (identification, waiting time, item count), in
// at most two lines of text so the card keeps its room for the order's lines. The usual arrangement
// is a row of three equal parts, the identification on one or two lines in its third. When a part
// does not fit its third at the smallest size, the identification and the time stack in one column
// beside the count: the identification on one line, the time under it; and on the narrowest cards
// the time takes a row of its own under both. The identification shrinks first, then breaks
// between words, then loses what does not fit to an ellipsis (the recall shows it whole); the time
// and the count always show whole. The time shares its part with the mark that tells the waiting
// stage by shape. While the keys are in use the card's number on screen sits in the header's top
// left corner, and the identification keeps clear of it.
struct CardHeaderTexts {
    QString identificacao;
    QString tempo;
    QString qtd;
    // The card's number on screen while the keys are in use; empty for none.
    QString position;
    // Some line names an allergen: a small triangle beside the count, in a room of its own.
    bool alergia = false;
    // The height of the late-arrival mark that sits on the header's bottom edge (0: none); the
    // triangle keeps above it.
    qreal lateMarkHeight = 0;
};

enum class HeaderArrangement { Row = 0, Column = 1, TimeBelow = 2 };

// One value for QML too: the card reads the plan whole, as planCardHeader gives it, and places
// its parts where it says (the header's own coordinates).
struct HeaderPlan {
    Q_GADGET
    QML_VALUE_TYPE(headerPlan)
    Q_PROPERTY(int arrangement READ arrangementValue)
    Q_PROPERTY(int badgeSize MEMBER badgeSize)
    Q_PROPERTY(qreal badgeDiameter MEMBER badgeDiameter)
    Q_PROPERTY(qreal stageMarkSize MEMBER stageMarkSize)
    Q_PROPERTY(qreal stageMarkRoom READ stageMarkRoom)
    Q_PROPERTY(QString identText MEMBER identText)
    Q_PROPERTY(int identSize MEMBER identSize)
    Q_PROPERTY(bool identElided MEMBER identElided)
    Q_PROPERTY(qreal identX MEMBER identX)
    Q_PROPERTY(qreal identY MEMBER identY)
    Q_PROPERTY(qreal identWidth MEMBER identWidth)
    Q_PROPERTY(QString tempoText MEMBER tempoText)
    Q_PROPERTY(int tempoSize MEMBER tempoSize)
    Q_PROPERTY(qreal tempoX MEMBER tempoX)
    Q_PROPERTY(qreal tempoY MEMBER tempoY)
    Q_PROPERTY(qreal tempoWidth MEMBER tempoWidth)
    Q_PROPERTY(qreal markX MEMBER markX)
    Q_PROPERTY(qreal markY MEMBER markY)
    Q_PROPERTY(qreal badgeX MEMBER badgeX)
    Q_PROPERTY(qreal badgeY MEMBER badgeY)
    Q_PROPERTY(qreal positionWidth MEMBER positionWidth)
    Q_PROPERTY(qreal positionX MEMBER positionX)
    Q_PROPERTY(qreal positionY MEMBER positionY)
    Q_PROPERTY(qreal alergiaSize MEMBER alergiaSize)
    Q_PROPERTY(qreal alergiaX MEMBER alergiaX)
    Q_PROPERTY(qreal alergiaY MEMBER alergiaY)
    Q_PROPERTY(qreal scale MEMBER scale)
    Q_PROPERTY(qreal height MEMBER height)

public:
    HeaderArrangement arrangement = HeaderArrangement::Row;
    // The item count's size and the circle around it.
    int badgeSize = 0;
    qreal badgeDiameter = 0;
    // The waiting stage's mark left of the time, and the gap between them. The room is kept at
    // every stage, so a card that turns late never rearranges its header.
    qreal stageMarkSize = 0;
    qreal stageMarkGap = 0;
    [[nodiscard]] qreal stageMarkRoom() const { return stageMarkSize + stageMarkGap; }
    [[nodiscard]] int arrangementValue() const { return static_cast<int>(arrangement); }
    // The identification as fitted (its breaks made explicit) in its box, padding included.
    QString identText;
    int identSize = 0;
    bool identElided = false;
    qreal identX = 0;
    qreal identY = 0;
    qreal identWidth = 0;
    // The time, fitted whole, in a box just as wide as it needs.
    QString tempoText;
    int tempoSize = 0;
    qreal tempoX = 0;
    qreal tempoY = 0;
    qreal tempoWidth = 0;
    qreal markX = 0;
    qreal markY = 0;
    qreal badgeX = 0;
    qreal badgeY = 0;
    // The box of the card's number on screen (0 for none), at the header's top left.
    qreal positionWidth = 0;
    qreal positionX = 0;
    qreal positionY = 0;
    // The allergy triangle's box (size 0: none), left of the count with a gap, clear of every text.
    qreal alergiaSize = 0;
    qreal alergiaX = 0;
    qreal alergiaY = 0;
    // Every part is drawn at this scale about its top left, at the places above (1 unless the
    // header had to give up height: see fitHeaderHeight).
    qreal scale = 1;
    qreal height = 0;
};

inline constexpr qreal kHeaderIdentInset = 4;  // around the identification
inline constexpr qreal kHeaderBadgeInset = 6;  // right of the circle
inline constexpr qreal kHeaderBadgeMinDiameter = 40;
inline constexpr qreal kHeaderBadgeRoom = 12;  // above and below the circle, together
inline constexpr int kHeaderIdentMaxLines = 2;
// Kept clear under the texts for the band that marks the waiting stage, at every stage.
inline constexpr qreal kHeaderBandRoom = 5;
inline constexpr qreal kPositionHeight = 22;
inline constexpr int kPositionSize = 14;
inline constexpr qreal kPositionGap = 2;
inline constexpr qreal kHeaderAlergiaGap = 2;  // between the triangle and the count
inline constexpr qreal kHeaderAlergiaMin = 12;

[[nodiscard]] HeaderPlan planCardHeader(const CardHeaderTexts& texts, const QString& family, int pixelSize, qreal width,
    LineMeasures* measures = nullptr);
// A header taller than `maxHeight` (0: any) drawn smaller, so every part still shows whole: every
// part scaled about the header's top centre, the header exactly `maxHeight` high.
[[nodiscard]] HeaderPlan fitHeaderHeight(HeaderPlan plan, qreal width, qreal maxHeight);

// planCardHeader for QML.
class CardHeaderFit : public FitInputs {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString identificacao READ identificacao WRITE setIdentificacao NOTIFY inputChanged)
    Q_PROPERTY(QString tempo READ tempo WRITE setTempo NOTIFY inputChanged)
    Q_PROPERTY(QString qtd READ qtd WRITE setQtd NOTIFY inputChanged)
    // The card's number on screen while the keys are in use (0: none).
    Q_PROPERTY(int position READ position WRITE setPosition NOTIFY inputChanged)
    Q_PROPERTY(bool alergia READ alergia WRITE setAlergia NOTIFY inputChanged)
    Q_PROPERTY(qreal lateMarkHeight READ lateMarkHeight WRITE setLateMarkHeight NOTIFY inputChanged)
    // The most the header may take (0: any); a taller one is drawn smaller.
    Q_PROPERTY(qreal maxHeight READ maxHeight WRITE setMaxHeight NOTIFY inputChanged)
    Q_PROPERTY(HeaderPlan plan READ plan NOTIFY inputChanged)

public:
    // HeaderArrangement for QML.
    enum Arrangement { Row = 0, Column = 1, TimeBelow = 2 };
    Q_ENUM(Arrangement)

    explicit CardHeaderFit(QObject* parent = nullptr) : FitInputs(parent) {}

    [[nodiscard]] QString identificacao() const { return _texts.identificacao; }
    void setIdentificacao(const QString& text) { change(_texts.identificacao, text); }
    [[nodiscard]] QString tempo() const { return _texts.tempo; }
    void setTempo(const QString& text) { change(_texts.tempo, text); }
    [[nodiscard]] QString qtd() const { return _texts.qtd; }
    void setQtd(const QString& text) { change(_texts.qtd, text); }
    [[nodiscard]] int position() const { return _texts.position.isEmpty() ? 0 : _texts.position.toInt(); }
    void setPosition(int position) { change(_texts.position, position > 0 ? QString::number(position) : QString()); }
    [[nodiscard]] bool alergia() const { return _texts.alergia; }
    void setAlergia(bool alergia) { change(_texts.alergia, alergia); }
    [[nodiscard]] qreal lateMarkHeight() const { return _texts.lateMarkHeight; }
    void setLateMarkHeight(qreal height) { change(_texts.lateMarkHeight, height); }
    [[nodiscard]] qreal maxHeight() const { return _maxHeight; }
    void setMaxHeight(qreal height) { change(_maxHeight, height); }

    [[nodiscard]] const HeaderPlan& plan() const;

private:

    CardHeaderTexts _texts;
    qreal _maxHeight = 0;
    mutable HeaderPlan _plan;
};

#pragma once

#include "app/shared/text/fit_inputs.h"
#include "app/shared/text/text_fit.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// How an order card's header holds its three parts (identification, waiting time, item count).
// The usual arrangement is a row of three equal parts. When a part does not fit its third even at
// the smallest size (the identification would be cut, the time or the count would have to shrink
// below the floor), the parts stack: the identification on top across the whole width, the time
// and the count under it; and on the narrowest cards the count gets a row of its own, so that the
// time and the count always show whole at a readable size. The time shares its part with the mark
// that tells the waiting stage by shape.
struct CardHeaderTexts {
    QString identificacao;
    QString tempo;
    QString qtd;
};

enum class HeaderArrangement { Row = 0, TwoRows = 1, ThreeRows = 2 };

// One value for QML too: the card reads the plan whole, as planCardHeader gives it.
struct HeaderPlan {
    Q_GADGET
    QML_VALUE_TYPE(headerPlan)
    Q_PROPERTY(int arrangement READ arrangementValue)
    Q_PROPERTY(int badgeSize MEMBER badgeSize)
    Q_PROPERTY(qreal badgeDiameter MEMBER badgeDiameter)
    Q_PROPERTY(qreal stageMarkSize MEMBER stageMarkSize)
    Q_PROPERTY(qreal stageMarkRoom READ stageMarkRoom)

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
};

inline constexpr qreal kHeaderIdentInset = 4;  // each side of the identification
inline constexpr qreal kHeaderBadgeInset = 6;  // right of the circle
inline constexpr qreal kHeaderBadgeMinDiameter = 40;

[[nodiscard]] HeaderPlan planCardHeader(const CardHeaderTexts& texts, const QString& family, int pixelSize, qreal width,
    LineMeasures* measures = nullptr);

// planCardHeader for QML.
class CardHeaderFit : public FitInputs {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString identificacao READ identificacao WRITE setIdentificacao NOTIFY inputChanged)
    Q_PROPERTY(QString tempo READ tempo WRITE setTempo NOTIFY inputChanged)
    Q_PROPERTY(QString qtd READ qtd WRITE setQtd NOTIFY inputChanged)
    Q_PROPERTY(HeaderPlan plan READ plan NOTIFY inputChanged)

public:
    // HeaderArrangement for QML.
    enum Arrangement { Row = 0, TwoRows = 1, ThreeRows = 2 };
    Q_ENUM(Arrangement)

    explicit CardHeaderFit(QObject* parent = nullptr) : FitInputs(parent) {}

    [[nodiscard]] QString identificacao() const { return _texts.identificacao; }
    void setIdentificacao(const QString& text) { change(_texts.identificacao, text); }
    [[nodiscard]] QString tempo() const { return _texts.tempo; }
    void setTempo(const QString& text) { change(_texts.tempo, text); }
    [[nodiscard]] QString qtd() const { return _texts.qtd; }
    void setQtd(const QString& text) { change(_texts.qtd, text); }

    [[nodiscard]] const HeaderPlan& plan() const;

private:

    CardHeaderTexts _texts;
    mutable HeaderPlan _plan;
};

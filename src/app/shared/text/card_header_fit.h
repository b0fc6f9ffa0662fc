#pragma once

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

struct HeaderPlan {
    HeaderArrangement arrangement = HeaderArrangement::Row;
    // The item count's size and the circle around it.
    int badgeSize = 0;
    qreal badgeDiameter = 0;
    // The waiting stage's mark left of the time, and the gap between them. The room is kept at
    // every stage, so a card that turns late never rearranges its header.
    qreal stageMarkSize = 0;
    qreal stageMarkGap = 0;
    [[nodiscard]] qreal stageMarkRoom() const { return stageMarkSize + stageMarkGap; }
};

inline constexpr qreal kHeaderIdentInset = 4;  // each side of the identification
inline constexpr qreal kHeaderBadgeInset = 6;  // right of the circle
inline constexpr qreal kHeaderBadgeMinDiameter = 40;

[[nodiscard]] HeaderPlan planCardHeader(const CardHeaderTexts& texts, const QString& family, int pixelSize, qreal width,
    LineMeasures* measures = nullptr);

// planCardHeader for QML.
class CardHeaderFit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY inputChanged)
    Q_PROPERTY(QString family READ family WRITE setFamily NOTIFY inputChanged)
    Q_PROPERTY(int pixelSize READ pixelSize WRITE setPixelSize NOTIFY inputChanged)
    Q_PROPERTY(QString identificacao READ identificacao WRITE setIdentificacao NOTIFY inputChanged)
    Q_PROPERTY(QString tempo READ tempo WRITE setTempo NOTIFY inputChanged)
    Q_PROPERTY(QString qtd READ qtd WRITE setQtd NOTIFY inputChanged)
    Q_PROPERTY(int arrangement READ arrangement NOTIFY inputChanged)
    Q_PROPERTY(int badgeSize READ badgeSize NOTIFY inputChanged)
    Q_PROPERTY(qreal badgeDiameter READ badgeDiameter NOTIFY inputChanged)
    Q_PROPERTY(qreal stageMarkSize READ stageMarkSize NOTIFY inputChanged)
    Q_PROPERTY(qreal stageMarkRoom READ stageMarkRoom NOTIFY inputChanged)

public:
    // HeaderArrangement for QML.
    enum Arrangement { Row = 0, TwoRows = 1, ThreeRows = 2 };
    Q_ENUM(Arrangement)

    explicit CardHeaderFit(QObject* parent = nullptr) : QObject(parent) {}

    [[nodiscard]] qreal width() const { return _width; }
    void setWidth(qreal width) { change(_width, width); }
    [[nodiscard]] QString family() const { return _family; }
    void setFamily(const QString& family) { change(_family, family); }
    [[nodiscard]] int pixelSize() const { return _pixelSize; }
    void setPixelSize(int size) { change(_pixelSize, size); }
    [[nodiscard]] QString identificacao() const { return _texts.identificacao; }
    void setIdentificacao(const QString& text) { change(_texts.identificacao, text); }
    [[nodiscard]] QString tempo() const { return _texts.tempo; }
    void setTempo(const QString& text) { change(_texts.tempo, text); }
    [[nodiscard]] QString qtd() const { return _texts.qtd; }
    void setQtd(const QString& text) { change(_texts.qtd, text); }

    [[nodiscard]] int arrangement() const { return static_cast<int>(plan().arrangement); }
    [[nodiscard]] int badgeSize() const { return plan().badgeSize; }
    [[nodiscard]] qreal badgeDiameter() const { return plan().badgeDiameter; }
    [[nodiscard]] qreal stageMarkSize() const { return plan().stageMarkSize; }
    [[nodiscard]] qreal stageMarkRoom() const { return plan().stageMarkRoom(); }

signals:
    void inputChanged();

private:
    template <typename T>
    void change(T& field, const T& value)
    {
        if (storeInput(field, value, _dirty))
            emit inputChanged();
    }
    const HeaderPlan& plan() const;

    qreal _width = 0;
    QString _family;
    int _pixelSize = 0;
    CardHeaderTexts _texts;
    mutable bool _dirty = true;
    mutable HeaderPlan _plan;
};

#pragma once

#include "app/shared/components/drawn_item.h"

#include <QtQml/qqmlregistration.h>

class QPainter;

// The shape of a line's warning, told apart without its colour (and in greyscale): an amber
// triangle with "!" for an allergy, a red circle struck through for a "no" modifier. Painted, so it
// needs no font glyph and no shader.
class WarningIcon : public DrawnItem {
    Q_OBJECT
    QML_ELEMENT

public:
    enum Kind { Allergy = 0, Without = 1 };
    Q_ENUM(Kind)
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged)

    explicit WarningIcon(QQuickItem* parent = nullptr);

    [[nodiscard]] Kind kind() const { return _kind; }
    void setKind(Kind kind);

    void paint(QPainter* painter) override;

signals:
    void kindChanged();

private:
    Kind _kind = Allergy;
};

/*
 * Declares the object through which the page sees the board. Board changes come in through refresh
 * and reach the two models and the note's flag; the page writes its size through two setters, and
 * relayout recomputes _layout from it. The layout getters only read that one struct, which is why
 * a single signal serves them all.
 */
#pragma once

#include "app/modules/painel/painel_column_model.h"
#include "app/modules/painel/painel_layout.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class PainelBoard;

// The order-ready board's page state: the two columns as cells, the layout for the window's size
// and the not-up-to-date note. Starts the board's polls when made and stops them when it goes.
class PainelPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PainelColumnModel* preparando READ preparando CONSTANT)
    Q_PROPERTY(PainelColumnModel* prontos READ prontos CONSTANT)
    Q_PROPERTY(bool desatualizado READ desatualizado NOTIFY desatualizadoChanged)
    // The window's size in; where things go out.
    Q_PROPERTY(qreal areaWidth READ areaWidth WRITE setAreaWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal areaHeight READ areaHeight WRITE setAreaHeight NOTIFY layoutChanged)
    Q_PROPERTY(bool portrait READ portrait NOTIFY layoutChanged)
    Q_PROPERTY(qreal margin READ margin NOTIFY layoutChanged)
    Q_PROPERTY(qreal headerHeight READ headerHeight NOTIFY layoutChanged)
    Q_PROPERTY(qreal titlePixelSize READ titlePixelSize NOTIFY layoutChanged)
    Q_PROPERTY(qreal footerHeight READ footerHeight NOTIFY layoutChanged)
    Q_PROPERTY(qreal notePixelSize READ notePixelSize NOTIFY layoutChanged)
    Q_PROPERTY(qreal columnWidth READ columnWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal columnHeight READ columnHeight NOTIFY layoutChanged)
    Q_PROPERTY(qreal cellWidth READ cellWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal cellHeight READ cellHeight NOTIFY layoutChanged)
    Q_PROPERTY(qreal numberPixelSize READ numberPixelSize NOTIFY layoutChanged)
    Q_PROPERTY(int cellColumns READ cellColumns NOTIFY layoutChanged)

public:
    // Looks the board up in the bindings.
    explicit PainelPageState(QObject* parent = nullptr);
    // Defined where PainelBoard is a complete type, since it stops the board.
    ~PainelPageState() override;

    // The address of a member: it stays the same for the page state's whole life, as CONSTANT
    // promises. Changes inside the column are told by the model's own signals.
    [[nodiscard]] PainelColumnModel* preparando() { return &_preparando; }
    [[nodiscard]] PainelColumnModel* prontos() { return &_prontos; }
    [[nodiscard]] bool desatualizado() const { return _desatualizado; }

    // The size as last written, zero or negative included; only the layout calculation raises it
    // to at least 1.
    [[nodiscard]] qreal areaWidth() const { return _width; }
    [[nodiscard]] qreal areaHeight() const { return _height; }
    // An equal value is ignored; a different one lays out at once, so the getters below are
    // current when the call returns.
    void setAreaWidth(qreal width);
    void setAreaHeight(qreal height);
    [[nodiscard]] bool portrait() const { return _layout.portrait; }
    [[nodiscard]] qreal margin() const { return _layout.margin; }
    [[nodiscard]] qreal headerHeight() const { return _layout.headerHeight; }
    [[nodiscard]] qreal titlePixelSize() const { return _layout.titlePixelSize; }
    [[nodiscard]] qreal footerHeight() const { return _layout.footerHeight; }
    [[nodiscard]] qreal notePixelSize() const { return _layout.notePixelSize; }
    [[nodiscard]] qreal columnWidth() const { return _layout.columnWidth; }
    [[nodiscard]] qreal columnHeight() const { return _layout.columnHeight; }
    [[nodiscard]] qreal cellWidth() const { return _layout.cellWidth; }
    [[nodiscard]] qreal cellHeight() const { return _layout.cellHeight; }
    [[nodiscard]] qreal numberPixelSize() const { return _layout.numberPixelSize; }
    // At 1920x1080 a column area is 927 by 869 and a number 130 pixels, wanting a cell of 286 by
    // 169: 3 columns and 5 rows, so 15 cells.
    [[nodiscard]] int cellColumns() const { return _layout.columns; }

    // Does nothing when there is no current Modular.
    Q_INVOKABLE void openSettings();

signals:
    // Sent only when the flag flips, not on each failed poll.
    void desatualizadoChanged();
    void layoutChanged();

private:
    void refresh();
    void relayout();

    // Not owned. It turns null if the board is destroyed first, which refresh and the destructor
    // check.
    QPointer<PainelBoard> _board;
    PainelColumnModel _preparando;
    PainelColumnModel _prontos;
    // The value last told to the page; refresh compares the board's with it.
    bool _desatualizado = false;
    qreal _width = 0;
    qreal _height = 0;
    // Computed for size 0 by 0 at first, which yields one cell per column, the same capacity the
    // models start with.
    painel::PainelLayout _layout;
};

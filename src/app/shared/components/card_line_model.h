#pragma once

#include "app/shared/components/in_place_list_model.h"

#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

// When a line is to be started, firing by preparation time: "começar em 4 min" while it is held
// (drawn dimmed, beside a clock), "agora" once its time came; empty when it is not planned.
struct LineStart {
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool held MEMBER held)
    QML_VALUE_TYPE(lineStart)

public:
    QString text;
    bool held = false;
    friend bool operator==(const LineStart&, const LineStart&) = default;
};

// An order card's lines as one flat list: a product line, then its further lines, then the next
// product line. Each row carries everything its delegate draws, texts already fitted to the
// card's width, so a row is a handful of plain items with no state or subscription of its own.
// Updated in place at every build: a row that changes reports only the roles that changed.
class CardLineModel : public InPlaceListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the order card")

public:
    enum Kind { Line = 0, Further = 1 };
    Q_ENUM(Kind)

    enum Role {
        KindRole = Qt::UserRole + 1,
        KdsItemIdRole,
        TileIndexRole,
        BackgroundRole,
        GapRole,
        TopRole,
        BottomRole,
        EstacaoRole,
        EstacaoSizeRole,
        EstacaoSemRespostaRole,
        QtdSourceRole,
        QtdRole,
        QtdSizeRole,
        QtdVisibleRole,
        DescricaoSourceRole,
        DescricaoRole,
        DescricaoSizeRole,
        DescricaoElidedRole,
        NotasSourceRole,
        NotasRole,
        NotasSizeRole,
        NotasElidedRole,
        TemNotasRole,
        ColorRole,
        BoldRole,
        UnderlineRole,
        StrikeOutRole,
        BusyRole,
        QueuedRole,
        StartRole,
        MarcaAlergiaRole,
        MarcaSemRole,
        MarcaSizeRole,
        MarcasHeightRole,
        RowHeightRole,
        TextYRole,
        NotasYRole,
    };

    struct Row {
        int kind = Line;
        QString kdsItemId;
        // The product line's position in the card: picks the background its further lines share.
        int tileIndex = 0;
        QColor background;
        // The band above a product line that parts it from the one before (0 on the first).
        qreal gap = 0;
        // Room above and under the row's texts: a product line's inset, under its last row.
        qreal top = 0;
        qreal bottom = 0;
        // Expo: the printing location whose lines start here; empty elsewhere.
        QString estacao;
        int estacaoSize = 0;
        bool estacaoSemResposta = false;
        QString qtdSource;
        QString qtd;
        int qtdSize = 0;
        bool qtdVisible = true;
        QString descricaoSource;
        QString descricao;
        int descricaoSize = 0;
        bool descricaoElided = false;
        QString notasSource;
        QString notas;
        int notasSize = 0;
        bool notasElided = false;
        bool temNotas = false;
        QColor color;
        bool bold = true;
        bool underline = false;
        bool strikeOut = false;
        // A change of this line waits for the server; a change waits in the queue.
        bool busy = false;
        bool queued = false;
        LineStart start;
        // The line's warnings, drawn under its texts: the allergens and the "no" modifiers found
        // in its description and notes (each list joined by ", ", empty when none), their configured
        // size, and the room they take (0 for a line with none).
        QString marcaAlergia;
        QString marcaSem;
        int marcaSize = 0;
        qreal marcasHeight = 0;
        // Where the row lies, as its texts are measured: its top in the list and its height; from
        // its own top, where its quantity and description start, where its warnings start (under
        // them), where its notes start, where its start mark goes (under its own texts), and where
        // the texts end, that mark included.
        qreal rowTop = 0;
        qreal rowHeight = 0;
        qreal textY = 0;
        qreal marcasY = 0;
        qreal notasY = 0;
        qreal startY = 0;
        qreal textBottom = 0;

        friend bool operator==(const Row&, const Row&) = default;
    };

    explicit CardLineModel(QObject* parent = nullptr) : InPlaceListModel(parent) {}

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int count() const override { return static_cast<int>(_rows.size()); }
    [[nodiscard]] const std::vector<Row>& rows() const { return _rows; }
    void update(std::vector<Row> rows);

    // The height of all the rows.
    [[nodiscard]] qreal height() const;
    // Where a list that ends on a whole line ends in `room`: after the last row that fits whole,
    // or after the texts of the row below it (its description, when its notes do not fit), so no
    // line shows cut through its letters. The whole room when not even the first row's
    // description fits.
    [[nodiscard]] qreal wholeRowsIn(qreal room) const;
    // The rows whose texts end below `edge` (from the list's top).
    [[nodiscard]] int rowsBelow(qreal edge) const;

signals:
    // The rows were laid again (their places or what they wear may have changed).
    void laid();

private:
    std::vector<Row> _rows;
};

#pragma once

#include "app/modules/home/domain/entities/pedido_ref.h"
#include "app/shared/components/card_line_model.h"
#include "app/shared/components/produto_tile_logic.h"
#include "app/shared/components/creation_gate.h"
#include "app/shared/marks/warning_terms.h"
#include "framework/latest_value.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

class AppBloc;
class CardRegistry;
class QQuickItem;
class QQuickWindow;
class IPedidoActions;
class WarningMarks;

// The state behind one order card (CardKds): header texts and colours, height, the lines as one flat
// list (texts fitted to the card's width here, once per text), the taps on them, and the finish
// button's busy state. Looks up the order actions and the app state when it is made, as
// screens do. The header colour is worked out afresh whenever the order or the panel configuration
// changes, with the clock of that moment, and at every tick (each poll), with the tick's time.
class CardKdsState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // Inputs: the order (a Pedidos) and the height of the window the display is drawn in.
    Q_PROPERTY(QVariant pedido READ pedido WRITE setPedido NOTIFY pedidoChanged)
    Q_PROPERTY(qreal windowHeight READ windowHeight WRITE setWindowHeight NOTIFY windowHeightChanged)
    // The card's item: the window it is shown in gives the window height.
    Q_PROPERTY(QQuickItem* shownIn READ shownIn WRITE setShownIn NOTIFY shownInChanged)
    // The font the lines are drawn in, the kiosk's text scale, and the width of the card's list.
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY linesChanged)
    Q_PROPERTY(qreal textScale READ textScale WRITE setTextScale NOTIFY linesChanged)
    Q_PROPERTY(qreal linesWidth READ linesWidth WRITE setLinesWidth NOTIFY linesChanged)
    // The moment of the screen's latest orders publication; an invalid time is no tick.
    Q_PROPERTY(QDateTime tick READ tick WRITE setTick NOTIFY tickChanged)
    // Where the card enters by the order it shows, for the keys (none: no key reaches it).
    Q_PROPERTY(CardRegistry* registry READ registry WRITE setRegistry NOTIFY registryChanged)
    // What the card draws.
    Q_PROPERTY(QString pedidoIdText READ pedidoIdText NOTIFY cardChanged)
    Q_PROPERTY(double pedidoId READ pedidoId NOTIFY cardChanged)
    Q_PROPERTY(QString identificacao READ identificacao NOTIFY cardChanged)
    Q_PROPERTY(QString tempoLancto READ tempoLancto NOTIFY cardChanged)
    Q_PROPERTY(QString qtdItens READ qtdItens NOTIFY cardChanged)
    Q_PROPERTY(int waitingStage READ waitingStage NOTIFY cardChanged)
    Q_PROPERTY(QColor headerColor READ headerColor NOTIFY cardChanged)
    Q_PROPERTY(QColor headerTextColor READ headerTextColor NOTIFY cardChanged)
    Q_PROPERTY(QColor badgeTextColor READ badgeTextColor NOTIFY cardChanged)
    Q_PROPERTY(qreal tamFonteCabecalho READ tamFonteCabecalho NOTIFY cardChanged)
    Q_PROPERTY(qreal tamFonteQtd READ tamFonteQtd NOTIFY cardChanged)
    Q_PROPERTY(qreal cardHeight READ cardHeight NOTIFY cardChanged)
    Q_PROPERTY(CardLineModel* lines READ lines CONSTANT)
    // Some line of the order names an allergen: the header says so too.
    Q_PROPERTY(bool alergia READ alergia NOTIFY cardChanged)
    // Where every line's texts start (a product line's inset), and the quantity column: a ninth of
    // the texts' width, or what the card's widest quantity needs, at most half. The descriptions
    // of a card align after it.
    Q_PROPERTY(qreal inset READ inset NOTIFY linesChanged)
    Q_PROPERTY(qreal qtdColumn READ qtdColumn NOTIFY linesChanged)
    // The list's room under the header and the overflow marker's height (inputs), and how far the
    // list is scrolled (its top row's top from the list's top edge).
    Q_PROPERTY(qreal listRoom READ listRoom WRITE setListRoom NOTIFY listChanged)
    Q_PROPERTY(qreal markerRoom READ markerRoom WRITE setMarkerRoom NOTIFY listChanged)
    Q_PROPERTY(qreal listTop READ listTop WRITE setListTop NOTIFY listChanged)
    // Where the list ends, from the rows as their texts are measured: the height of all its rows;
    // whether they do not all fit its room; the list's height, ending on a whole line above the
    // marker when they do not; and how many lines' texts end below its bottom edge.
    Q_PROPERTY(qreal linesHeight READ linesHeight NOTIFY listChanged)
    Q_PROPERTY(bool listOverflows READ listOverflows NOTIFY listChanged)
    Q_PROPERTY(qreal listHeight READ listHeight NOTIFY listChanged)
    Q_PROPERTY(int linesBelow READ linesBelow NOTIFY listChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // What the finish button says instead of "Finalizar" for a while after a press that did not
    // finish the order (expo: lines not ready yet, a location that refused); empty otherwise.
    Q_PROPERTY(QString finishWarning READ finishWarning NOTIFY busyChanged)

public:
    explicit CardKdsState(QObject* parent = nullptr);
    ~CardKdsState() override;
    CardKdsState(const CardKdsState&) = delete;
    CardKdsState& operator=(const CardKdsState&) = delete;

    void classBegin() override {}
    // Catches up what the display announced while the card was being made.
    void componentComplete() override;

    [[nodiscard]] QVariant pedido() const { return QVariant::fromValue(shown()); }
    void setPedido(const QVariant& pedido);
    [[nodiscard]] qreal windowHeight() const { return _windowHeight; }
    void setWindowHeight(qreal height);
    [[nodiscard]] QQuickItem* shownIn() const { return _shownIn; }
    void setShownIn(QQuickItem* item);
    [[nodiscard]] QString fontFamily() const { return _fontFamily; }
    void setFontFamily(const QString& family);
    [[nodiscard]] qreal textScale() const { return _textScale; }
    void setTextScale(qreal scale);
    [[nodiscard]] qreal linesWidth() const { return _linesWidth; }
    void setLinesWidth(qreal width);
    [[nodiscard]] QDateTime tick() const { return _tick; }
    void setTick(const QDateTime& tick);
    [[nodiscard]] CardRegistry* registry() const { return _registry; }
    void setRegistry(CardRegistry* registry);

    [[nodiscard]] QString pedidoIdText() const;
    [[nodiscard]] double pedidoId() const;
    [[nodiscard]] QString identificacao() const { return _identificacao; }
    [[nodiscard]] QString tempoLancto() const { return _tempoLancto; }
    [[nodiscard]] QString qtdItens() const { return _qtdItens; }
    [[nodiscard]] int waitingStage() const { return _waitingStage; }
    [[nodiscard]] QColor headerColor() const { return _headerColor; }
    [[nodiscard]] QColor headerTextColor() const { return _headerTextColor; }
    [[nodiscard]] QColor badgeTextColor() const;
    [[nodiscard]] qreal tamFonteCabecalho() const;
    [[nodiscard]] qreal tamFonteQtd() const;
    [[nodiscard]] qreal cardHeight() const;
    [[nodiscard]] CardLineModel* lines() { return &_lines; }
    [[nodiscard]] bool alergia() const { return _alergia; }
    [[nodiscard]] qreal inset() const;
    [[nodiscard]] qreal qtdColumn() const { return _qtdColumn; }
    [[nodiscard]] qreal listRoom() const { return _listRoom; }
    void setListRoom(qreal room);
    [[nodiscard]] qreal markerRoom() const { return _markerRoom; }
    void setMarkerRoom(qreal room);
    [[nodiscard]] qreal listTop() const { return _listTop; }
    void setListTop(qreal top);
    [[nodiscard]] qreal linesHeight() const { return _linesHeight; }
    [[nodiscard]] bool listOverflows() const { return _listOverflows; }
    [[nodiscard]] qreal listHeight() const { return _listHeight; }
    [[nodiscard]] int linesBelow() const { return _linesBelow; }
    // The row of the line with this kdsItemId, -1 for none.
    Q_INVOKABLE int rowOf(const QString& kdsItemId) const;
    // A cook's tap on a line: asks for the item's next status, one change at a time per line;
    // false when nothing was asked.
    Q_INVOKABLE bool tapLine(int row);
    // The line-status key on the line with this kdsItemId: the same as a tap on it, once the card
    // has been told to bring the line into view; false when nothing was asked.
    bool keyLine(const QString& kdsItemId);
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] QString finishWarning() const { return _finishWarning; }

    // The finish button: asks the server to finish the order; the card stays usable when it refuses.
    Q_INVOKABLE void finalizar();

signals:
    void pedidoChanged();
    void windowHeightChanged();
    void shownInChanged();
    void tickChanged();
    void registryChanged();
    // A key acts on this row: the card brings it into view.
    void lineKeyed(int row);
    void cardChanged();
    void busyChanged();
    void linesChanged();
    void listChanged();

private:
    void rebuild();
    // Enters the registry under the order shown now, or leaves it for an order without an id.
    void enroll();
    // The waiting stage and the header colours at `now`; true when they changed.
    bool updateHeader(const QDateTime& now);
    void refreshBusy();
    // Fits the lines' texts to the list's width and hands the rows to the list.
    void layLines();
    // Where the list ends and what is below its edge, from the rows laid and the list's room.
    void placeList();
    [[nodiscard]] int pixels(qreal size) const;
    void followWindow(QQuickWindow* window);
    [[nodiscard]] const Pedidos& shown() const;
    QCoro::Task<> alterarStatus(std::int64_t kdsItemId, std::int64_t status, std::int64_t pedidoId);

    IPedidoActions& _actions;
    QPointer<CardRegistry> _registry;
    AppBloc& _appBloc;
    // The order shown, shared with the grid cell that handed it in (none: an empty order).
    std::shared_ptr<const Pedidos> _pedido;
    qreal _windowHeight = 0;
    QPointer<QQuickItem> _shownIn;
    QMetaObject::Connection _windowHeightConnection;
    QDateTime _tick;
    bool _busy = false;
    QString _finishWarning;

    QString _identificacao;
    QString _tempoLancto;
    QString _qtdItens;
    bool _alergia = false;
    QPointer<WarningMarks> _marks;
    int _waitingStage = 0;
    QColor _headerColor;
    QColor _headerTextColor;
    // One card line as the order gives it, before its texts are fitted.
    struct Source {
        int kind = CardLineModel::Line;
        int tileIndex = 0;
        std::optional<std::int64_t> kdsItemId;
        std::optional<Number> status;
        ProdutoLinha linha;
        QString estacao;
        bool estacaoSemResposta = false;
        bool lastOfProduct = true;
        // Firing by preparation time: when the line should start.
        QDateTime inicioPreparo;
        warning_marks::Hits hits;
    };
    std::vector<Source> _sources;
    // Some line is planned to start: the lines are laid again at every tick.
    bool _planned = false;
    CardLineModel _lines;
    QString _fontFamily;
    qreal _textScale = 1;
    qreal _linesWidth = 0;
    qreal _qtdColumn = 0;
    qreal _laidInset = -1;
    qreal _listRoom = 0;
    qreal _markerRoom = 0;
    qreal _listTop = 0;
    qreal _linesHeight = 0;
    bool _listOverflows = false;
    qreal _listHeight = 0;
    int _linesBelow = 0;
    // Lines whose change waits for the server.
    std::vector<std::int64_t> _busyItems;

    CreationGate _gate;
    Subscription _painelSubscription;
    Subscription _finishSubscription;
    Subscription _queueSubscription;
};

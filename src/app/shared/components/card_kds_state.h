#pragma once

#include "app/modules/home/domain/entities/pedidos.h"
#include "app/shared/components/produto_list_model.h"
#include "app/shared/components/creation_gate.h"
#include "framework/latest_value.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

class AppBloc;
class IPedidoActions;

// The state behind one order card (CardKds): header texts and colours, height, product lines and the
// finish button's busy state. Looks up the order actions and the app state when it is made, as
// screens do. The header colour is worked out afresh whenever the order or the panel configuration
// changes, with the clock of that moment, and at every tick (each poll), with the tick's time.
class CardKdsState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // Inputs: the order (a Pedidos) and the height of the window the display is drawn in.
    Q_PROPERTY(QVariant pedido READ pedido WRITE setPedido NOTIFY pedidoChanged)
    Q_PROPERTY(qreal windowHeight READ windowHeight WRITE setWindowHeight NOTIFY windowHeightChanged)
    // The font the quantities are drawn in (text scale applied), to size the quantity column.
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY quantidadesChanged)
    Q_PROPERTY(int qtdPixelSize READ qtdPixelSize WRITE setQtdPixelSize NOTIFY quantidadesChanged)
    // The moment of the screen's latest orders publication; an invalid time is no tick.
    Q_PROPERTY(QDateTime tick READ tick WRITE setTick NOTIFY tickChanged)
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
    Q_PROPERTY(ProdutoListModel* produtos READ produtos CONSTANT)
    // Width of the widest quantity text of the card's lines (bold on a product line, regular on a
    // further line), so that every line's quantity column can hold it and the descriptions align.
    Q_PROPERTY(qreal qtdTextWidth READ qtdTextWidth NOTIFY quantidadesChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // What the finish button says instead of "Finalizar" for a while after a press that did not
    // finish the order (expo: lines not ready yet, a location that refused); empty otherwise.
    Q_PROPERTY(QString finishWarning READ finishWarning NOTIFY busyChanged)

public:
    explicit CardKdsState(QObject* parent = nullptr);

    void classBegin() override {}
    // Catches up what the display announced while the card was being made.
    void componentComplete() override;

    [[nodiscard]] QVariant pedido() const { return QVariant::fromValue(_pedido); }
    void setPedido(const QVariant& pedido);
    [[nodiscard]] qreal windowHeight() const { return _windowHeight; }
    void setWindowHeight(qreal height);
    [[nodiscard]] QString fontFamily() const { return _fontFamily; }
    void setFontFamily(const QString& family);
    [[nodiscard]] int qtdPixelSize() const { return _qtdPixelSize; }
    void setQtdPixelSize(int size);
    [[nodiscard]] QDateTime tick() const { return _tick; }
    void setTick(const QDateTime& tick);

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
    [[nodiscard]] ProdutoListModel* produtos() { return &_produtos; }
    [[nodiscard]] qreal qtdTextWidth() const;
    // Item lines of the card's product lines from `row` on (a product line and its further lines).
    Q_INVOKABLE int linhasDesde(int row) const;
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] QString finishWarning() const { return _finishWarning; }

    // The finish button: asks the server to finish the order; the card stays usable when it refuses.
    // `byKey`: a key asked for it, not a touch.
    Q_INVOKABLE void finalizar(bool byKey = false);

signals:
    void pedidoChanged();
    void windowHeightChanged();
    void tickChanged();
    void cardChanged();
    void busyChanged();
    void quantidadesChanged();

private:
    void rebuild();
    // The waiting stage and the header colours at `now`; true when they changed.
    bool updateHeader(const QDateTime& now);
    void refreshBusy();

    IPedidoActions& _actions;
    AppBloc& _appBloc;
    Pedidos _pedido;
    qreal _windowHeight = 0;
    QDateTime _tick;
    bool _busy = false;
    QString _finishWarning;

    QString _identificacao;
    QString _tempoLancto;
    QString _qtdItens;
    int _waitingStage = 0;
    QColor _headerColor;
    QColor _headerTextColor;
    ProdutoListModel _produtos;
    // The quantity texts of the lines, with true for a product line (bold).
    std::vector<std::pair<QString, bool>> _quantidades;
    std::vector<int> _linhasPorProduto;
    QString _fontFamily;
    int _qtdPixelSize = 0;
    mutable std::optional<qreal> _qtdTextWidth;

    CreationGate _gate;
    Subscription _painelSubscription;
    Subscription _finishSubscription;
};

#pragma once

#include "app/modules/home/domain/entities/produto.h"
#include "app/shared/components/produto_list_model.h"
#include "app/shared/components/produto_tile_logic.h"
#include "app/shared/components/creation_gate.h"
#include "framework/latest_value.h"

#include <QColor>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

class AppBloc;
class IPedidoActions;

// The state behind one product line (ProdutoTile): its texts, colours and marks from the line and
// the first panel configuration, its further lines, and the tap that moves the item to its next
// status. Looks up the order actions and the app state when it is made, as screens do.
class ProdutoTileState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // Inputs.
    Q_PROPERTY(QVariant produto READ produto WRITE setProduto NOTIFY produtoChanged)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
    Q_PROPERTY(double pedidoId READ pedidoId WRITE setPedidoId NOTIFY pedidoIdChanged)
    Q_PROPERTY(bool principal READ principal WRITE setPrincipal NOTIFY principalChanged)
    // What the tile draws.
    Q_PROPERTY(QString kdsItemId READ kdsItemId NOTIFY linhaChanged)
    Q_PROPERTY(QString qtdText READ qtdText NOTIFY linhaChanged)
    Q_PROPERTY(bool qtdVisible READ qtdVisible NOTIFY linhaChanged)
    Q_PROPERTY(QString descricaoText READ descricaoText NOTIFY linhaChanged)
    Q_PROPERTY(QColor lineColor READ lineColor NOTIFY linhaChanged)
    Q_PROPERTY(QColor notesColor READ notesColor CONSTANT)
    Q_PROPERTY(bool bold READ bold NOTIFY linhaChanged)
    Q_PROPERTY(bool underline READ underline NOTIFY linhaChanged)
    Q_PROPERTY(bool strikeOut READ strikeOut NOTIFY linhaChanged)
    Q_PROPERTY(bool temNotas READ temNotas NOTIFY linhaChanged)
    Q_PROPERTY(QString notasText READ notasText NOTIFY linhaChanged)
    Q_PROPERTY(QColor background READ background NOTIFY indexChanged)
    Q_PROPERTY(qreal inset READ inset NOTIFY linhaChanged)
    Q_PROPERTY(qreal tamFonteQtd READ tamFonteQtd NOTIFY linhaChanged)
    Q_PROPERTY(qreal tamFonteDescricao READ tamFonteDescricao NOTIFY linhaChanged)
    Q_PROPERTY(qreal tamFonteObservacao READ tamFonteObservacao NOTIFY linhaChanged)
    Q_PROPERTY(ProdutoListModel* subProdutos READ subProdutos CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // Expo: the printing location whose lines start at this one ("Local 2"); empty elsewhere.
    Q_PROPERTY(QString estacaoText READ estacaoText NOTIFY linhaChanged)
    // That location does not answer: the label says so in red.
    Q_PROPERTY(bool estacaoSemResposta READ estacaoSemResposta NOTIFY linhaChanged)
    // The line's new status waits in the queue for the server to be reached.
    Q_PROPERTY(bool queued READ queued NOTIFY queuedChanged)

public:
    explicit ProdutoTileState(QObject* parent = nullptr);

    void classBegin() override {}
    // Catches up what the display announced while the card was being made.
    void componentComplete() override;

    [[nodiscard]] QVariant produto() const { return QVariant::fromValue(_produto); }
    void setProduto(const QVariant& produto);
    [[nodiscard]] int index() const { return _index; }
    void setIndex(int index);
    [[nodiscard]] double pedidoId() const { return _pedidoId; }
    void setPedidoId(double pedidoId);
    [[nodiscard]] bool principal() const { return _principal; }
    void setPrincipal(bool principal);

    [[nodiscard]] QString kdsItemId() const;
    [[nodiscard]] QString estacaoText() const { return _produto.estacao.value_or(QString()); }
    [[nodiscard]] bool estacaoSemResposta() const { return _produto.estacaoSemResposta; }
    [[nodiscard]] QString qtdText() const { return _linha.qtdText; }
    [[nodiscard]] bool qtdVisible() const { return _linha.qtdVisible; }
    [[nodiscard]] QString descricaoText() const { return _linha.descricaoText; }
    [[nodiscard]] QColor lineColor() const { return QColor::fromRgba(_linha.color); }
    // Notes keep the default text colour even on a cancelled or changed line.
    [[nodiscard]] static QColor notesColor() { return QColor::fromRgba(kDefaultLineColor); }
    [[nodiscard]] bool bold() const { return _linha.bold; }
    [[nodiscard]] bool underline() const { return _linha.decoration == StatusDecoration::Underline; }
    [[nodiscard]] bool strikeOut() const { return _linha.decoration == StatusDecoration::StrikeOut; }
    [[nodiscard]] bool temNotas() const { return _linha.notas.has_value(); }
    [[nodiscard]] QString notasText() const { return _linha.notas.value_or(QString()); }
    [[nodiscard]] QColor background() const { return QColor::fromRgba(tileBackground(_index)); }
    [[nodiscard]] qreal inset() const;
    [[nodiscard]] qreal tamFonteQtd() const;
    [[nodiscard]] qreal tamFonteDescricao() const;
    [[nodiscard]] qreal tamFonteObservacao() const;
    [[nodiscard]] ProdutoListModel* subProdutos() { return &_subProdutos; }
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] bool queued() const { return _queued; }

    // A cook's tap: asks for the item's next status, one change at a time per line.
    Q_INVOKABLE void tap();

signals:
    void produtoChanged();
    void indexChanged();
    void pedidoIdChanged();
    void principalChanged();
    void linhaChanged();
    void busyChanged();
    void queuedChanged();

private:
    void refreshQueued();
    void rebuild();
    void setBusy(bool busy);
    QCoro::Task<> alterarStatus();

    IPedidoActions& _actions;
    AppBloc& _appBloc;
    Produto _produto;
    int _index = 0;
    double _pedidoId = 0;
    bool _principal = true;
    bool _busy = false;
    bool _queued = false;
    ProdutoLinha _linha;
    ProdutoListModel _subProdutos;
    CreationGate _gate;
    Subscription _painelSubscription;
    Subscription _queueSubscription;
};

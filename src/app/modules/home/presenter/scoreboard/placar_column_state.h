#pragma once

#include "app/modules/home/domain/entities/produtos_placar.h"
#include "app/modules/home/presenter/scoreboard/placar_model.h"
#include "app/modules/home/presenter/scoreboard/placar_rows.h"
#include "framework/latest_value.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <vector>

class AppBloc;
class WarningMarks;

// The reply's scoreboard list as one opaque value. A bare std::vector read by a QML binding turns
// into a script sequence, which does not come back to C++ as the vector.
struct ProdutosPlacarLista {
    std::vector<ProdutosPlacar> produtos;
};

// The scoreboard column's state: its rows from the latest orders reply, and its colours and font
// sizes from the app-wide scoreboard configuration (looked up when the state is made, followed as it
// is republished).
//
// `produtosPlacar` takes the reply's scoreboard list as a ProdutosPlacarLista; anything else (an
// absent list: an empty QVariant) draws no rows.
class PlacarColumnState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant produtosPlacar READ produtosPlacar WRITE setProdutosPlacar NOTIFY produtosPlacarChanged)
    Q_PROPERTY(PlacarModel* model READ model CONSTANT)
    // Rows a longer list adds to the model at a time (0: all at once); the rest wait for
    // showMoreRows(). Each new row is a few texts to make and draw, and a whole scoreboard made in
    // one frame took that frame past 33 ms.
    Q_PROPERTY(int rowStep READ rowStep WRITE setRowStep NOTIFY rowStepChanged)
    // Rows of the latest list not in the model yet.
    Q_PROPERTY(bool rowsPending READ rowsPending NOTIFY rowsPendingChanged)
    Q_PROPERTY(QColor corFundo READ corFundo NOTIFY aparenciaChanged)
    Q_PROPERTY(QColor corCabecalho READ corCabecalho NOTIFY aparenciaChanged)
    Q_PROPERTY(QColor corTextoCabecalho READ corTextoCabecalho NOTIFY aparenciaChanged)
    Q_PROPERTY(QColor corTextoLinhas READ corTextoLinhas NOTIFY aparenciaChanged)
    Q_PROPERTY(qreal tamFonteDescricao READ tamFonteDescricao NOTIFY aparenciaChanged)
    Q_PROPERTY(qreal tamFonteQtd READ tamFonteQtd NOTIFY aparenciaChanged)
    Q_PROPERTY(qreal tamFonteObservacao READ tamFonteObservacao NOTIFY aparenciaChanged)

public:
    explicit PlacarColumnState(QObject* parent = nullptr);

    [[nodiscard]] QVariant produtosPlacar() const { return _produtosPlacar; }
    void setProdutosPlacar(const QVariant& produtos);
    [[nodiscard]] PlacarModel* model() { return &_model; }
    [[nodiscard]] int rowStep() const { return _rowStep; }
    void setRowStep(int step);
    [[nodiscard]] bool rowsPending() const { return _rowsPending; }
    // Adds the next `rowStep` rows of the latest list.
    Q_INVOKABLE void showMoreRows();

    [[nodiscard]] QColor corFundo() const { return QColor::fromRgba(_aparencia.corFundo); }
    [[nodiscard]] QColor corCabecalho() const { return QColor::fromRgba(_aparencia.corCabecalho); }
    [[nodiscard]] QColor corTextoCabecalho() const { return QColor::fromRgba(_aparencia.corTextoCabecalho); }
    [[nodiscard]] QColor corTextoLinhas() const { return QColor::fromRgba(_aparencia.corTextoLinhas); }
    [[nodiscard]] qreal tamFonteDescricao() const { return _aparencia.tamFonteDescricao; }
    [[nodiscard]] qreal tamFonteQtd() const { return _aparencia.tamFonteQtd; }
    [[nodiscard]] qreal tamFonteObservacao() const { return _aparencia.tamFonteObservacao; }

signals:
    void produtosPlacarChanged();
    void aparenciaChanged();
    void rowStepChanged();
    void rowsPendingChanged();

private:
    void applyPlacar();
    // The rows of the list held, their warnings too.
    void describeRows();
    void showRows();

    AppBloc& _appBloc;
    QPointer<WarningMarks> _marks;
    QVariant _produtosPlacar;
    PlacarModel _model;
    // The latest list's rows, of which the model holds the first ones.
    std::vector<PlacarLinha> _linhas;
    int _rowStep = 0;
    bool _rowsPending = false;
    PlacarAparencia _aparencia;
    Subscription _placarSubscription;
};

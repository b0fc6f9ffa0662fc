#pragma once

#include "app/modules/home/presenter/speed/service_speed_strip.h"
#include "app/modules/home/domain/entities/produtos_placar.h"
#include "app/modules/configuracoes/domain/entities/display_defaults.h"
#include "app/modules/home/presenter/grid/pedidos_grid_model.h"
#include "app/modules/home/presenter/board/published_orders.h"
#include "app/shared/components/card_kds_logic.h"
#include "framework/latest_value.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class AppBloc;
class Failure;
class HistoryRecorder;
class OrdersBoard;
class ILocalStorage;
class ISoundPlayer;
class ResponseState;
struct PainelPedidos;

// The kitchen display's state: polls the orders on the configured period (skipping ticks while
// another page covers the display), rings the new-order sound and turns every orders outcome into
// what the page draws: the logo, the error or welcome text, or the grid of cards beside the
// scoreboard.
class HomePageState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Body body READ body NOTIFY bodyChanged)
    Q_PROPERTY(bool welcome READ welcome NOTIFY bodyChanged)
    Q_PROPERTY(PedidosGridModel* pedidos READ pedidos CONSTANT)
    // The same orders as one list per publication, for the keys and the recall.
    Q_PROPERTY(PublishedOrders* published READ published CONSTANT)
    Q_PROPERTY(int columns READ columns NOTIFY layoutChanged)
    Q_PROPERTY(qreal margemEsquerda READ margemEsquerda NOTIFY layoutChanged)
    Q_PROPERTY(qreal margemSuperior READ margemSuperior NOTIFY layoutChanged)
    Q_PROPERTY(qreal margemDireita READ margemDireita NOTIFY layoutChanged)
    Q_PROPERTY(qreal margemInferior READ margemInferior NOTIFY layoutChanged)
    Q_PROPERTY(bool usarPlacar READ usarPlacar NOTIFY layoutChanged)
    // The height of the window the display is drawn in; the cards share it by the configured rows.
    Q_PROPERTY(qreal screenHeight READ screenHeight WRITE setScreenHeight NOTIFY layoutChanged)
    Q_PROPERTY(qreal cardHeight READ cardHeight NOTIFY layoutChanged)
    Q_PROPERTY(QVariant produtosPlacar READ produtosPlacar NOTIFY produtosPlacarChanged)
    Q_PROPERTY(int attentionTime READ attentionTime NOTIFY attentionTimeChanged)
    Q_PROPERTY(int pollInterval READ pollInterval NOTIFY pollIntervalChanged)
    // The moment of the latest orders publication; the cards work their time-driven header colour
    // out again at each one.
    Q_PROPERTY(QDateTime tick READ tick NOTIFY tickChanged)
    // The route this page answers for; ticks fetch only while it is the topmost one. Taken from
    // the router when the page is made, which is when its route has just been pushed.
    Q_PROPERTY(QString routePath READ routePath WRITE setRoutePath NOTIFY routePathChanged)
    // Polls fail while the orders stay on screen: the banner across the top and its text, which
    // ticks every second while it lasts.
    Q_PROPERTY(bool outage READ outage NOTIFY outageChanged)
    Q_PROPERTY(QString outageText READ outageText NOTIFY outageChanged)
    // The queue of taps could not be written to disk: the banner stands, outage or not.
    Q_PROPERTY(bool queueNotKept READ queueNotKept NOTIFY outageChanged)
    // Today's speed of service, from the order history.
    Q_PROPERTY(ServiceSpeedStrip* speed READ speed CONSTANT)

public:
    enum class Body { Loading, Error, Orders };
    Q_ENUM(Body)

    explicit HomePageState(QObject* parent = nullptr);
    ~HomePageState() override;

    void classBegin() override {}
    void componentComplete() override;

    [[nodiscard]] Body body() const { return _body; }
    [[nodiscard]] bool welcome() const { return _ip.isEmpty(); }
    [[nodiscard]] PedidosGridModel* pedidos() { return &_pedidos; }
    [[nodiscard]] PublishedOrders* published() { return &_published; }
    [[nodiscard]] int columns() const { return _pedidos.columns(); }
    [[nodiscard]] qreal margemEsquerda() const { return _margins[0]; }
    [[nodiscard]] qreal margemSuperior() const { return _margins[1]; }
    [[nodiscard]] qreal margemDireita() const { return _margins[2]; }
    [[nodiscard]] qreal margemInferior() const { return _margins[3]; }
    [[nodiscard]] bool usarPlacar() const { return _usarPlacar; }
    [[nodiscard]] qreal screenHeight() const { return _screenHeight; }
    void setScreenHeight(qreal height);
    [[nodiscard]] qreal cardHeight() const { return ::cardHeight(_screenHeight, _qtdLinhas); }
    [[nodiscard]] QVariant produtosPlacar() const { return _produtosPlacar; }
    [[nodiscard]] int attentionTime() const { return _attentionTime; }
    [[nodiscard]] int pollInterval() const { return _timer.isActive() ? _timer.interval() : 0; }
    [[nodiscard]] QDateTime tick() const { return _tick; }
    [[nodiscard]] QString routePath() const { return _routePath; }
    void setRoutePath(const QString& path);
    [[nodiscard]] bool outage() const { return _outageSince.isValid(); }
    [[nodiscard]] QString outageText() const { return _outageText; }
    [[nodiscard]] bool queueNotKept() const { return !_queueProblem.isEmpty(); }
    [[nodiscard]] ServiceSpeedStrip* speed() { return &_speed; }

    // The gear button: the settings page goes over the display, which keeps running underneath.
    Q_INVOKABLE void openSettings();

signals:
    void bodyChanged();
    void layoutChanged();
    void produtosPlacarChanged();
    void attentionTimeChanged();
    void pollIntervalChanged();
    void tickChanged();
    void routePathChanged();
    void outageChanged();
    // After every tick of the polling timer; `fetched` is false when another page was on top.
    void ticked(bool fetched);

private:
    QCoro::Task<> _startTimer();
    QCoro::Task<> onPainel(PainelPedidos painel);
    QCoro::Task<> refreshIp();
    void onTick();
    void showOutcome(const ResponseState& outcome);
    void applyLayout();
    void scheduleRebuild();
    void refreshSpeed();
    void showPlacar(const std::optional<std::vector<ProdutosPlacar>>& produtos);
    void setBody(Body body);
    // A failed poll: true when the orders stay up under the banner.
    void onOutage(const std::shared_ptr<const Failure>& failure);
    void refreshOutageText();
    void setAttentionTime(int minutes);
    [[nodiscard]] bool soundOn() const;

    OrdersBoard& _homeBloc;
    // Feed the order history while the home screen lives, one per printing location shown (none
    // without a history store).
    std::vector<std::unique_ptr<HistoryRecorder>> _history;
    ServiceSpeedStrip _speed;
    AppBloc& _appBloc;
    ILocalStorage& _storage;
    ISoundPlayer& _player;

    PedidosGridModel _pedidos;
    PublishedOrders _published;
    QTimer _timer;
    Subscription _layoutSubscription;
    Subscription _placarSubscription;
    Subscription _painelSubscription;
    Subscription _pedidosSubscription;
    // Only the newest configuration value may start the timer once its store read returns.
    quint64 _painelGeneration = 0;
    bool _rebuildPending = false;

    QString _ip;
    QString _routePath;
    int _attentionTime = 0;
    Body _body = Body::Loading;
    qreal _margins[4] = {display_defaults::kMargemPedido, display_defaults::kMargemPedido,
                         display_defaults::kMargemPedido, display_defaults::kMargemPedido};
    bool _usarPlacar = false;
    qreal _screenHeight = 0;
    std::optional<std::int64_t> _qtdLinhas;
    QVariant _produtosPlacar;
    // The list behind _produtosPlacar, to tell a new list from the same one published again.
    std::optional<std::vector<ProdutosPlacar>> _produtosPlacarShown;
    QDateTime _tick;

    // Orders stay up through failed polls once this run has shown them, unless the kitchen chose
    // the logo and the error text.
    QDateTime _outageSince;
    QString _outageRefusal;
    QString _outageText;
    QTimer _outageClock;
    Subscription _queueSubscription;
    Subscription _outageSubscription;
    QString _queueProblem;
    Subscription _queueProblemSubscription;
};

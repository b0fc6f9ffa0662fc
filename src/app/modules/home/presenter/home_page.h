#pragma once

#include "app/modules/home/presenter/speed/service_speed_strip.h"
#include "app/modules/home/domain/entities/produtos_placar.h"
#include "app/modules/configuracoes/domain/entities/display_defaults.h"
#include "app/modules/home/presenter/actions/undo_window.h"
#include "app/modules/home/presenter/board/missed_orders.h"
#include "app/modules/home/presenter/board/outage_banner.h"
#include "app/modules/home/presenter/board/poll_clock.h"
#include "app/modules/home/presenter/board/published_orders.h"
#include "app/modules/home/presenter/board/refusal_notices.h"
#include "app/modules/home/presenter/expo/station_strip.h"
#include "app/modules/home/presenter/fire/fire_planner.h"
#include "app/modules/home/presenter/grid/pedidos_grid_model.h"
#include "app/modules/home/presenter/sound/sound_cue.h"
#include "app/shared/components/card_kds_logic.h"
#include "framework/latest_value.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class AppBloc;
class HistoryFeed;
class ServiceStatus;
class ISoundPlayer;
class PrepTimeLearner;
class SiblingOrders;
class OrdersBoard;
class ILocalStorage;
class ResponseState;
struct ResponseKorvelKdsPedidos;
struct PainelPedidos;

// The kitchen display's state: turns every orders outcome into what the page draws (the logo, the
// error or welcome text, or the grid of cards beside the scoreboard) and the layout the
// configuration asks for. Its parts do the rest, each on its own: the poll clock, the outage
// banner, the notices of refused queued taps and the new-order sound cue.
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
    // The moment of the latest orders publication; the cards work their time-driven header colour
    // out again at each one.
    Q_PROPERTY(QDateTime tick READ tick NOTIFY tickChanged)
    // The route this page answers for; ticks fetch only while it is the topmost one. Taken from
    // the router when the page is made, which is when its route has just been pushed.
    Q_PROPERTY(QString routePath READ routePath WRITE setRoutePath NOTIFY routePathChanged)
    // The banner across the top while polls fail or the queue cannot be written.
    Q_PROPERTY(OutageBanner* outageBanner READ outageBanner CONSTANT)
    // An expo's locations, while one of them does not answer.
    Q_PROPERTY(StationStrip* stationStates READ stationStates CONSTANT)
    // Today's speed of service, from the order history.
    Q_PROPERTY(ServiceSpeedStrip* speed READ speed CONSTANT)
    // For a minute after a restart that systemd's watchdog forced: the screen says so.
    Q_PROPERTY(bool restartedItself READ restartedItself NOTIFY restartedItselfChanged)
    // Firing by preparation time: each line says when to start.
    Q_PROPERTY(bool firing READ firing NOTIFY firingChanged)
    // The bar at the bottom edge that takes a finish back.
    Q_PROPERTY(UndoWindow* undo READ undo CONSTANT)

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
    [[nodiscard]] PollClock& pollClock() { return _pollClock; }
    [[nodiscard]] QDateTime tick() const { return _tick; }
    [[nodiscard]] QString routePath() const { return _routePath; }
    void setRoutePath(const QString& path);
    [[nodiscard]] OutageBanner* outageBanner() { return &_outageBanner; }
    [[nodiscard]] StationStrip* stationStates() { return &_stationStates; }
    [[nodiscard]] ServiceSpeedStrip* speed() { return &_speed; }
    [[nodiscard]] bool restartedItself() const;
    [[nodiscard]] bool firing() const { return _firing; }
    [[nodiscard]] UndoWindow* undo();

    // The gear button: the settings page goes over the display, which keeps running underneath.
    Q_INVOKABLE void openSettings();

signals:
    void bodyChanged();
    void layoutChanged();
    void produtosPlacarChanged();
    void attentionTimeChanged();
    void tickChanged();
    void routePathChanged();
    void restartedItselfChanged();
    void firingChanged();

private:
    QCoro::Task<> _startTimer();
    QCoro::Task<> onPainel(PainelPedidos painel);
    QCoro::Task<> refreshIp();
    // The undo window's seconds: the environment's, else the stored setting, else the default.
    QCoro::Task<> readUndoWindow();
    void showOutcome(const ResponseState& outcome);
    void applyLayout();
    void scheduleRebuild();
    void refreshSpeed();
    void noteMissed(const QString& station, std::int64_t kdsPedidoId, const QString& identificacao, int shortBy);
    void showPlacar(const std::optional<std::vector<ProdutosPlacar>>& produtos);
    void setBody(Body body);
    void setAttentionTime(int minutes);
    // The switch as stored, unless KDS_FIRE says 1 or 0.
    QCoro::Task<> readFiring();
    // The orders with each line's start, when firing; a held line whose time came beeps once.
    [[nodiscard]] std::vector<Pedidos> planned(const ResponseKorvelKdsPedidos& reply, bool rang);

    // The orders shown: one printing location's (HomeBloc) or several stations' (ExpoBoard).
    OrdersBoard& _board;
    AppBloc& _appBloc;
    ILocalStorage& _storage;
    // The order history's feed, whose writes refresh the speed strip; null without one.
    HistoryFeed* _history = nullptr;
    // Orders the kitchen may have missed, as the history tells them.
    MissedOrders _missed;
    // What systemd is told of the display; null without one (tests of the page alone).
    ServiceStatus* _service = nullptr;
    ServiceSpeedStrip _speed;

    PedidosGridModel _pedidos;
    PublishedOrders _published;
    PollClock _pollClock;
    OutageBanner _outageBanner;
    StationStrip _stationStates;
    RefusalNotices _notices;
    SoundCue _sound;
    ISoundPlayer& _player;
    std::unique_ptr<PrepTimeLearner> _learner;
    std::unique_ptr<SiblingOrders> _siblings;
    FirePlanner _fire;
    bool _firing = false;
    Subscription _layoutSubscription;
    Subscription _placarSubscription;
    Subscription _painelSubscription;
    Subscription _pedidosSubscription;
    Subscription _queueSubscription;
    // Only the newest configuration value may start the timer once its store read returns.
    quint64 _painelGeneration = 0;
    bool _rebuildPending = false;

    QString _ip;
    QString _undoProblem;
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
};

#pragma once

#include "app/history/prep_times.h"
#include "app/history/service_speed.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>

class HistoryStore;
class QTimer;

// The speed-of-service page: one service day of the order history beside the same weekday a week
// before (orders and median time from launch to leaving, hour by hour) and the day's slowest
// products, for any of the days the history keeps. The figures are read on the history's worker;
// the page shows the day before its figures come.
class SpeedPageState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // False without a working order history: the page says so instead of charts.
    Q_PROPERTY(bool available READ available NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // 0 for today's service day, -1 for yesterday's, down to -(kept days - 1).
    Q_PROPERTY(int dayOffset READ dayOffset WRITE setDayOffset NOTIFY changed)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY changed)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY changed)
    Q_PROPERTY(QString dayText READ dayText NOTIFY changed)
    // Legend names of the two days.
    Q_PROPERTY(QString dayLabel READ dayLabel NOTIFY changed)
    Q_PROPERTY(QString compareLabel READ compareLabel NOTIFY changed)
    // The day's totals, one line.
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY changed)
    // The day's orders that reached the display late: how many, and the worst.
    Q_PROPERTY(QString arrivalsText READ arrivalsText NOTIFY changed)
    // The hours charted ("11", "12", ...): from the first to the last with orders on either day.
    Q_PROPERTY(QStringList hourLabels READ hourLabels NOTIFY changed)
    Q_PROPERTY(QVariantList ordersDay READ ordersDay NOTIFY changed)
    Q_PROPERTY(QVariantList ordersCompare READ ordersCompare NOTIFY changed)
    Q_PROPERTY(QVariantList medianDay READ medianDay NOTIFY changed)
    Q_PROPERTY(QVariantList medianCompare READ medianCompare NOTIFY changed)
    // Each value axis: its top and how many ticks (whole steps of 1, 2 or 5 times a power of ten).
    Q_PROPERTY(double ordersMax READ ordersMax NOTIFY changed)
    Q_PROPERTY(int ordersTicks READ ordersTicks NOTIFY changed)
    Q_PROPERTY(double medianMax READ medianMax NOTIFY changed)
    Q_PROPERTY(int medianTicks READ medianTicks NOTIFY changed)
    // The slowest products, slowest first: each a map of "descricao" (the server's name, drawn as
    // plain text), "minutos" (the median, to a tenth) and "texto" (the median as shown); the bars'
    // full length, and the longest name for the names' column.
    Q_PROPERTY(QVariantList products READ products NOTIFY changed)
    Q_PROPERTY(double productsMax READ productsMax NOTIFY changed)
    Q_PROPERTY(QString widestProduct READ widestProduct NOTIFY changed)
    Q_PROPERTY(bool hasOrders READ hasOrders NOTIFY changed)
    // The preparation times learned over the last two weeks, per product and station: each a map
    // of "descricao", "detalhe", "aprendido", "linhas" and "digitado" texts, "estacao" when the
    // history holds several stations.
    Q_PROPERTY(QVariantList prepTimes READ prepTimes NOTIFY prepTimesChanged)

public:
    explicit SpeedPageState(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    // What the page reads from; by default the application's history and the server's clock. The
    // clock gives an invalid time while the server's is not known yet. `roughClock` tells the
    // server's time as far as the first replies do: the page shows that service day at once and
    // moves to the clock's own once it is known, should that be another. Without either the page waits.
    void setSource(HistoryStore* store, std::function<QDateTime()> clock, std::function<QDateTime()> roughClock = {});
    static constexpr std::chrono::milliseconds kClockRetry {500};

    [[nodiscard]] bool available() const;
    [[nodiscard]] bool loading() const { return _loading; }
    [[nodiscard]] int dayOffset() const { return _dayOffset; }
    void setDayOffset(int offset);
    [[nodiscard]] bool canGoBack() const;
    [[nodiscard]] bool canGoForward() const { return _dayOffset < 0; }
    [[nodiscard]] QString dayText() const;
    [[nodiscard]] QString dayLabel() const;
    [[nodiscard]] QString compareLabel() const;
    [[nodiscard]] QString summaryText() const { return _summaryText; }
    [[nodiscard]] QString arrivalsText() const { return _arrivalsText; }
    [[nodiscard]] QStringList hourLabels() const { return _hourLabels; }
    [[nodiscard]] QVariantList ordersDay() const { return _ordersDay; }
    [[nodiscard]] QVariantList ordersCompare() const { return _ordersCompare; }
    [[nodiscard]] QVariantList medianDay() const { return _medianDay; }
    [[nodiscard]] QVariantList medianCompare() const { return _medianCompare; }
    [[nodiscard]] double ordersMax() const { return _ordersAxis.top; }
    [[nodiscard]] int ordersTicks() const { return _ordersAxis.ticks; }
    [[nodiscard]] double medianMax() const { return _medianAxis.top; }
    [[nodiscard]] int medianTicks() const { return _medianAxis.ticks; }
    [[nodiscard]] QVariantList products() const { return _products; }
    [[nodiscard]] double productsMax() const { return _productsAxis.top; }
    [[nodiscard]] QString widestProduct() const { return _widestProduct; }
    [[nodiscard]] bool hasOrders() const { return _hasOrders; }
    [[nodiscard]] QVariantList prepTimes() const { return _prepTimes; }
    // One row of the learned times as the page writes it; "detalhe" tells apart the rows of one
    // product: its preparation modes, and its station where several are kept.
    [[nodiscard]] static QVariantMap prepTimeRow(const history::LearnedPrep& learned, bool withStation);
    // Every row, the station shown where the history holds several; rows still alike (two products
    // of one name) add the product's code.
    [[nodiscard]] static QVariantList prepTimeRows(const QList<history::LearnedPrep>& learned);

    Q_INVOKABLE void previousDay() { setDayOffset(_dayOffset - 1); }
    Q_INVOKABLE void nextDay() { setDayOffset(_dayOffset + 1); }

    // A value axis from 0 that shows `value`: about five whole steps of 1, 2 or 5 times a power of
    // ten, the top the first step at or above the value.
    struct Axis {
        double top = 1;
        int ticks = 2;
        friend bool operator==(const Axis&, const Axis&) = default;
    };
    [[nodiscard]] static Axis axisFor(double value);

signals:
    void changed();
    // The figures of the day on screen came in.
    void loaded();
    void prepTimesChanged();

private:
    [[nodiscard]] QDateTime dayStart() const;
    void load();
    // Once the server's clock is known: the day it names, should "today" have been taken from a
    // rough clock.
    void confirmToday();
    void show(const history::DayReport& day, const history::DayReport& weekBefore);

    QPointer<HistoryStore> _store;
    std::function<QDateTime()> _clock;
    std::function<QDateTime()> _roughClock;
    // Today's service day, fixed when the page opens so the offsets keep meaning the same days.
    QDateTime _today;
    // False while _today came from the rough clock.
    bool _todaySure = false;
    QTimer* _confirm = nullptr;
    int _dayOffset = 0;
    bool _loading = false;
    quint64 _generation = 0;

    QString _summaryText;
    QString _arrivalsText;
    QStringList _hourLabels;
    QVariantList _ordersDay;
    QVariantList _ordersCompare;
    QVariantList _medianDay;
    QVariantList _medianCompare;
    Axis _ordersAxis;
    Axis _medianAxis;
    QVariantList _products;
    QString _widestProduct;
    Axis _productsAxis;
    bool _hasOrders = false;
    QVariantList _prepTimes;
    bool _prepTimesRead = false;
};

#pragma once

#include <QAbstractAnimation>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

// Slides a newly made card in from the right, once its turn along the grid's diagonals has come:
// `distance` right of its place until `delay` has passed, then to its place over `duration`, on
// the standard ease. Only the item's own x changes per frame (the card moves whole). Timed by the
// animation clock the QML animations share, so the slides keep pace with the rest of the screen.
class EntrySlide : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // Read when the item is made: the slide starts then.
    Q_PROPERTY(int delay READ delay WRITE setDelay NOTIFY delayChanged)
    Q_PROPERTY(qreal distance READ distance WRITE setDistance NOTIFY distanceChanged)
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)
    // How far right of its place the card is now; the distance until the slide starts.
    Q_PROPERTY(qreal offset READ offset NOTIFY offsetChanged)
    // Waiting for its turn or sliding.
    Q_PROPERTY(bool sliding READ sliding NOTIFY slidingChanged)

public:
    explicit EntrySlide(QQuickItem* parent = nullptr);
    ~EntrySlide() override;

    [[nodiscard]] int delay() const { return _delay; }
    void setDelay(int delay);
    [[nodiscard]] qreal distance() const { return _distance; }
    void setDistance(qreal distance);
    [[nodiscard]] int duration() const { return _duration; }
    void setDuration(int duration);
    [[nodiscard]] qreal offset() const { return _offset; }
    [[nodiscard]] bool sliding() const;

    // Where the card is `elapsed` ms after it was made.
    [[nodiscard]] static qreal offsetAt(int elapsed, int delay, int duration, qreal distance);

signals:
    void delayChanged();
    void distanceChanged();
    void durationChanged();
    void offsetChanged();
    void slidingChanged();

protected:
    void componentComplete() override;

private:
    class Clock;
    void advance(int elapsed);
    void setOffset(qreal offset);

    int _delay = 0;
    qreal _distance = 50;
    int _duration = 250;
    qreal _offset = 50;
    // The slide's time, on the shared animation clock; part of this item, not an object of the
    // scene.
    std::unique_ptr<Clock> _clock;
};

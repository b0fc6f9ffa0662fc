#pragma once

#include "app/keys/held_keys.h"
#include "app/keys/key_map.h"
#include "app/modules/home/presenter/grid/grid_selection.h"
#include "app/modules/home/presenter/board/published_orders.h"

#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <deque>
#include <set>
#include <vector>

// The kitchen display driven by a bump bar or a keyboard: takes the key events of the home screen,
// looks them up in the installer's key map and turns them into selection moves, finishes and line
// taps asked of the published orders (the same requests and busy states as the card's own
// "Finalizar" and a touch on the line), and scrolls that the page carries out. Held keys never
// repeat a finish, a status change or a view's toggle.
class BumpBar : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The orders on screen, one whole list per publication, and how the page shows them. The keys
    // act on orders only while their grid is shown.
    Q_PROPERTY(PublishedOrders* orders READ orders WRITE setOrders NOTIFY ordersChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged)
    // The first grid index on screen and how many cells one screen holds.
    Q_PROPERTY(int firstVisible READ firstVisible WRITE setFirstVisible NOTIFY firstVisibleChanged)
    Q_PROPERTY(int visibleCount READ visibleCount WRITE setVisibleCount NOTIFY visibleCountChanged)
    // The selected card's row, -1 before any key.
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY selectionChanged)
    // The line cursor inside the selected card: the item's kdsItemId ("" for none) and the row of
    // the card's product line that holds it.
    Q_PROPERTY(QString lineItemId READ lineItemId NOTIFY lineChanged)
    Q_PROPERTY(int lineProductRow READ lineProductRow NOTIFY lineChanged)
    // True while a key was pressed in the last `keyboardIdleMs`: the cards show their positions.
    Q_PROPERTY(bool numbersShown READ numbersShown NOTIFY numbersShownChanged)
    Q_PROPERTY(int keyboardIdleMs READ keyboardIdleMs WRITE setKeyboardIdleMs NOTIFY timingChanged)
    // The recall view; it closes by itself after `recallIdleMs` without a key.
    Q_PROPERTY(bool recallOpen READ recallOpen NOTIFY recallOpenChanged)
    Q_PROPERTY(int recallIdleMs READ recallIdleMs WRITE setRecallIdleMs NOTIFY timingChanged)
    // The speed-of-service page; it closes by itself after `speedIdleMs` without a key or a touch.
    Q_PROPERTY(bool speedOpen READ speedOpen NOTIFY speedOpenChanged)
    Q_PROPERTY(int speedIdleMs READ speedIdleMs WRITE setSpeedIdleMs NOTIFY timingChanged)

public:
    static constexpr int kKeyboardIdleMs = 60'000;
    static constexpr int kRecallIdleMs = 15'000;
    static constexpr int kSpeedIdleMs = 60'000;

    explicit BumpBar(QQuickItem* parent = nullptr);

    [[nodiscard]] PublishedOrders* orders() const { return _orders; }
    void setOrders(PublishedOrders* orders);
    [[nodiscard]] int columns() const { return _columns; }
    void setColumns(int columns);
    [[nodiscard]] int firstVisible() const { return _firstVisible; }
    void setFirstVisible(int index);
    [[nodiscard]] int visibleCount() const { return _visibleCount; }
    void setVisibleCount(int count);
    [[nodiscard]] int selectedRow() const { return _selection.row(); }
    [[nodiscard]] QString lineItemId() const;
    [[nodiscard]] int lineProductRow() const;
    [[nodiscard]] bool numbersShown() const { return _numbersShown; }
    [[nodiscard]] int keyboardIdleMs() const { return _keyboardIdle.interval(); }
    void setKeyboardIdleMs(int ms);
    [[nodiscard]] bool recallOpen() const { return _recallOpen; }
    [[nodiscard]] int recallIdleMs() const { return _recallIdle.interval(); }
    void setRecallIdleMs(int ms);
    [[nodiscard]] bool speedOpen() const { return _speedOpen; }
    [[nodiscard]] int speedIdleMs() const { return _speedIdle.interval(); }
    void setSpeedIdleMs(int ms);

    // The recall button beside the gear.
    Q_INVOKABLE void openRecall();
    Q_INVOKABLE void closeRecall();
    // The speed button beside the recall button; a touch on the page keeps it open.
    Q_INVOKABLE void openSpeed();
    Q_INVOKABLE void closeSpeed();
    Q_INVOKABLE void speedTouched();
    // Carries out an action as its key would (a first press, not a repeat).
    Q_INVOKABLE void perform(int action);

    void setKeyMap(KeyMap map) { _keyMap = std::move(map); }

signals:
    void ordersChanged();
    void columnsChanged();
    void firstVisibleChanged();
    void visibleCountChanged();
    void selectionChanged();
    void lineChanged();
    void numbersShownChanged();
    void timingChanged();
    void recallOpenChanged();
    void speedOpenChanged();
    // Scrolls the page carries out on the cards and the grid. (A finish and a line's status change
    // are carried out by the published orders themselves.)
    void cardScrollRequested(int row, int direction);
    void gridScrollRequested(int firstIndex);
    void recallScrollRequested(int direction);
    // The speed page's day: -1 the day before, 1 the day after.
    void speedDayRequested(int step);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // What a key does as it goes down (a modifier bound as an action: as it is let go alone);
    // false for a key that is not the display's.
    bool keyDown(const KeyChord& chord, std::optional<KeyAction> action, bool repeat);
    struct Line {
        QString kdsItemId;
        int productRow = 0;
    };
    void readOrders();
    // A finish taken back: the card gets the selection again when it had it as it left.
    void cardBack(qint64 kdsPedidoId);
    [[nodiscard]] bool gridShown() const { return _orders && _orders->shown(); }
    [[nodiscard]] const Pedidos* selectedPedido() const;
    void perform(KeyAction action, bool repeat);
    void keyUsed();
    void setRecallOpen(bool open);
    void setSpeedOpen(bool open);
    void moveSelection(GridSelection::Move move);
    void selectRow(int row);
    void afterSelection(int rowBefore, std::optional<std::int64_t> idBefore);
    void moveLine(int step);
    void refreshLines();
    [[nodiscard]] int rowCount() const;

    KeyMap _keyMap;
    QPointer<PublishedOrders> _orders;
    int _columns = 1;
    int _firstVisible = 0;
    int _visibleCount = 1;
    GridSelection _selection;
    // The lines of the selected card and the cursor among them (-1: none).
    std::vector<Line> _lines;
    int _line = -1;
    bool _numbersShown = false;
    bool _recallOpen = false;
    bool _speedOpen = false;
    QTimer _keyboardIdle;
    QTimer _recallIdle;
    QTimer _speedIdle;
    // Orders that left while selected, latest last: a few finishes in a row can be taken back.
    static constexpr std::size_t kLeftSelectedKept = 16;
    std::deque<std::int64_t> _leftSelected;
    // Keys down now: a second press without a release is the key held, whatever the platform says.
    HeldKeys _held;
};

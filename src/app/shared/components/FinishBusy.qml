import QtQuick
import QtQuick.Controls

// The spinner a card's finish button shows while the server finishes the order.
BusyIndicator {
    running: visible
    implicitWidth: 32
    implicitHeight: 32
}

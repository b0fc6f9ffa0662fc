import QtQuick

// A product line's rows while the server has not answered its change: an amber pulse (amber,
// unlike the line colours, red cancelled and blue changed, means nothing else here).
Rectangle {
    id: mark
    color: "#FFB300"

    SequentialAnimation on opacity {
        running: mark.visible
        loops: Animation.Infinite
        NumberAnimation { from: 0.15; to: 0.6; duration: 450; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 0.6; to: 0.15; duration: 450; easing.type: Easing.InOutQuad }
    }
}

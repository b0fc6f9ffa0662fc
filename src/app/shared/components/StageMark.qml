import QtQuick

// The waiting stage told by shape, for cooks who do not tell the header colours apart and for
// screens seen in greyscale: nothing within time, a hollow diamond with "!" at attention, a solid
// disc with "!" when late. Drawn from rectangles, so it needs no font glyph and no canvas.
Item {
    id: mark
    // WaitingStage: 0 within time, 1 attention, 2 late.
    property int stage: 0
    // The header's text colour draws the mark; the header's own colour cuts the "!" out of the disc.
    property color ink: "black"
    property color paper: "white"

    readonly property real stroke: Math.max(2, Math.round(width / 8))

    implicitWidth: 20
    implicitHeight: implicitWidth

    Rectangle {
        objectName: "stageAttention"
        visible: mark.stage === 1
        anchors.centerIn: parent
        width: mark.width / Math.SQRT2
        height: width
        rotation: 45
        color: "transparent"
        border.color: mark.ink
        border.width: mark.stroke
        antialiasing: true
    }
    Rectangle {
        objectName: "stageLate"
        visible: mark.stage === 2
        anchors.fill: parent
        radius: width / 2
        color: mark.ink
        antialiasing: true
    }
    // The "!": a bar and a dot.
    Rectangle {
        visible: mark.stage !== 0
        x: (mark.width - width) / 2
        y: mark.height * 0.27
        width: mark.stroke
        height: mark.height * 0.30
        color: mark.stage === 2 ? mark.paper : mark.ink
    }
    Rectangle {
        visible: mark.stage !== 0
        x: (mark.width - width) / 2
        y: mark.height * 0.64
        width: mark.stroke
        height: mark.stroke
        color: mark.stage === 2 ? mark.paper : mark.ink
    }
}

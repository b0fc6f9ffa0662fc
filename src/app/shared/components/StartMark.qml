import QtQuick

// A line's start, firing by preparation time: a clock and "começar em 4 min" while the line is held
// (its texts drawn dimmed), "agora" beside a filled arrow once its time came, with a short
// highlight of the whole line; shapes and words, not colour alone. Made only while the line has a
// start, where the card's state laid it.
Item {
    id: mark
    property string text: ""
    property bool held: false
    property int pixelSize: 12
    // Where the line's texts start, and where its own texts end.
    property real inset: 0
    property real markY: 0

    Rectangle {
        id: flash
        objectName: "startFlash"
        anchors.fill: parent
        color: "#FFC107"
        opacity: 0
    }
    onHeldChanged: {
        if (!held)
            flashing.restart()
    }
    SequentialAnimation {
        id: flashing
        NumberAnimation { target: flash; property: "opacity"; to: 0.6; duration: 150 }
        PauseAnimation { duration: 700 }
        NumberAnimation { target: flash; property: "opacity"; to: 0; duration: 1000 }
    }

    Row {
        x: mark.inset
        y: mark.markY
        spacing: Math.round(mark.pixelSize / 3)
        Item {
            id: shape
            objectName: mark.held ? "startClock" : "startNow"
            width: mark.pixelSize
            height: mark.pixelSize
            anchors.verticalCenter: label.verticalCenter
            // Held: a clock face with its two hands.
            Rectangle {
                visible: mark.held
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.color: "#37474F"
                border.width: Math.max(1.5, mark.pixelSize / 9)
                Rectangle {
                    x: parent.width / 2 - width / 2
                    y: parent.height * 0.2
                    width: Math.max(1.5, mark.pixelSize / 10)
                    height: parent.height * 0.32
                    color: "#37474F"
                }
                Rectangle {
                    x: parent.width / 2
                    y: parent.height / 2 - height / 2
                    width: parent.width * 0.28
                    height: Math.max(1.5, mark.pixelSize / 10)
                    color: "#37474F"
                }
            }
            // Due: a filled arrow, "go".
            Canvas {
                visible: !mark.held
                anchors.fill: parent
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    ctx.fillStyle = "#1B5E20"
                    ctx.beginPath()
                    ctx.moveTo(width * 0.15, height * 0.1)
                    ctx.lineTo(width * 0.9, height / 2)
                    ctx.lineTo(width * 0.15, height * 0.9)
                    ctx.closePath()
                    ctx.fill()
                }
            }
        }
        LineText {
            id: label
            objectName: "startText"
            text: mark.text
            bold: true
            color: mark.held ? "#37474F" : "#1B5E20"
            font.pixelSize: mark.pixelSize
        }
    }
}

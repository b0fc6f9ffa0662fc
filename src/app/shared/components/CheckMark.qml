import QtQuick

// A check-mark icon drawn as a path, so the display needs no icon font.
Canvas {
    id: mark
    property color color: "white"
    implicitWidth: 28
    implicitHeight: 28
    onColorChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const w = width
        const h = height
        ctx.strokeStyle = mark.color
        ctx.lineWidth = Math.max(2, w / 8)
        ctx.lineCap = "round"
        ctx.lineJoin = "round"
        ctx.beginPath()
        ctx.moveTo(w * 0.18, h * 0.52)
        ctx.lineTo(w * 0.40, h * 0.74)
        ctx.lineTo(w * 0.82, h * 0.28)
        ctx.stroke()
    }
}

import QtQuick
import Korvel

// A white circle outline with a check mark (success) or an exclamation mark (error) inside.
Canvas {
    id: icon
    property int kind: NoticeHost.Success
    property color color: "white"
    implicitWidth: 24
    implicitHeight: 24

    onKindChanged: requestPaint()
    onColorChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        const s = Math.min(width, height)
        ctx.reset()
        ctx.strokeStyle = icon.color
        ctx.fillStyle = icon.color
        ctx.lineWidth = s * 0.09
        ctx.lineCap = "round"
        ctx.lineJoin = "round"
        ctx.beginPath()
        ctx.arc(width / 2, height / 2, s * 0.42, 0, 2 * Math.PI)
        ctx.stroke()
        const cx = width / 2
        const cy = height / 2
        ctx.beginPath()
        if (icon.kind === NoticeHost.Success) {
            ctx.moveTo(cx - s * 0.19, cy + s * 0.01)
            ctx.lineTo(cx - s * 0.05, cy + s * 0.15)
            ctx.lineTo(cx + s * 0.2, cy - s * 0.13)
            ctx.stroke()
        } else {
            ctx.moveTo(cx, cy - s * 0.2)
            ctx.lineTo(cx, cy + s * 0.05)
            ctx.stroke()
            ctx.beginPath()
            ctx.arc(cx, cy + s * 0.18, s * 0.05, 0, 2 * Math.PI)
            ctx.fill()
        }
    }
}

import QtQuick

// The recall button's mark: an arrow turning back, drawn so it needs no icon font.
Canvas {
    id: icon
    property color color: "white"
    implicitWidth: 24
    implicitHeight: 24
    onColorChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const cx = width / 2
        const cy = height / 2
        const r = Math.min(width, height) * 0.34
        ctx.strokeStyle = icon.color
        ctx.fillStyle = icon.color
        ctx.lineWidth = Math.max(2, width / 10)
        ctx.beginPath()
        ctx.arc(cx, cy, r, Math.PI * 0.9, Math.PI * 2.6, false)
        ctx.stroke()
        // The arrow head at the open end, pointing back along the circle.
        const a = Math.PI * 0.9
        const ex = cx + r * Math.cos(a)
        const ey = cy + r * Math.sin(a)
        ctx.beginPath()
        ctx.moveTo(ex - width * 0.16, ey - height * 0.02)
        ctx.lineTo(ex + width * 0.10, ey - height * 0.04)
        ctx.lineTo(ex - width * 0.02, ey - height * 0.26)
        ctx.closePath()
        ctx.fill()
    }
}

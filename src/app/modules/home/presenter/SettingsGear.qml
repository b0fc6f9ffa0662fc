import QtQuick

// The gear of the settings button, drawn so it needs no icon font: a toothed ring around a hole.
Canvas {
    id: gear
    property color color: "white"
    property int teeth: 8
    implicitWidth: 24
    implicitHeight: 24
    onColorChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const cx = width / 2
        const cy = height / 2
        const outer = Math.min(width, height) * 0.48
        const inner = outer * 0.74
        const hole = outer * 0.32
        const step = Math.PI * 2 / teeth
        ctx.fillStyle = gear.color
        ctx.beginPath()
        for (let i = 0; i < teeth; ++i) {
            const a = i * step
            // Each tooth: a flat top between two flanks, then the root arc to the next tooth.
            ctx.lineTo(cx + inner * Math.cos(a - step * 0.30), cy + inner * Math.sin(a - step * 0.30))
            ctx.lineTo(cx + outer * Math.cos(a - step * 0.18), cy + outer * Math.sin(a - step * 0.18))
            ctx.lineTo(cx + outer * Math.cos(a + step * 0.18), cy + outer * Math.sin(a + step * 0.18))
            ctx.lineTo(cx + inner * Math.cos(a + step * 0.30), cy + inner * Math.sin(a + step * 0.30))
        }
        ctx.closePath()
        ctx.moveTo(cx + hole, cy)
        ctx.arc(cx, cy, hole, 0, Math.PI * 2, true)
        ctx.fillRule = Qt.OddEvenFill
        ctx.fill()
    }
}

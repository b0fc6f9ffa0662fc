import QtQuick
import Korvel

// The pulsing logo shown while something loads: grows in one pulse time, shrinks back in half a
// second along the same curve, for ever.
Image {
    id: logo
    objectName: "korvelLogoLoading"
    property real pulseTime: 1000
    property real smallest: 0.85
    property real largest: 1.0
    // Linear controller value 0..1; the scale maps it through fast-out-slow-in.
    property real progress

    // Decoded the first time it shows, then kept: the page holds three of these (loading, error, no
    // orders) and most never show, while one dropped and decoded again each time the list empties
    // and fills made a slow screen's first frames of new cards late.
    property bool shown: false
    onVisibleChanged: if (visible) shown = true
    Component.onCompleted: if (visible) shown = true
    source: shown ? Theme.logo : ""
    // The item keeps its own copy of the small logo: the engine's shared picture cache is never
    // emptied when the engine goes.
    cache: false
    height: 200
    fillMode: Image.PreserveAspectFit
    sourceSize.height: 200
    scale: smallest + (largest - smallest) * Curves.fastOutSlowIn(progress)
    transformOrigin: Item.Center

    SequentialAnimation on progress {
        running: logo.visible
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: logo.pulseTime }
        NumberAnimation { from: 1; to: 0; duration: 500 }
    }
}

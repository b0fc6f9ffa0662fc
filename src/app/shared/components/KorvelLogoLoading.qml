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

    // Decoded only while it shows: the page holds three of these (loading, error, no orders) and
    // at most one shows at a time.
    source: visible ? Theme.logo : ""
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

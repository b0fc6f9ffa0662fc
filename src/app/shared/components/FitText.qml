import QtQuick
import Korvel

// A plain text that fits its box: lines break only between words, a word too wide shrinks the
// text down to 60 % of its size, and past that it is cut with an ellipsis. A `whole` text (a time,
// a count, a quantity) is never cut and keeps shrinking instead. Give it a width; the height
// follows the fitted text.
Text {
    id: label
    // The text as the server or the display gives it.
    property string sourceText
    // The configured size in pixels, text scale applied.
    property int configuredSize: 14
    property bool bold: false
    // Lines may break between words; without it each line of the text stays one line.
    property bool wrap: true
    property bool whole: false
    // The height the text may take, padding included; 0 for any. A taller text shrinks, then
    // loses its last lines to an ellipsis.
    property real maxHeight: 0
    readonly property bool elided: fitter.elided
    readonly property bool belowFloor: fitter.belowFloor
    // Width that holds the widest line at the configured size, before any fitting.
    readonly property real naturalWidth: fitter.naturalWidth
    // Height of the text as given at the configured size, padding left out.
    readonly property real naturalHeight: fitter.naturalHeight

    text: fitter.fittedText
    textFormat: Text.PlainText
    // The breaks are already in the fitted text; Text must not add its own inside a word.
    wrapMode: Text.NoWrap
    font.family: Theme.fontFamily
    font.weight: label.bold ? Font.Bold : Font.Normal
    font.pixelSize: fitter.fittedSize

    TextFit {
        id: fitter
        text: label.sourceText
        family: Theme.fontFamily
        bold: label.bold
        pixelSize: label.configuredSize
        width: label.width - label.leftPadding - label.rightPadding
        wrap: label.wrap
        whole: label.whole
        maxHeight: label.maxHeight > 0 ? Math.max(1, label.maxHeight - label.topPadding - label.bottomPadding) : 0
    }
}

import QtQuick
import Korvel

// One text of a card line, already fitted by the card's state (breaks made explicit, size chosen):
// drawn as it comes, plain, with no wrapping or eliding of its own.
Text {
    // The text as the server gave it, before fitting.
    property string sourceText
    property bool bold: false
    // Never cut (a quantity): it shrinks instead.
    property bool whole: false
    // Some word was cut to fit.
    property bool elided: false

    textFormat: Text.PlainText
    wrapMode: Text.NoWrap
    font.family: Theme.fontFamily
    font.weight: bold ? Font.Bold : Font.Normal
}

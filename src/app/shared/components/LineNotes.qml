import QtQuick

// A card line's notes (its preparation modes), under its description and in its column; made only
// for a line that has notes.
LineText {
    property int size: 12
    property bool underline: false
    property bool strikeOut: false
    // A held line's texts are drawn dimmed.
    property bool held: false

    opacity: held ? 0.45 : 1
    // Notes keep the default text colour even on a cancelled or changed line.
    color: "#DD000000"
    font.pixelSize: size
    font.underline: underline
    font.strikeout: strikeOut
}

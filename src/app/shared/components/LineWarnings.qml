import QtQuick
import Korvel

// A line's warnings, under its texts: an amber triangle and the allergens found, on a light band;
// a struck circle and the "no" modifiers found. Shape, band and colour each tell them apart, so a
// cook who does not tell colours apart (or a greyscale screen) still does. The server's texts stay
// as they came; these are words of their own, fitted to the room beside the icons. Made only for
// a line that has a warning.
Column {
    id: warnings
    property string alergia: ""
    property string semText: ""
    property int size: 14
    property color alergiaColor: "#B71C1C"
    property color semColor: "#0D47A1"
    // As the card's state reckons the room: the icon a quarter taller than the text's size, a
    // third of the size between icon and words, 2 px at either end.
    readonly property int iconSize: Math.round(size * 1.25)
    readonly property int gap: Math.round(size / 3)

    Item {
        objectName: "lineAlergia"
        visible: warnings.alergia !== ""
        width: warnings.width
        height: visible ? Math.max(warnings.iconSize, alergiaText.height) : 0

        Rectangle {
            anchors.fill: parent
            radius: 3
            color: "#FFECB3"
        }
        WarningIcon {
            objectName: "lineAlergiaIcon"
            kind: WarningIcon.Allergy
            x: 2
            y: (parent.height - height) / 2
            width: warnings.iconSize
            height: width
        }
        FitText {
            id: alergiaText
            objectName: "lineAlergiaText"
            x: 2 + warnings.iconSize + warnings.gap
            y: (parent.height - height) / 2
            width: Math.max(0, warnings.width - x - 2)
            sourceText: warnings.alergia
            bold: true
            color: warnings.alergiaColor
            configuredSize: warnings.size
        }
    }
    Item {
        objectName: "lineSem"
        visible: warnings.semText !== ""
        width: warnings.width
        height: visible ? Math.max(warnings.iconSize, semLabel.height) : 0

        WarningIcon {
            objectName: "lineSemIcon"
            kind: WarningIcon.Without
            x: 2
            y: (parent.height - height) / 2
            width: warnings.iconSize
            height: width
        }
        FitText {
            id: semLabel
            objectName: "lineSemText"
            x: 2 + warnings.iconSize + warnings.gap
            y: (parent.height - height) / 2
            width: Math.max(0, warnings.width - x - 2)
            sourceText: warnings.semText
            bold: true
            color: warnings.semColor
            configuredSize: warnings.size
        }
    }
}

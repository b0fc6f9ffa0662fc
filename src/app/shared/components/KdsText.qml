import QtQuick
import Korvel

// Text as the display draws it: always plain (a server's text never turns into markup or fetches
// an image), in the app's font, `scaledSize` logical pixels before the kiosk's text scale (the
// drawn size is rounded and at least 1). A text sized otherwise sets font.pixelSize itself.
Text {
    property real scaledSize: 12

    textFormat: Text.PlainText
    font.family: Theme.fontFamily
    font.pixelSize: Math.max(1, Math.round(scaledSize * Theme.textScale))
}

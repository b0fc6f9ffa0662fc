import QtQuick
import Korvel

// Wraps every routed page and tells the router when the page is gone, so its module is released
// only after nothing on screen reads from it. A focus scope, so the key focus the stack gives the
// page on top reaches the item inside the page that asked for it.
FocusScope {
    id: host
    required property url page
    required property string path
    required property int entryId

    Loader {
        id: loader
        anchors.fill: parent
        focus: true
        source: host.page
    }

    Component.onDestruction: Router.pageGone(host.entryId)
}

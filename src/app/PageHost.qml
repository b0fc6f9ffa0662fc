import QtQuick
import Korvel

// Wraps every routed page and tells the router when the page is gone, so its module is released
// only after nothing on screen reads from it.
Item {
    id: host
    required property url page
    required property string path
    required property int entryId

    Loader {
        id: loader
        anchors.fill: parent
        source: host.page
    }

    Component.onDestruction: Router.pageGone(host.entryId)
}

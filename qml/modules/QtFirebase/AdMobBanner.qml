import QtQuick 2.12

// An advertisement banner. This system shows no advertisements: load() does nothing and the banner
// stays empty and never becomes loaded.
Item {
    property string adUnitId: ""
    property var request: null
    property bool loaded: false

    signal error(int code, string message)

    function load() {
    }

    function moveTo(newX, newY) {
        x = newX
        y = newY
    }
}

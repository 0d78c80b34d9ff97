import QtQml 2.12

// A request to the realtime database. This system has no database connection: set, update, get, push
// and query do nothing, and no result is ever reported.
QtObject {
    property string path: ""
    property bool running: false
    property var snapshot: null

    signal completed(bool success, var snapshot)
    signal error(int code, string message)

    function set(path, value) {
    }

    function update(path, values) {
    }

    function get(path) {
    }

    function push(path, value) {
    }

    function query(path, options) {
    }
}

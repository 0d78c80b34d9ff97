pragma Singleton
import QtQml 2.12

// The message bus between the scenes and the Android side. This system has no Android side: the
// dispatcher keeps every message it is given, in order, and hands it to the scenes' listeners as the
// bus would, so scenes that use it run and their messages can be checked.
QtObject {
    // Every message given to dispatch(), as { type, message } objects.
    property var messages: []

    signal dispatched(string type, var message)

    function dispatch(type, message) {
        var list = messages.slice()
        list.push({ "type": type, "message": message === undefined ? {} : message })
        messages = list
        dispatched(type, message === undefined ? {} : message)
    }

    // Loading an Android class does nothing without an Android side.
    function loadClass(className) {
        return false
    }

    function clear() {
        messages = []
    }
}

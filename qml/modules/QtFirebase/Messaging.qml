import QtQml 2.12

// Push messaging. This system receives no push messages: the token stays empty.
QtObject {
    property bool ready: false
    property string token: ""
    property var messageData: ({})

    signal messageReceived()
    signal error(int code, string message)
}

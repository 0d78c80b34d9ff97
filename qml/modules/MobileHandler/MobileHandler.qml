import QtQml 2.12

// Sharing with other applications on a mobile device. This system shares nothing itself: the object only
// offers the signals the share example connects to, and none of them is ever emitted.
QtObject {
    signal shareFinished(int requestCode)
    signal requestCanceledOrViewDoneOrSendDone(string fileName)
    signal fileUrlReceived(string url)
}

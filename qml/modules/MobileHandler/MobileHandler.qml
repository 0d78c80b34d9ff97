import QtQml 2.12

// Sharing with other applications on a mobile device. This system shares nothing itself: the object
// offers the signals the share example connects to, none of them is ever emitted, and share() only
// counts the requests.
QtObject {
    property int shareRequests: 0

    signal shareFinished(int requestCode)
    signal requestCanceledOrViewDoneOrSendDone(string fileName)
    signal fileUrlReceived(string url)

    function share(text, url) {
        shareRequests = shareRequests + 1
    }
}

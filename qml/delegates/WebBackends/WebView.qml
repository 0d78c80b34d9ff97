import QtQuick 2.12
import QtWebView 1.15

// The platform web view back-end of WebView.qml, with the same signals as the web engine back-end. The
// platform view opens pages that ask for a new window by itself, so it never reports them.
WebView {
    id: platformView

    signal loadSucceeded()
    signal loadFailed(string errorString)
    signal newWindowRequested(url address)

    onLoadingChanged: {
        if (loadRequest.status === WebView.LoadSucceededStatus)
            loadSucceeded()
        else if (loadRequest.status === WebView.LoadFailedStatus)
            loadFailed(loadRequest.errorString)
    }
}

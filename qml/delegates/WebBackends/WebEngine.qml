import QtQuick 2.12
import QtWebEngine 1.10

// The web engine back-end of WebView.qml: reports finished and failed loads and the addresses of pages that
// ask for a new window, which the component opens or ignores.
WebEngineView {
    id: engineView

    signal loadSucceeded()
    signal loadFailed(string errorString)
    signal newWindowRequested(url address)

    onLoadingChanged: {
        if (loadRequest.status === WebEngineLoadRequest.LoadSucceededStatus)
            loadSucceeded()
        else if (loadRequest.status === WebEngineLoadRequest.LoadFailedStatus)
            loadFailed(loadRequest.errorString)
    }
    onNewViewRequested: newWindowRequested(request.requestedUrl)
}

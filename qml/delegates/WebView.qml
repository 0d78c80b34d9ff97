import QtQuick 2.12
import CContentController 1.0

// The web view the web page, map and PDF viewer views show their pages in. It loads the back-end the engine
// prefers (the web engine view, or the platform's web view otherwise) and offers one interface over both:
// the address asked for and the one shown (fragment included), the title and progress, the load and error
// signals, and scripts run in the page with their result reported or handed to the caller's callback.
Item {
    id: webView

    // The address to show.
    property url url
    // The address shown, fragment included.
    readonly property url currentUrl: backend.item ? backend.item.url : ""
    // The address last asked for, by `url` or as the base of an HTML text.
    property url requestedUrl
    readonly property string title: backend.item ? backend.item.title : ""
    readonly property int loadProgress: backend.item ? backend.item.loadProgress : 0
    // Pages that ask for a new window open in this view when true, and nowhere otherwise.
    property bool popupsInSameView: true
    // The loaded back-end, for the views' tests.
    readonly property alias backendItem: backend.item

    signal loaded()
    signal error(string errorStr)
    signal javaScriptRunned(var result)

    // Runs the script in the page and reports its result with javaScriptRunned.
    function runJavascript(script) {
        proxyRunJs(script, function (result) { webView.javaScriptRunned(result) })
    }

    // Runs the script in the page and hands its result to the callback.
    function proxyRunJs(script, callback) {
        if (backend.item)
            backend.item.runJavaScript(String(script), callback)
    }

    function loadHtml(html, baseUrl) {
        requestedUrl = baseUrl || ""
        if (backend.item)
            backend.item.loadHtml(String(html), requestedUrl)
    }

    function goBack() { if (backend.item) backend.item.goBack() }
    function goForward() { if (backend.item) backend.item.goForward() }
    function stop() { if (backend.item) backend.item.stop() }
    function reload() { if (backend.item) backend.item.reload() }

    function open() {
        requestedUrl = url
        if (backend.item && String(url) !== "")
            backend.item.url = url
    }

    onUrlChanged: open()

    Loader {
        id: backend

        readonly property bool preferEngine: typeof controller === "undefined" || !controller
                                             || controller.preferredWebBackend
                                                === CContentController.WebEngineBackend
        anchors.fill: parent
        source: preferEngine ? "WebBackends/WebEngine.qml" : "WebBackends/WebView.qml"
        onLoaded: webView.open()
    }

    Connections {
        target: backend.item
        ignoreUnknownSignals: true
        function onLoadSucceeded() { webView.loaded() }
        function onLoadFailed(errorString) { webView.error(errorString) }
        function onNewWindowRequested(address) {
            if (webView.popupsInSameView)
                webView.url = address
        }
    }
}

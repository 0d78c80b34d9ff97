import QtQuick 2.12
import QtWebEngine 1.4

// The browser-based code editor of the script and QML views: shows resources/ace/editor.html and
// drives its editor object. Texts and search terms go into the page as JSON data, never as code.
WebEngineView {
    id: webView

    property string text: ""
    property string modifiedText: ""
    property string searchTerm: ""
    property int loadingStatus: WebEngineLoadRequest.LoadStartedStatus
    readonly property bool reallyLoaded: loadingStatus === WebEngineLoadRequest.LoadSucceededStatus

    objectName: "AceEditor"
    url: typeof appPaths !== "undefined" ? "file://" + encodeURI(appPaths.resourcesPath + "ace/editor.html") : ""

    function syncText() {
        if (reallyLoaded)
            runJavaScript("editor.setValue(" + JSON.stringify(String(text)) + ", 1)")
    }

    function clearText() {
        text = ""
    }

    function getText() {
        runJavaScript("editor.getValue()", function (result) {
            webView.modifiedText = result === undefined || result === null ? "" : String(result)
        })
    }

    function findNext() {
        runJavaScript("editor.findNext()")
    }

    function findPrevious() {
        runJavaScript("editor.findPrevious()")
    }

    function find() {
        if (searchTerm !== "" && reallyLoaded)
            runJavaScript("editor.find(" + JSON.stringify(String(searchTerm)) + ")")
    }

    onTextChanged: syncText()
    onSearchTermChanged: find()
    onLoadingChanged: {
        loadingStatus = loadRequest.status
        if (reallyLoaded)
            syncText()
    }
    onContextMenuRequested: request.accepted = true

    // The page's text is read back now and then, so edits reach modifiedText without a request.
    Timer {
        interval: 1000
        repeat: true
        running: webView.reallyLoaded
        onTriggered: webView.getText()
    }
}

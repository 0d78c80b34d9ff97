import QtQuick 2.12
import CEnums 1.0

// The view of a web page block: the page of webUrl, or the index page of the local site webArchive names,
// in the web view component. The page's state goes into the delegate, then the adaptor's event is raised;
// the adaptor's actions are performed on the page. The snapshot image lies under the page.
Item {
    id: webDelegateView

    readonly property var webDelegate: blockData && blockData.processor ? blockData.processor.webDelegate : null
    readonly property var adaptor: webDelegate ? webDelegate.scriptAdaptor : null
    readonly property alias webView: webView
    // The address the view opens: the local site's index page first, the web address otherwise.
    readonly property string address: {
        if (!webDelegate)
            return ""
        if (webDelegate.webArchive !== "")
            return appPaths.urlForData(webDelegate.webArchive) + "/index.html"
        return webDelegate.webUrl
    }

    function raise(eventName) {
        if (adaptor)
            adaptor[eventName]()
    }

    Image {
        anchors.fill: parent
        visible: webDelegateView.webDelegate !== null && webDelegateView.webDelegate.snapshot !== ""
        source: visible ? appPaths.urlForData(webDelegateView.webDelegate.snapshot) : ""
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }

    WebView {
        id: webView

        anchors.fill: parent
        url: webDelegateView.address
        popupsInSameView: webDelegateView.webDelegate !== null
                          && webDelegateView.webDelegate.popupBehavior === CEnums.OpenInTheSameWindow

        onCurrentUrlChanged: {
            if (!webDelegateView.webDelegate)
                return
            var shown = String(currentUrl)
            var hash = shown.indexOf("#")
            webDelegateView.webDelegate.setCurrentUrl(shown)
            webDelegateView.webDelegate.setCurrentUrlHash(hash < 0 ? "" : shown.substring(hash + 1))
            webDelegateView.raise("eventUrlChanged")
        }
        onTitleChanged: {
            if (webDelegateView.webDelegate)
                webDelegateView.webDelegate.setWebPageTitle(title)
        }
        onLoadProgressChanged: {
            if (!webDelegateView.webDelegate)
                return
            webDelegateView.webDelegate.setLoadProgress(loadProgress)
            webDelegateView.raise("eventProgress")
        }
        onLoaded: {
            if (!webDelegateView.webDelegate)
                return
            webDelegateView.webDelegate.setWebPageTitle(title)
            webDelegateView.webDelegate.setLoadProgress(loadProgress)
            webDelegateView.raise("eventLoaded")
        }
        onError: {
            if (!webDelegateView.webDelegate)
                return
            webDelegateView.webDelegate.setError(errorStr)
            webDelegateView.raise("eventError")
        }
        onJavaScriptRunned: {
            if (!webDelegateView.webDelegate)
                return
            webDelegateView.webDelegate.setJavaScripResult(result === undefined || result === null
                                                           ? "" : String(result))
            webDelegateView.raise("eventJavaScriptRunned")
        }
    }

    Connections {
        target: webDelegateView.adaptor
        ignoreUnknownSignals: true
        function onActionRunJavaScript(script) { webView.runJavascript(script) }
        function onActionGoBack() { webView.goBack() }
        function onActionGoForward() { webView.goForward() }
        function onActionStop() { webView.stop() }
        function onActionReload() { webView.reload() }
        function onActionLoadHtml(html) { webView.loadHtml(html, "") }
    }
}

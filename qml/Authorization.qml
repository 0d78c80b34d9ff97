import QtQuick 2.12
import QtWebView 1.1
import Qt.labs.settings 1.0

// Signs the companion player into the cloud account through a hidden web view and fetches the user's
// project list as XML. The cloud's addresses are settings ("cloud/signInUrl", "cloud/projectListUrl",
// "cloud/logoutUrl", "cloud/serviceLogoutUrl"); while the sign-in or list address is unset nothing is
// loaded. Values put into the page travel as JSON data, and only the user name is remembered.
Item {
    id: serverIface

    property bool ready: false
    property bool authenticated: false
    readonly property bool configured: settings.signInUrl !== "" && settings.projectListUrl !== ""
    property string loginUrl: configured ? withAppQuery(settings.signInUrl) : ""
    property string projectListUrlTemplate: configured ? withAppQuery(settings.projectListUrl) : ""
    property string projectListUrl: projectListUrlTemplate !== "" ? projectListUrlTemplate + "&" + Math.random()
                                                                  : ""
    property string listXmlContent: ""
    property bool loading: backendView.loading
    property bool loadError: false
    property alias savedLogin: settings.savedLogin
    property string currentLogin: ""
    property bool logoutWaiting: false

    signal authenticationRequired()

    visible: false

    // The address with the query that tells the cloud the request comes from the app.
    function withAppQuery(address) {
        return address + (address.indexOf("?") < 0 ? "?" : "&") + "fromapp=1"
    }

    // The address as it may appear in the log: without its query.
    function loggable(address) {
        var text = String(address)
        var query = text.indexOf("?")
        return query < 0 ? text : text.substring(0, query)
    }

    function samePage(url, address) {
        return address !== "" && loggable(url) === loggable(address)
    }

    function logIn(username, password) {
        settings.savedLogin = username
        currentLogin = username
        if (!configured)
            return
        // The values are JSON literals: quotes, backslashes and line breaks stay data.
        var script = "(function (user, secret) {"
                + " var name = document.getElementById('username');"
                + " var word = document.getElementById('password');"
                + " var remember = document.getElementById('remember_me');"
                + " var submit = document.getElementById('login_submit');"
                + " if (name) name.value = user;"
                + " if (word) word.value = secret;"
                + " if (remember) remember.checked = true;"
                + " if (submit) submit.click();"
                + " })(" + JSON.stringify(String(username)) + ", " + JSON.stringify(String(password)) + ")"
        backendView.runJavaScript(script)
    }

    function logOut() {
        listXmlContent = ""
        authenticated = false
        if (settings.logoutUrl === "")
            return
        logoutWaiting = settings.serviceLogoutUrl !== ""
        backendView.url = settings.logoutUrl
    }

    function reloadProjectListXml() {
        if (!configured)
            return
        projectListUrl = projectListUrlTemplate + "&" + Math.random()
        listXmlContent = ""
        backendView.url = projectListUrl
    }

    function readProjectList() {
        // The list's XML, or "#signin" when the cloud shows its sign-in form instead.
        backendView.runJavaScript("(function () { var root = document.getElementsByTagName('root')[0];"
                                  + " if (root) return root.outerHTML;"
                                  + " return document.getElementById('login_submit') ? '#signin' : ''; })()",
                                  function (result) {
            var text = result ? String(result) : ""
            if (text === "#signin") {
                serverIface.authenticated = false
                serverIface.authenticationRequired()
            } else if (text !== "") {
                serverIface.authenticated = true
                serverIface.listXmlContent = text
            } else {
                getXml.restart()
            }
        })
    }

    function whenLoadingChanged(loadRequest) {
        console.log("Loading:", loadRequest.status, " url:", loggable(loadRequest.url))
        if (loadRequest.status === WebView.LoadFailedStatus) {
            loadError = true
            return
        }
        if (loadRequest.status !== WebView.LoadSucceededStatus)
            return
        loadError = false
        ready = true
        if (logoutWaiting) {
            logoutWaiting = false
            backendView.url = settings.serviceLogoutUrl
        } else if (samePage(loadRequest.url, projectListUrlTemplate)) {
            readProjectList()
        } else if (samePage(loadRequest.url, loginUrl)) {
            authenticated = false
            authenticationRequired()
        }
    }

    Settings {
        id: settings
        category: "cloud"
        property string signInUrl: ""
        property string projectListUrl: ""
        property string logoutUrl: ""
        property string serviceLogoutUrl: ""
        // Only the user name is remembered; the password is never stored.
        property string savedLogin: ""
    }

    WebView {
        id: backendView
        anchors.fill: parent
        visible: false
        url: serverIface.projectListUrl
        onLoadingChanged: serverIface.whenLoadingChanged(loadRequest)
    }

    // While the list page has no list yet, it is asked for again.
    Timer {
        id: getXml
        interval: 2000
        onTriggered: {
            console.log("Loaded: ", serverIface.loggable(backendView.url), " trying again")
            backendView.url = serverIface.projectListUrl
        }
    }
}

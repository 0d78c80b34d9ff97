import QtQuick 2.12
import Kestrova.Http 1.0 as Http

// The request view of an HTTP request block: it carries out the block's request actions with the HTTP
// client, writes each result into the block's settings object and raises the adaptor's events. The page
// scene sets blockData; the view shows nothing. Console lines show addresses without their query.
Item {
    id: httpView

    property var blockData: null
    readonly property var httpBlock: blockData && blockData.processor ? blockData.processor.httpRequestDelegate
                                                                      : null
    readonly property var adaptor: httpBlock ? httpBlock.scriptAdaptor : null
    // The latest request; a new action replaces it, so an abort reaches only the latest one.
    property var httpRef: null
    readonly property var contentTypes: ["html", "json", "xml", "form", "form-data"]

    function loggedUrl(url) {
        var end = url.search(/[?#]/)
        return end < 0 ? url : url.substring(0, end)
    }

    function errorStep(text) {
        if (text === "") {
            httpBlock.setHttpError("")
            adaptor.eventHttpSuccess()
            return
        }
        httpBlock.setHttpError(text)
        adaptor.eventHttpError()
        if (text.indexOf("Error: Timeout") >= 0)
            adaptor.eventHttpErrorTimeout()
    }

    function resolveUrl(url) {
        var address = url !== "" ? url : httpBlock.httpUrl
        if (address === "")
            errorStep("Error: Empty url")
        return address
    }

    // Lines "name: value" with every quote removed; the value is the text between the first two colons.
    function namedLines(text) {
        return text.replace(/['"]/g, "").split("\n").map(function (line) {
            var parts = line.split(":")
            return [parts[0].trim(), parts.length > 1 ? parts[1].trim() : ""]
        })
    }

    // Attachments are files inside the project's folders only; the delegate resolves them.
    function setUpBody(request, files) {
        files.forEach(function (path, index) {
            request.attach(String(index), path)
        })
        if (httpBlock.httpRequestData === "")
            return
        var parsed
        var isJson = true
        try {
            parsed = JSON.parse(httpBlock.httpRequestData.trim())
        } catch (error) {
            isJson = false
        }
        if (isJson && files.length === 0) {
            request.send(parsed)
            return
        }
        namedLines(httpBlock.httpRequestData).forEach(function (pair) {
            request.field(pair[0], pair[1])
        })
    }

    function whenSecureConnect(request, event) {
        httpBlock.setHttpSslFingerprint(event.fingerprint)
        adaptor.eventHttpSsl()
        var allowed = httpBlock.httpSslFingerprintAllowed
        if (allowed === "" || allowed === httpBlock.httpSslFingerprint)
            return
        request.abort()
        errorStep("Error: Certificate fingerprint wrong")
        adaptor.eventHttpErrorSsl()
    }

    function whenProgress(event) {
        // An unknown or empty total keeps the last value.
        if (!(event.total > 0))
            return
        httpBlock.setHttpProgress(Math.floor(100 * event.loaded / event.total))
        adaptor.eventHttpProgress()
    }

    function whenEnded(error, response) {
        httpBlock.setHttpText(response.text)
        httpBlock.setHttpBody(response.type.indexOf("image/") === 0 ? response.body
                                                                     : JSON.stringify(response.body, null, 4))
        httpBlock.setHttpHeader(JSON.stringify(response.header, null, 4))
        httpBlock.setHttpText(response.text)
        httpBlock.setHttpStatusCode(response.status)
        httpBlock.setHttpStatusType(response.statusType)
        httpBlock.setHttpCharset(response.charset)
        httpBlock.setHttpResponseContentType(response.type)
        httpBlock.setHttpFromCache(response.fromCache)
        adaptor.eventHttpEnd()
        errorStep(error ? String(error) : "")
    }

    function setUp(request, files) {
        if (httpBlock.httpCookies !== "")
            Http.Request.cookie = httpBlock.httpCookies
        if (httpBlock.httpRequestUserName !== "" && httpBlock.httpRequestUserPassword !== "")
            request.auth(httpBlock.httpRequestUserName, httpBlock.httpRequestUserPassword)
        if (httpBlock.httpContentType > -1 && httpBlock.httpContentType < contentTypes.length)
            request.type(contentTypes[httpBlock.httpContentType])
        setUpBody(request, files)
        if (httpBlock.httpRequestHeader !== "") {
            namedLines(httpBlock.httpRequestHeader).forEach(function (pair) {
                if (pair[0] !== "")
                    request.set(pair[0], pair[1])
            })
        }
        request.timeout(httpBlock.httpTimeout)
        request.cacheLoad(httpBlock.httpCacheLoad)
        request.cacheSave(httpBlock.httpCacheSave)
        request.on("secureConnect", function (event) { whenSecureConnect(request, event) })
        request.on("progress", whenProgress)
        request.on("request", function () { adaptor.eventHttpRequest() })
        request.end(whenEnded)
    }

    function startRequest(method, handlerName, url) {
        console.log(handlerName, loggedUrl(url))
        var address = resolveUrl(url)
        if (address === "")
            return
        var attachments = httpBlock.attachments()
        if (attachments.error !== "") {
            errorStep("Error: " + attachments.error)
            return
        }
        httpRef = Http.Request[method](address)
        setUp(httpRef, attachments.files)
    }

    Component.onCompleted: Http.Request.configureCache(true, 1024 * 1024)

    Connections {
        target: httpView.adaptor

        function onActionHttpGet(url) { httpView.startRequest("get", "onActionHttpGet", url) }
        function onActionHttpPost(url) { httpView.startRequest("post", "onActionHttpPost", url) }
        function onActionHttpPut(url) { httpView.startRequest("put", "onActionHttpPut", url) }
        function onActionHttpPatch(url) { httpView.startRequest("patch", "onActionHttpPatch", url) }
        function onActionHttpDel(url) { httpView.startRequest("del", "onActionHttpDel", url) }
        function onActionHttpHead(url) { httpView.startRequest("head", "onActionHttpHead", url) }
        function onActionHttpAbort() {
            if (httpView.httpRef)
                httpView.httpRef.abort()
        }
        function onActionHttpClearCookies() {
            console.log("onActionHttpClearCookies")
            Http.Request.clearCookies()
        }
    }
}

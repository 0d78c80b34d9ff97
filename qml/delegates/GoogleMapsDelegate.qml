import QtQuick 2.12
import CContentController 1.0
import "defaults"

// The view of a map block: the map page "html/googlemaps.html" of the resources folder in the web view
// component, driven by script calls. Texts go into the calls JSON-encoded, numbers as numbers; calls made
// before the page reports that it is ready are collected and run together once it is. The page reports by
// its title, "key=value" with the value URI-encoded; the view writes the values into the delegate and
// raises the adaptor's events. In the editor a map without a key or map address asks for a key instead.
Item {
    id: mapView

    readonly property var mapDelegate: blockData && blockData.processor ? blockData.processor.googleMapsDelegate
                                                                        : null
    // The delegate's values, or its table's defaults (written by the build) while the view has none.
    readonly property QtObject kindValues: mapDelegate ? mapDelegate : kindDefaults
    GoogleMapsDefaults { id: kindDefaults }
    readonly property var adaptor: mapDelegate ? mapDelegate.scriptAdaptor : null
    readonly property alias webView: webView
    readonly property string pageFile: "file://" + encodeURI(appPaths.resourcesPath + "html/googlemaps.html")
    property bool pageReady: false
    property var collectedCalls: []
    // The embedded map's address: the connected table value while the block shows one.
    readonly property string mapAddress: block.tableConnect ? block.tableValue
                                                            : kindValues.mapUrl
    // The key the page gets: the project's, else (no map address either) the built-in key of the editor
    // modes and the companion player.
    property string pageKey: ""
    property bool customPageLoaded: false
    readonly property bool inEditorModes: controller.appMode === CContentController.Editor
                                          || controller.appMode === CContentController.EditorPreview
    // In the editor, a map with neither a map address nor a key and no custom page shown asks for a key.
    readonly property bool asksForKey: inEditorModes && mapDelegate !== null && mapAddress === ""
                                       && pageKey === "" && !(mapDelegate.useUserHtml && customPageLoaded)
    readonly property alias keyHint: keyHint
    // The search box's look from the block's style: the body font's size and colour on the block's
    // background, or the page's where the block has none (a colour without alpha would be black).
    readonly property var blockStyle: block.pageItemStyle
    readonly property var bodyFont: blockStyle ? blockStyle.font : null
    readonly property int searchFontSize: Math.round(Math.max(6, (bodyFont ? bodyFont.size : 12)
                                                                 * block.pixelRatio * 4 / 3))
    readonly property color searchFontColor: colourOf(bodyFont ? bodyFont.color : "label")
    readonly property color searchBackground: {
        var fill = colourOf(blockStyle ? blockStyle.pageItemBackgroundColor : "")
        return fill.a > 0 ? fill : colourOf(blockStyle ? blockStyle.pageBackgroundColor : "systemBackground")
    }

    function quoted(text) { return JSON.stringify(String(text)) }
    function number(value) { var n = Number(value); return isFinite(n) ? String(n) : "0" }
    function hex6(colour) { return "#" + String(colour).slice(-6) }
    // A colour text (a colour or a system colour name) as a colour; white when it names none.
    function colourOf(text) {
        return Qt.lighter(controller.systemColor(String(text)), 1.0) || Qt.rgba(1, 1, 1, 1)
    }

    function raise(eventName) {
        if (adaptor)
            adaptor[eventName]()
    }

    // Runs the call on the page, or keeps it for the moment the page is ready.
    function call(script) {
        if (pageReady) {
            webView.proxyRunJs(script, function () {})
            return
        }
        var calls = collectedCalls
        calls.push(script)
        collectedCalls = calls
    }

    // The key the page address carries: the project's; without it and without a map address, the
    // built-in key of the application mode (empty outside the editor modes and the companion player).
    function keyOfPage() {
        var d = mapDelegate
        if (!d || d.useUserHtml)
            return ""
        if (d.googleApiKey !== "")
            return d.googleApiKey
        return mapAddress === "" && adaptor ? adaptor.builtInKey() : ""
    }

    // The page address with its query, as the block's settings ask for it.
    function pageAddress() {
        var d = mapDelegate
        if (!d || d.useUserHtml)
            return pageFile
        if (d.googleApiKey === "" && mapAddress !== "")
            return pageFile + "?" + Math.round(mapView.width) + "?" + Math.round(mapView.height) + "????"
                    + encodeURIComponent(mapAddress)
        if (pageKey !== "")
            return pageFile + "?key=" + encodeURIComponent(pageKey) + "&language="
                    + encodeURIComponent(Qt.locale().name) + "&lat=" + number(d.lat) + "&lng=" + number(d.lng)
                    + "&"
        return pageFile
    }

    function start() {
        pageReady = false
        customPageLoaded = false
        pageKey = keyOfPage()
        if (!mapDelegate)
            return
        if (mapDelegate.useUserHtml)
            webView.loadHtml(mapDelegate.htmlCode, pageFile)
        else
            webView.url = pageAddress()
    }

    function setupSearchBox() {
        var d = mapDelegate
        return "setupSearchBox(" + (d.searchBox ? "true" : "false") + "," + searchFontSize + ","
                + quoted(hex6(searchFontColor)) + "," + quoted(hex6(searchBackground)) + ","
                + quoted(d.searchBoxPlaceholder) + "," + quoted(d.markedLocationPlaceholder) + ")"
    }

    function onReady() {
        var d = mapDelegate
        var calls = ["setDissableDefaultUi(" + (d.disableDefaultUi ? "true" : "false") + ")",
                     "setMapType(" + quoted(d.mapType) + ")", "setZoom(" + d.zoom + ")",
                     "showUserLocation(" + (d.showUserLocation ? "true" : "false") + ")"]
        calls = calls.concat(collectedCalls)
        calls.push(setupSearchBox())
        collectedCalls = []
        pageReady = true
        webView.proxyRunJs(calls.join(";"), function () {})
        raise("eventMapInit")
    }

    // Place texts without line breaks, HTML comments and extra blanks.
    function cleanPlaceText(text) {
        return String(text).replace(/<!--[\s\S]*?-->/g, "").replace(/<br\s*\/?>/gi, " ")
                           .replace(/\s+/g, " ").trim()
    }

    function report(title) {
        var d = mapDelegate
        var equals = String(title).indexOf("=")
        if (!d || equals < 0)
            return
        var key = title.substring(0, equals)
        var value = decodeURIComponent(title.substring(equals + 1))
        if (key === "ready") {
            onReady()
        } else if (key === "shown") {
            raise("eventMapShown")
        } else if (key === "foundplaces") {
            d.setFoundPlacesList(value)
            raise("eventFoundPlaces")
        } else if (key === "places") {
            d.setPlacesList(value)
            raise("eventPlaces")
        } else if (key.indexOf("mapLocation") === 0 && typeof d["set" + key.charAt(0).toUpperCase()
                                                              + key.substring(1)] === "function") {
            d["set" + key.charAt(0).toUpperCase() + key.substring(1)](value)
            raise("eventMapAddress")
        } else if (key === "searchplace") {
            d.setSelectedPlace(value)
        } else if (key === "placephone") {
            d.setMapLocationPhone(value)
        } else if (key === "placeweb") {
            d.setMapLocationWeb(value)
        } else if (key === "lat") {
            d.setCurrentLat(Number(value))
            raise("eventMapPosition")
        } else if (key === "lng") {
            d.setCurrentLng(Number(value))
            raise("eventMapPosition")
        } else if (key === "foundmarker") {
            d.setFoundPlaceIndex(parseInt(value, 10))
            raise("eventFoundPlaceIndex")
        } else if (key === "userLat") {
            d.setUserLatitude(Number(value))
            raise("eventUserMarker")
        } else if (key === "userLng") {
            d.setUserLongitude(Number(value))
            raise("eventUserMarker")
        } else if (key === "timezone") {
            d.setUserLocationTimezone(value)
            raise("eventUserLocationUpdated")
        }
    }

    WebView {
        id: webView

        anchors.fill: parent
        visible: !mapView.asksForKey
        onTitleChanged: mapView.report(title)
        onUrlChanged: mapView.raise("eventUrlChanged")
        onLoaded: mapView.customPageLoaded = mapView.mapDelegate !== null && mapView.mapDelegate.useUserHtml
    }

    Text {
        id: keyHint

        anchors.fill: parent
        visible: mapView.asksForKey
        text: "Enter your Google Api key"
        font.family: "Roboto"
        font.pixelSize: 32
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
    }

    // The page address is set a moment after the view has its size.
    Timer {
        id: startTimer

        interval: 50
        running: mapView.mapDelegate !== null
        onTriggered: mapView.start()
    }

    // After markers are removed, the marked location's texts are cleared.
    Timer {
        id: clearAddressTimer

        interval: 300
        onTriggered: {
            var d = mapView.mapDelegate
            if (!d)
                return
            d.setMapLocationAddress("")
            d.setMapLocationCountry("")
            d.setMapLocationCountryCode("")
            d.setMapLocationCity("")
            d.setMapLocationCityAddress("")
            d.setMapLocationGooglePlace("")
            d.setMapLocationGlobalCode("")
            d.setSelectedPlace("")
            mapView.raise("eventMapAddress")
        }
    }

    Connections {
        target: mapView.mapDelegate
        ignoreUnknownSignals: true
        function onLatChanged() { mapView.call("setLatLng(" + mapView.number(mapView.mapDelegate.lat) + ","
                                               + mapView.number(mapView.mapDelegate.lng) + ")") }
        function onLngChanged() { onLatChanged() }
        function onZoomChanged() { mapView.call("setZoom(" + mapView.mapDelegate.zoom + ")") }
        function onMapTypeChanged() {
            mapView.call("setMapType(" + mapView.quoted(mapView.mapDelegate.mapType) + ")")
        }
        function onDisableDefaultUiChanged(flag) {
            mapView.call("setDissableDefaultUi(" + (flag ? "true" : "false") + ")")
        }
        function onShowUserLocationChanged(flag) {
            mapView.call("showUserLocation(" + (flag ? "true" : "false") + ")")
        }
    }

    Connections {
        target: mapView.adaptor
        ignoreUnknownSignals: true
        function onActionGotoCoordinates(lat, lng) {
            mapView.call("setCenter(" + mapView.number(lat) + "," + mapView.number(lng) + ")")
        }
        function onActionGotoPlaceAddress(placeName, placeAddress) {
            mapView.call("gotoPlace(" + mapView.quoted(mapView.cleanPlaceText(placeName)) + ","
                         + mapView.quoted(mapView.cleanPlaceText(placeAddress)) + ","
                         + mapView.quoted(mapView.mapDelegate.mapLocationCityAddress) + ")")
        }
        function onActionGotoCurrentLocation() {
            var d = mapView.mapDelegate
            if (d.userLatitude !== 0 && d.userLongitude !== 0)
                mapView.call("setCenter(" + mapView.number(d.userLatitude) + ","
                             + mapView.number(d.userLongitude) + ");gotoCurrentPosition()")
        }
        function onActionSearchPlaces(placeName) {
            mapView.call("searchPlaces(" + mapView.quoted(placeName) + ")")
        }
        function onActionSelectFoundPlace(placeIndex) {
            if (placeIndex >= 0 && placeIndex !== mapView.mapDelegate.foundPlaceIndex)
                mapView.call("selectFoundPlace(" + placeIndex + ")")
        }
        function onActionGetCurrentPlaces() { mapView.call("getPlaces()") }
        function onActionSelectCurrentPlace(placeIndex) { mapView.call("selectPlace(" + placeIndex + ")") }
        function onActionSetZoom(zoom) { mapView.call("setZoom(" + zoom + ")") }
        function onActionRunJavaScript(script) { mapView.call(String(script)) }
        function onActionAddMarker(lat, lng, label) {
            mapView.call("addMarker(" + mapView.number(lat) + "," + mapView.number(lng) + ","
                         + mapView.quoted(label) + ")")
        }
        function onActionRemoveMarkers() {
            mapView.call("removeMarkers()")
            clearAddressTimer.restart()
        }
        function onActionGetAddress() { mapView.call("getAddress()") }
        function onActionGetPlaces() { mapView.call("getPlaces()") }
        function onActionClearSearchbox() { mapView.call("clearSearchbox()") }
    }
}

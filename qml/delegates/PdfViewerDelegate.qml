import QtQuick 2.12
import CEnums 1.0
import "../ui"
import "defaults"

// The view of a PDF viewer block: the PDF viewer page of the engine's resources folder ("pdfjs") in the web
// view component, with our additions (resources/pdfviewer/bridge.js) put into it once it has loaded. The view
// opens the block's document as base64 text, sends the page presentation settings, runs the adaptor's page
// moves and zoom in the page, and reads the page state the page reports in the fragment of its address.
// A control bar moves between pages, switches the fit between page width and page height and shows the page.
// The page is shown once a document has loaded in it: before, it shows the viewer's empty state.
Item {
    id: pdfView

    readonly property var pdfViewerDelegate: blockData && blockData.processor
                                             ? blockData.processor.pdfViewerDelegate : null
    // The delegate's values, or its table's defaults (written by the build) while the view has none.
    readonly property QtObject kindValues: pdfViewerDelegate ? pdfViewerDelegate : kindDefaults
    PdfViewerDefaults { id: kindDefaults }
    readonly property var adaptor: pdfViewerDelegate ? pdfViewerDelegate.scriptAdaptor : null
    readonly property var pageStyle: block.pageItemStyle ? block.pageItemStyle : null
    readonly property string pdfFile: kindValues.pdfFile
    readonly property int pdfFillMode: pdfViewerDelegate ? pdfViewerDelegate.pdfFillMode
                                                         : CEnums.PreserveAspectCrop
    readonly property int pdfCurrentPage: kindValues.pdfCurrentPage
    readonly property int pdfPageCount: kindValues.pdfPageCount
    readonly property string settingsText: pdfViewerDelegate && adaptor
        ? adaptor.settingsScript(String(controller.systemColor(pdfViewerDelegate.pdfBorderColor)),
                                 String(controller.systemColor(pageStyle ? pageStyle.pageItemBackgroundColor
                                                                         : "transparent")),
                                 typeof magazineData !== "undefined" && magazineData ? magazineData.height
                                                                                     : pdfView.height,
                                 currentFit)
        : ""
    readonly property bool showsControls: typeof block.isControls === "undefined" || block.isControls
    // The page with our additions in it, ready for documents and settings.
    property bool pageLoaded: false
    // The document last opened from pdfFile.
    property string openedFile: ""
    // The fit the page shows: PreserveAspectCrop (page width), PreserveAspectFit (page height) or another.
    property int currentFit: pdfFillMode
    // The last report of the page, "page;count" or "page;count;state" (for the tests).
    property string report: ""
    // A document has loaded in the page since it was made.
    property bool documentLoaded: false
    readonly property url pageUrl: "file:///" + String(appPaths.resourcesPath).replace(/^\/+/, "")
                                   + "pdfjs/web/viewer.html"
    readonly property alias webView: webView
    readonly property alias controlBar: controlBar

    function run(script) {
        webView.runJavascript(script)
    }

    // Opens pdfFile unless it is empty, already open or the page is not ready.
    function openDocument() {
        if (!pageLoaded || pdfFile === "" || pdfFile === openedFile || typeof magazineData === "undefined"
                || !magazineData)
            return
        openedFile = pdfFile
        run(adaptor.openScript(magazineData.fileToBase64(String(appPaths.urlForData(pdfFile)))))
    }

    function zoom(step) {
        const viewer = "PDFViewerApplication.pdfViewer"
        run(viewer + "._setScale(" + viewer + "._currentScale" + step + ")")
    }

    function sendSettings() {
        if (pageLoaded && settingsText !== "")
            webView.proxyRunJs(settingsText, function () {})
    }

    function readReport(address) {
        const hash = address.indexOf("#")
        const text = hash < 0 ? "" : decodeURIComponent(address.substring(hash + 1))
        const fields = text.split(";")
        if (fields.length < 2)
            return
        report = text
        if (fields.length > 2 && fields[2] === "loaded")
            documentLoaded = true
        console.log("pdfCurrentPage", pdfCurrentPage, pdfPageCount, fields[0], fields[1])
        if (adaptor && adaptor.applyReport(text))
            sendSettings()
    }

    onPdfFillModeChanged: currentFit = pdfFillMode
    onPdfFileChanged: fileTimer.restart()
    onSettingsTextChanged: settingsTimer.restart()

    WebView {
        id: webView

        anchors.fill: parent
        anchors.bottomMargin: controlBar.visible ? controlBar.height : 0
        // Not drawn until a document has loaded in it; the page goes on loading meanwhile.
        opacity: pdfView.documentLoaded ? 1 : 0
        url: pdfView.pageUrl
        onLoaded: {
            const bridge = "file:///" + String(appPaths.resourcesPath).replace(/^\/+/, "")
                           + "pdfviewer/bridge.js"
            proxyRunJs("(function () { var s = document.createElement('script'); s.src = "
                       + JSON.stringify(bridge) + "; document.head.appendChild(s); })()", function () {})
            bridgePoll.start()
        }
        onCurrentUrlChanged: pdfView.readReport(String(currentUrl))
    }

    // Our additions load after the page; the page counts as loaded once they are in.
    Timer {
        id: bridgePoll

        interval: 25
        repeat: true
        onTriggered: webView.proxyRunJs("window.kestrovaBridgeReady === true", function (ready) {
            if (ready && !pdfView.pageLoaded) {
                bridgePoll.stop()
                pdfView.pageLoaded = true
                fileTimer.restart()
            }
        })
    }

    Timer {
        id: fileTimer

        interval: 5
        onTriggered: pdfView.openDocument()
    }

    Timer {
        id: settingsTimer

        interval: 50
        onTriggered: pdfView.sendSettings()
    }

    Connections {
        target: pdfView.adaptor
        ignoreUnknownSignals: true
        function onActionOpenBase64(base64) { pdfView.run(pdfView.adaptor.openScript(base64)) }
        function onActionGotoPage(number) {
            pdfView.run("PDFViewerApplication.pdfViewer.currentPageNumber = " + Math.floor(Number(number)))
        }
        function onActionNextPage() { pdfView.run("PDFViewerApplication.pdfViewer.currentPageNumber += 1") }
        function onActionPrevPage() { pdfView.run("PDFViewerApplication.pdfViewer.currentPageNumber -= 1") }
        function onActionZoomIn() { pdfView.zoom("+0.25") }
        function onActionZoomOut() { pdfView.zoom("-0.25") }
        function onActionFitWidth() { pdfView.currentFit = CEnums.PreserveAspectCrop }
        function onActionFitHeight() { pdfView.currentFit = CEnums.PreserveAspectFit }
    }

    Item {
        id: controlBar

        readonly property color buttonColor: controller.systemColor(
            pdfView.pageStyle && pdfView.pageStyle.pageItemToolbarButtonColor !== undefined
            ? pdfView.pageStyle.pageItemToolbarButtonColor : "white")

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.max(24, pdfView.height * 0.12)
        visible: pdfView.showsControls && !block.sizeChanging

        ControlsBg {
            anchors.fill: parent
        }

        Row {
            anchors.centerIn: parent
            height: controlBar.height * 0.8
            spacing: controlBar.height * 0.2

            TurningButton {
                height: parent.height
                width: height
                imageSource: appPaths.urlForResource("viewer/playback/play.svg")
                imageRotation: 180
                imageColor: controlBar.buttonColor
                onClicked: pdfView.adaptor.actionPrevPage()
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: pdfView.pdfCurrentPage + " / " + pdfView.pdfPageCount
                color: controlBar.buttonColor
                font.family: pdfView.pageStyle && pdfView.pageStyle.font ? pdfView.pageStyle.font.family : ""
                font.pixelSize: Math.max(1, controlBar.height * 0.4)
            }

            TurningButton {
                height: parent.height
                width: height
                imageSource: appPaths.urlForResource("viewer/playback/play.svg")
                imageColor: controlBar.buttonColor
                onClicked: pdfView.adaptor.actionNextPage()
            }

            TurningButton {
                height: parent.height
                width: height
                imageSource: appPaths.urlForResource(pdfView.currentFit === CEnums.PreserveAspectFit
                                                     ? "viewer/playback/expand.svg"
                                                     : "viewer/playback/shrink.svg")
                imageColor: controlBar.buttonColor
                onClicked: pdfView.currentFit = pdfView.currentFit === CEnums.PreserveAspectFit
                                                ? CEnums.PreserveAspectCrop : CEnums.PreserveAspectFit
            }
        }
    }
}

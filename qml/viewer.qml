import QtQuick 2.12
import CMagazine 1.0
import CacheController 1.0
import DownloadManager 1.0
import InputArea 1.0
import LiveUpdater 1.0
import QmlFunctions 1.0

// The player's root scene: takes a package or document, loads it through the controller, shows the
// magazine, keeps its size and orientation in step with the window and shows the splash, error and
// mobile start screens.
Rectangle {
    id: viewerMainQml

    property Item magazineRoot: magazineInViewer
    property string packageFile
    property bool enableResourceManager: false
    property bool isCompanion: controller.companionMode
    property bool isMobile: Qt.platform.os === "ios" || Qt.platform.os === "android"
    // 0 idle, 1 downloading, 2 loading, 3 loading failed, 4 download failed, 5 loaded and shown.
    property int viewerState: 0
    property int viewerProgress: 0
    property string urlName
    property string imageUrl
    // The pending package import; a var keeps the operation referenced until it finishes.
    property var cacheOperation: null
    property int orientation: width > height ? CMagazine.Landscape : CMagazine.Portrait
    property int magazineOrientation: magazineData.allowOrientation === CMagazine.Both
                                      ? CMagazine.Both
                                      : (magazineData.width > magazineData.height ? CMagazine.Landscape
                                                                                  : CMagazine.Portrait)
    property bool alreadyShowed: false
    // Why the last project did not open, for the error screen.
    property string errorReason: ""
    property bool splashShown: true
    readonly property bool magazineRotated: magazineOrientation !== CMagazine.Both
                                            && magazineOrientation !== orientation

    signal loadingFinished(int window_type, int width, int height, bool forceProjectSize)

    function resetViewerState() {
        viewerState = 0
    }

    function getVersion() {
        if (isMobile && isCompanion && project.loadedFormat < project.latestVersion()
                && mobileUiLoader.status === Loader.Ready) {
            mobileUiLoader.item.popUpOldVersion = true
            return
        }
        whenPreLoaded()
    }

    // A document file (".mgp") opens unpacked beside its media; any other file is imported as a package.
    // A file that is missing or no project is refused with the reason before anything is read.
    function loadFile(file, force) {
        splashShown = true
        viewerState = 2
        var problem = controller.projectFileProblem(file)
        if (problem !== "") {
            whenError(problem)
            return
        }
        if (file.endsWith(".mgp")) {
            if (controller.loadUnpackedProject(file))
                getVersion()
            else
                whenError(qsTr("The project document %1 could not be read.").arg(file))
            return
        }
        cacheOperation = controller.loadPackedProject(file)
    }

    function downloadFile(file, date) {
        downloadManager.downloadFile(file, date)
    }

    function downloadAbort() {
        viewerState = 4
        downloadManager.doAbort()
    }

    function whenLoaded() {
        splashShown = false
        viewerState = 5
        if (!isMobile)
            controller.setCursorEnabled(magazineData.showCursor)
        loadingFinished(magazineData.window, magazineData.width, magazineData.height,
                        magazineData.forceProjectSize)
        updateSize()
        if (isCompanion)
            downloadManager.doClearDownloads()
        if (liveUpdaterLoader.status === Loader.Ready)
            liveUpdaterLoader.item.projectLoaded()
    }

    function whenPreLoaded() {
        splashShown = false
        hideLogo.interval = 50
        hideLogo.start()
    }

    function whenError(reason) {
        errorReason = reason || ""
        viewerState = 3
    }

    function updateSize() {
        if (viewerState !== 5)
            return
        if (magazineRotated)
            controller.setItemSize(magazineInViewer, magazineItem.height, magazineItem.width)
        else
            controller.setItemSize(magazineInViewer, magazineItem.width, magazineItem.height)
    }

    function showNavigationBar() {
        if (alreadyShowed)
            return
        alreadyShowed = true
        shareUtils.setNavigationBarVisible(1)
    }

    // An incoming URL path, logged without its query.
    function withoutQuery(path) {
        var query = path.indexOf("?")
        return query < 0 ? path : path.substring(0, query)
    }

    width: 800
    height: 600
    color: "#fff"

    onPackageFileChanged: {
        if (packageFile !== "" && !isCompanion)
            loadFile(packageFile, false)
    }

    onViewerStateChanged: {
        console.log("ViewerState " + viewerState)
        if (viewerState === 1)
            console.log("viewerState: downloading")
        else if (viewerState === 3)
            console.log("error loading")
        else if (viewerState === 4)
            console.log("error downloading")
        if (viewerState === 5) {
            controller.initStartPage(magazineData.startPageId)
            if (isMobile) {
                console.log("MobileUi: Automatically enable orientation sensor for mobile devices")
                magazineData.setOrientationSensorEnabled(1)
            }
            showMagazine.restart()
        } else if (viewerState === 3 || viewerState === 4) {
            if (!isCompanion)
                errorLoader.active = true
            Qt.callLater(resetViewerState)
        }
        magazineInViewer.pagesZoneResetFlag = viewerState !== 5
    }

    onWidthChanged: sizeUpdater.restart()
    onHeightChanged: sizeUpdater.restart()

    QmlFunctions {
        id: qmlFunctions
    }

    Connections {
        target: typeof viewerFilter !== "undefined" ? viewerFilter : null
        ignoreUnknownSignals: true
        function onBackButtonPressed() {
            magazineData.scriptAdaptor.eventAndroidBackPressed()
        }
        function onIncomingURL(path) {
            console.log("viewerFiler - New url: " + withoutQuery(path))
            if (path.indexOf("image_") >= 0) {
                var scheme = variables.urlScheme + "://"
                var rest = path.startsWith(scheme) ? path.substring(scheme.length) : path
                imageUrl = "file://" + shareUtils.getAppGroupFolder() + "/" + rest
                console.log("Image url: " + imageUrl)
            }
            var listing = qmlFunctions.cloudListingUrl(path)
            if (listing === "")
                console.log("No cloud listing address is set; the URL is not looked up")
            else
                urlName = listing
        }
    }

    Loader {
        id: xmlListModelLoader
        property string urlNameLoader: viewerMainQml.urlName
        asynchronous: true
        active: viewerMainQml.isCompanion
        source: "ui/XmlListModelItem.qml"
    }

    Connections {
        target: xmlListModelLoader.item
        ignoreUnknownSignals: true
        function onDownloadFile(file, date) {
            viewerMainQml.downloadFile(file, date)
        }
        function onPasswordShow(oka, date, name, password) {
            if (mobileUiLoader.status === Loader.Ready)
                mobileUiLoader.item.projectPasswordShow(oka, date, name, password)
        }
    }

    Timer {
        id: hideLogo
        onTriggered: viewerMainQml.whenLoaded()
    }

    DownloadManager {
        id: downloadManager

        property string fileUrl
        property string fileDate

        function downloadFile(url, date) {
            viewerMainQml.viewerState = 1
            fileUrl = url
            fileDate = date
            doCheckExist(url)
        }

        onFileExist: {
            console.warn("File exists:", fileUrl)
            doDownload(fileUrl)
        }
        onProgressChanged: {
            viewerMainQml.viewerProgress = progress
            if (networkImporterLoader.status === Loader.Ready)
                networkImporterLoader.item.sendProgress(progress, fileName)
        }
        onDownloadEnd: viewerMainQml.loadFile(filename, 1)
        onDownloadError: viewerMainQml.viewerState = 4
    }

    Loader {
        id: networkImporterLoader
        asynchronous: true
        active: mobileUiLoader.status === Loader.Ready && viewerMainQml.isMobile
        source: "NetworkImporterComponent.qml"
    }

    Connections {
        target: cacheController
        function onCacheImported(magazineFilename) {
            controller.loadProjectFromFile(magazineFilename)
            viewerMainQml.getVersion()
        }
        function onCurrentOperationChanged() {
            if (cacheController.currentOperation !== CacheController.Idle)
                console.log("!CacheController.Idle")
        }
    }

    Connections {
        target: viewerMainQml.cacheOperation ? viewerMainQml.cacheOperation : null
        function onFinished() {
            var failure = viewerMainQml.cacheOperation ? viewerMainQml.cacheOperation.error() : ""
            if (failure !== "") {
                console.warn(failure)
                viewerMainQml.whenError(qsTr("Error: %1").arg(failure))
            }
            viewerMainQml.cacheOperation = null
        }
    }

    Timer {
        id: sizeUpdater
        interval: 1
        onTriggered: viewerMainQml.updateSize()
    }

    Item {
        id: magazineItem

        anchors.fill: parent
        rotation: viewerMainQml.magazineRotated ? 90 : 0

        Magazine {
            id: magazineInViewer

            anchors.centerIn: parent
            visible: viewerMainQml.viewerState === 5

            SequentialAnimation {
                id: showMagazine

                // The magazine is visible in state 5 by its binding; the animation fades it in.
                PropertyAction { target: magazineInViewer; property: "opacity"; value: 0 }
                NumberAnimation {
                    target: magazineInViewer
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: 500
                    easing.type: Easing.Linear
                }
            }
        }
    }

    Timer {
        id: openTimer

        property int attempt: 0

        interval: 10
        repeat: true
        running: viewerMainQml.isCompanion
        onTriggered: {
            if (Qt.platform.os === "ios")
                viewerMainQml.packageFile = "res/extracted/magazine.mgp"
            else if (Qt.platform.os === "android")
                viewerMainQml.packageFile = "assets:/resources/extracted/magazine.mgp"
            var unpacked = controller.getUnpackedProject()
            if (unpacked !== "")
                viewerMainQml.packageFile = unpacked
            if (viewerMainQml.packageFile !== "") {
                stop()
                viewerMainQml.loadFile(viewerMainQml.packageFile, false)
            }
            ++attempt
            if (attempt > 100)
                errorLoader.active = true
        }
    }

    Loader {
        id: particles
        asynchronous: true
        anchors.fill: parent
        active: !viewerMainQml.isMobile && magazineData.particlesVisible && viewerMainQml.viewerState === 5
        source: "ui/Particles.qml"
    }

    Loader {
        id: pageTuningAreaLoader

        property real rotationLoader: magazineItem.rotation
        property Item magazineInViewerLoader: magazineInViewer
        property real turningAreaWidthLoader: 1
        // The magazine the areas turn: the part finds it under this name through its loader.
        property Item magazine: magazineInViewer

        anchors.fill: parent
        asynchronous: true
        active: magazineStyle.turningAreaSize !== 0
        visible: magazineInViewer.isCanPageFlip && !magazineData.haveExpandedItem
        source: "ui/PageTuningArea.qml"
        // The part declares both values itself, so they are handed to it.
        onLoaded: {
            item.rotationLoader = Qt.binding(function () { return pageTuningAreaLoader.rotationLoader })
            item.turningAreaWidthLoader = Qt.binding(function () {
                return pageTuningAreaLoader.turningAreaWidthLoader
            })
        }
    }

    Loader {
        id: mobileUiLoader
        anchors.fill: parent
        asynchronous: true
        active: viewerMainQml.isCompanion
        visible: status === Loader.Ready
        source: "MobileUi.qml"
        onStatusChanged: {
            if (status === Loader.Ready)
                item.initMobileUi()
        }
        Binding {
            target: mobileUiLoader.item
            property: "visible"
            value: viewerMainQml.viewerState !== 5
            when: mobileUiLoader.status === Loader.Ready
        }
    }

    Loader {
        id: splashScreenLoader
        anchors.fill: parent
        asynchronous: true
        active: viewerMainQml.splashShown && !viewerMainQml.isMobile && !viewerMainQml.isCompanion
                && viewerMainQml.viewerState !== 5
        source: "ui/SplashScreen.qml"
    }

    Connections {
        target: magazineData
        function onInactivityChanged() {
            if (liveUpdaterLoader.status === Loader.Ready && magazineData.inactivity > 300)
                liveUpdaterLoader.item.timeToUpdate()
        }
    }

    Timer {
        interval: 30000
        running: controller.singleMode && !viewerMainQml.isCompanion && !liveUpdaterLoader.active
        onTriggered: liveUpdaterLoader.active = true
    }

    Loader {
        id: liveUpdaterLoader
        active: false
        sourceComponent: LiveUpdater {
            id: liveUpdater

            property string updatedFilename: ""
            property int appState: Qt.application.state
            property bool isSuspended: false

            function timeToUpdate() {
                console.log("timeToUpdate " + updatedFilename + " op: " + cacheController.currentOperation
                            + " idle: " + CacheController.Idle)
                if (updatedFilename !== "" && cacheController.currentOperation === CacheController.Idle)
                    viewerMainQml.loadFile(updatedFilename, 1)
                else
                    restartUpdaterTimer.start()
            }

            function projectLoaded() {
                console.log("projectLoaded")
                if (updatedFilename === "")
                    return
                console.log("isWaitForLoading")
                updatedFilename = ""
                confirmUpdate()
            }

            Component.onCompleted: startUpdater()
            onUpdateReady: {
                console.log("onUpdateReady: " + newOkaFile)
                updatedFilename = newOkaFile
            }
            onAppStateChanged: {
                console.log("onAppStateChanged:", appState)
                if (viewerMainQml.isCompanion)
                    return
                if (appState === Qt.ApplicationActive) {
                    if (isSuspended) {
                        timeToUpdate()
                        if (viewerMainQml.isMobile && updatedFilename === "")
                            startUpdater()
                    }
                    isSuspended = false
                } else if (appState === Qt.ApplicationSuspended
                           || (appState === Qt.ApplicationInactive && !viewerMainQml.isMobile)) {
                    isSuspended = true
                    if (!viewerMainQml.isMobile)
                        startUpdater()
                }
            }

            property Timer restartUpdaterTimer: Timer {
                interval: 300000
                onTriggered: {
                    console.log("restartUpdaterTimer")
                    liveUpdater.startUpdater()
                }
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: viewerMainQml.isMobile
        sourceComponent: InputArea {
            onPressed: {
                if (!magazineStyle.navBarVisibility)
                    shareUtils.setNavigationBarVisible(0)
            }
        }
    }

    Loader {
        id: errorLoader
        anchors.fill: parent
        asynchronous: true
        active: false
        source: "ui/ErrorLoadingText.qml"
        onLoaded: item.reason = Qt.binding(function () { return viewerMainQml.errorReason })
    }

    Loader {
        id: blinkLoader

        // The start screen, whose settings (exit, shake, font, radius) the part reads under this name.
        property Item mobileUi: mobileUiLoader.item

        anchors.fill: parent
        active: mobileUiLoader.status === Loader.Ready && viewerMainQml.viewerState !== 0
        source: "ui/Blink.qml"
    }

    // "Close project" returns to the start screen; the project's pages unload with the state change.
    Connections {
        target: blinkLoader.item
        ignoreUnknownSignals: true
        function onCloseProject() {
            viewerMainQml.resetViewerState()
        }
    }
}

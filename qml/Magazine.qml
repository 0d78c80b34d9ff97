import QtQuick 2.12
import QtQuick.Window 2.2
import BlocksKeeper 1.0
import CContentController 1.0
import CMagazineStyle 1.0
import PageModel 1.0
import QmlFunctions 1.0
import QmlMagazine 1.0

// One open project: fits the design size into the item, holds the pages zone (previous, current, next and
// master page), loads the page-change transition and the sensors, forwards keys and carries out the
// project's quit, rotate, print and save-as-image actions. In the editor's preview of a phone it draws the
// phone's status bar and navigation bar over the pages.
QmlMagazine {
    id: magazine

    property alias documentUi: magazine
    property Item magazineRoot: magazine
    property bool isPageChanging: controller.pageChangingInProgress
    property bool scriptingEnabled: true
    property bool isMobilePlatform: Qt.platform.os === "android" || Qt.platform.os === "ios"
    property bool isCanPageFlip: true
    property real pointSizeMult: 1
    property real pixelRatio: 1
    property real pixelDensity: 1
    property bool usingRotation: (magazineData.width > magazineData.height) !== (width > height)
    property bool useSourceSize: true
    property bool revertSourceSize: true
    readonly property color color: backgroundColorer.color
    readonly property bool scriptingActuallyEnabled: scriptingEnabled && initializationStatus
                                                     && !project.resetInProgress
    property bool isLandscape: width > height
    property bool isScreenLandscape: Screen.width > Screen.height
    property int ratioAnchorsVertical: magazineData.ratioAnchorsVertical
    property int ratioAnchorsHorizontal: magazineData.ratioAnchorsHorizontal
    property int ratioFillMode: magazineData.ratioFillMode
    property bool ratioFont: magazineData.ratioFont
    property real ratioWidth: ratioPreviewWidth
    property real ratioHeight: ratioPreviewHeight
    property real ratioPreviewWidth: appMode === CContentController.Viewer ? magazineData.width
                                                                           : editor.previewWidth
    property real ratioPreviewHeight: appMode === CContentController.Viewer ? magazineData.height
                                                                            : editor.previewHeight
    property size ratioSize: Qt.size(magazineData.width, magazineData.height)
    property real ratioWidthPadding: 0
    property real ratioHeightPadding: 0
    property real ratioLeftPadding: 0
    property real ratioRightPadding: 0
    property real ratioTopPadding: 0
    property real ratioBottomPadding: 0
    property bool usePageImageCache: magazineData.usePageImageCache
    property int pageChangingDuration: magazineStyle.pageChangingDuration
    property real pageChangingProgress: 0
    property bool interactiveTurningEnabled: pageChangerLoader.status === Loader.Ready
                                             && !!pageChangerLoader.item.interactiveTurningEnabled
    property real interactiveTurningProgress: pageChangerLoader.status === Loader.Ready
                                              && pageChangerLoader.item.turningProgress !== undefined
                                              ? pageChangerLoader.item.turningProgress : 0
    property Item pagesZone: pagesZoneLoader.item
    property bool pagesZoneResetFlag: true
    property bool changerResetFlag: false
    property Item shaderRepeater: shadersRepeater
    property bool asyncGlobal: magazineData.asynchronous
    property bool asyncUi: true
    property int size: Math.max(magazineData.width, magazineData.height)
    property int appMode: controller.appMode
    // The rotation scripts ask for; the item turns to it with an animation.
    property real rotationTarget: 0

    property QtObject p_ratioTimer: ratioTimer
    property Item p_backgroundColorer: backgroundColorer
    property Item p_pagesZoneLoader: pagesZoneLoader
    property Item p_pagesZoneLoader_sensorLoader: sensorLoader
    property Item p_pageChangerLoader: pageChangerLoader
    property Item p_masterPageOverlay: masterPageOverlay
    property QtObject p_pageModel: pageModel
    property Item p_shadersRepeater: shadersRepeater
    property Item p_magazineUserQml: magazineUserQml
    property QtObject p_qmlFunctions: qmlFunctions
    property QtObject p_renderTimer: renderTimer
    property QtObject p_session: session
    property Item p_editorStatusBar: editorStatusBar
    // The editor's settings of the previewed device (its system, status-bar height, density and frame);
    // null in the player, which shows no device bars.
    readonly property var previewDevice: appMode !== CContentController.Viewer
                                         && typeof editor !== "undefined" && editor ? editor.properties
                                                                                    : null
    readonly property int previewDeviceOs: previewDevice ? previewDevice.deviceOs : 0
    readonly property real previewDensity: previewDevice && previewDevice.deviceDensity > 0
                                           ? previewDevice.deviceDensity : 1

    signal pageChangingReleased()

    function calculateRatio() {
        var deviceRatio = Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 1
        pointSizeMult = deviceRatio <= 1 && Screen.logicalPixelDensity > 0
                        ? (3.7795275590551185 / Screen.logicalPixelDensity) / deviceRatio : 1
        pixelDensity = 1 / deviceRatio
        if (magazineData.ratioFont) {
            var design = usingRotation ? magazineData.width : magazineData.height
            pixelRatio = design > 0 ? ratioHeight / design : 1
        } else {
            pixelRatio = 1 / deviceRatio
        }
    }

    // Shares a padding between two sides: all to the first or the second, or half each when centred.
    function sharePadding(padding, alignment, centre, toFirst) {
        if (alignment === centre) {
            var half = Math.floor(padding / 2)
            return [half, half]
        }
        return alignment === toFirst ? [Math.floor(padding), 0] : [0, Math.floor(padding)]
    }

    function calculatePaddings() {
        ratioWidthPadding = 0
        ratioHeightPadding = 0
        ratioLeftPadding = 0
        ratioRightPadding = 0
        ratioTopPadding = 0
        ratioBottomPadding = 0
        ratioWidth = ratioPreviewWidth
        ratioHeight = ratioPreviewHeight
        var designWidth = magazineData.width
        var designHeight = magazineData.height
        if (appMode !== CContentController.Viewer && ratioPreviewWidth === designWidth
                && ratioPreviewHeight === designHeight)
            return
        if (ratioFillMode === 0 || designWidth <= 0 || designHeight <= 0) {
            ratioWidth = width
            ratioHeight = height
            return
        }
        if (ratioFillMode === 1) {
            if (designWidth / designHeight < width / height) {
                ratioHeight = height
                ratioWidth = Math.floor(height * designWidth / designHeight)
            } else {
                ratioWidth = width
                ratioHeight = Math.floor(width * designHeight / designWidth)
            }
            ratioWidthPadding = width - ratioWidth
            ratioHeightPadding = height - ratioHeight
        } else {
            ratioWidthPadding = Math.floor(width - designWidth)
            ratioHeightPadding = Math.floor(height - designHeight)
            ratioWidth = width - ratioWidthPadding
            ratioHeight = height - ratioHeightPadding
        }
        var vertical = sharePadding(ratioHeightPadding, ratioAnchorsVertical, Qt.AlignVCenter, Qt.AlignBottom)
        ratioTopPadding = vertical[0]
        ratioBottomPadding = vertical[1]
        var horizontal = sharePadding(ratioWidthPadding, ratioAnchorsHorizontal, Qt.AlignHCenter,
                                      Qt.AlignRight)
        ratioLeftPadding = horizontal[0]
        ratioRightPadding = horizontal[1]
    }

    // Progress of an interactive turn in degrees (negative towards the previous page); out-of-range
    // values and turns beyond the first or last page are ignored. Outside the editor the first page
    // shown is 1 (the master page 0 is never current there).
    function setPageChangingProgress(newProgress) {
        if (newProgress > 180 || newProgress < -180)
            return
        var firstPage = appMode === CContentController.Editor ? 0 : 1
        if (newProgress < 0 && controller.currentPageNumber <= firstPage)
            return
        if (newProgress > 0 && controller.currentPageNumber === magazineData.pageCountAbs - 1)
            return
        if (pageChangingProgress !== newProgress)
            pageChangingProgress = newProgress
    }

    function quit() {
        if (appMode === CContentController.Viewer)
            Qt.quit()
        else if (appMode === CContentController.EditorPreview)
            editor.setPlayMode(0)
        else if (appMode === CContentController.Editor)
            editor.close()
        else
            console.trace()
    }

    function releasePageChanging() {
        pageChangingReleased()
    }

    function pageChangerQml() {
        if (pageChangingDuration < 1)
            return "pageChanger/SimplePageChanger.qml"
        switch (magazineStyle.pageChangerType) {
        case CMagazineStyle.TurnerPageChanger:
            return "pageChanger/TurnerPageChanger.qml"
        case CMagazineStyle.SwipePageChanger:
        case CMagazineStyle.ScalePageChanger:
        case CMagazineStyle.CardPageChanger:
            return "pageChanger/SwipePageChanger.qml"
        case CMagazineStyle.VideoMaskPageChanger:
            return "pageChanger/VideoMaskPageChanger.qml"
        default:
            return "pageChanger/SimplePageChanger.qml"
        }
    }

    function resetPages() {
        if (pagesZoneLoader.isReady)
            pagesZone.setCurrentPage()
    }

    function setSession(index, dict) {
        while (session.count <= index)
            session.append({})
        session.set(index, dict)
    }

    function getSession(index) {
        return index >= 0 && index < session.count ? session.get(index) : undefined
    }

    // Saves a picture of the item in the documents folder under the script's name (a time stamp of its
    // own when it is empty). The engine checks the name: one that is not a bare name inside that folder
    // saves nothing.
    function saveItemImage(item, fileName) {
        var path = typeof grab !== "undefined" && grab ? grab.imagePath(fileName) : ""
        if (path === "") {
            console.warn("Image not saved:", fileName)
            return false
        }
        return item.grabToImage(function (result) {
            if (!result.saveToFile(path))
                console.warn("Image not saved:", path)
        })
    }

    width: ratioPreviewWidth
    height: ratioPreviewHeight
    initializationStatus: pagesZoneLoader.isReady
    focus: appMode === CContentController.Viewer
    rotation: rotationTarget

    Behavior on rotation {
        enabled: !project.resetInProgress
        NumberAnimation { duration: 300; easing.type: Easing.OutCirc }
    }

    onWidthChanged: ratioTimer.restart()
    onHeightChanged: ratioTimer.restart()
    onRatioFillModeChanged: ratioTimer.restart()
    onRatioSizeChanged: ratioTimer.restart()
    onRatioAnchorsVerticalChanged: ratioTimer.restart()
    onRatioAnchorsHorizontalChanged: ratioTimer.restart()
    onRatioPreviewWidthChanged: ratioTimer.restart()
    onRatioPreviewHeightChanged: ratioTimer.restart()
    onRatioHeightChanged: calculateRatio()
    onRatioFontChanged: calculateRatio()
    onInitializationStatusChanged: {
        if (initializationStatus)
            calculateRatio()
    }

    onScriptingActuallyEnabledChanged: {
        if (!scriptingActuallyEnabled)
            return
        project.scriptingEnabled = true
        magazineData.setIsLandscape(isLandscape)
        magazineData.setIsPortrait(!isLandscape)
        magazineData.setIsScreenLandscape(isScreenLandscape)
        magazineData.scriptAdaptor.eventOpenedProject()
        forceActiveFocus()
    }
    onIsLandscapeChanged: {
        if (!scriptingActuallyEnabled)
            return
        magazineData.setIsLandscape(isLandscape)
        magazineData.setIsPortrait(!isLandscape)
        magazineData.scriptAdaptor.eventOrientation()
    }
    onIsScreenLandscapeChanged: {
        if (!scriptingActuallyEnabled || appMode === CContentController.Editor)
            return
        magazineData.setIsScreenLandscape(isScreenLandscape)
        magazineData.scriptAdaptor.eventScreenOrientation()
    }
    onAppModeChanged: {
        if (appMode !== CContentController.EditorPreview)
            return
        magazineData.scriptAdaptor.eventEnteredPage()
        if (controller.currentPage)
            controller.currentPage.scriptAdaptor.eventEntered()
    }

    // In the editor the root scene raises the key events itself, after its own keys.
    Keys.enabled: appMode === CContentController.Viewer
    Keys.onPressed: {
        if (event.isAutoRepeat) {
            magazineData.setHoldKey(event.key)
            magazineData.scriptAdaptor.eventKeyHold()
            return
        }
        magazineData.setPressedKey(event.key)
        magazineData.setPressedKeyText(event.text)
        magazineData.scriptAdaptor.eventKeyPressed()
    }
    Keys.onReleased: {
        if (event.isAutoRepeat)
            return
        magazineData.setReleasedKey(event.key)
        magazineData.scriptAdaptor.eventKeyReleased()
    }

    Connections {
        target: magazineData
        function onPageCountAbsChanged() {
            magazine.resetPages()
        }
    }

    Connections {
        target: magazineData.scriptAdaptor
        function onActionQuit() {
            magazine.quit()
        }
        function onActionRotate() {
            magazine.rotationTarget = magazine.rotationTarget === 0 ? 180 : 0
        }
        function onActionPrint() {
            if (typeof grabEnabled !== "undefined" && grabEnabled)
                grab.printImage()
        }
        function onActionSaveAsImage(fileName) {
            magazine.saveItemImage(magazine, fileName)
        }
    }

    Connections {
        target: controller
        function onCurrentPageNumberChanged() {
            if (!pagesZoneLoader.isReady)
                return
            magazine.pagesZone.setUnloadPageFalse()
            if (!controller.pageChangingInProgress)
                magazine.pagesZone.setAnimationActiveFalse()
            magazine.pagesZone.setCurrentPage()
        }
        function onPageChangingInProgressChanged() {
            if (controller.pageChangingInProgress) {
                magazine.refreshPageSnapshot()
                return
            }
            // No page is needed by a transition any more: those not current may go when unloaded.
            if (!pagesZoneLoader.isReady)
                return
            magazine.pagesZone.setAnimationActiveFalse()
            magazine.pagesZone.setCurrentPage()
        }
    }

    // A transition that cannot be loaded can never end a turn: without one, a turn ends at once.
    Connections {
        target: pageChangerLoader.status === Loader.Error ? controller : null
        function onRqTurnPage() {
            controller.whenPageTurned()
        }
    }

    // With the page-image cache, the snapshot of the current page is taken again when a change starts.
    function refreshPageSnapshot() {
        if (!usePageImageCache)
            return
        var snapshot = shadersRepeater.itemAt(controller.currentPageNumber - 1)
        if (!snapshot)
            return
        snapshot.scheduleUpdate()
        snapshot.idPage = controller.currentPage ? controller.currentPage.id : 0
    }

    Timer {
        id: ratioTimer
        interval: 10
        onTriggered: magazine.calculatePaddings()
    }

    Rectangle {
        id: backgroundColorer
        anchors.fill: parent
        color: magazine.initializationStatus && magazine.pagesZone && magazine.pagesZone.currentPage
               ? magazine.pagesZone.currentPage.mBackgroundColor : "white"
    }

    Loader {
        id: pagesZoneLoader

        property bool isReady: status === Loader.Ready

        anchors.fill: parent
        asynchronous: magazine.asyncGlobal
        source: magazine.pagesZoneResetFlag ? "" : "PagesZone.qml"
        onLoaded: item.setCurrentPage()

        Loader {
            id: sensorLoader
            asynchronous: true
            source: magazine.pagesZoneResetFlag ? "" : "Sensors.qml"
        }
    }

    Loader {
        id: pageChangerLoader
        anchors.fill: parent
        source: magazine.changerResetFlag ? "" : magazine.pageChangerQml()
        onLoaded: {
            magazine.resetPages()
            controller.delayedFinishPageChanging()
        }
        Binding {
            target: pageChangerLoader.item
            property: "turnDuration"
            value: magazine.pageChangingDuration
            when: pageChangerLoader.status === Loader.Ready
        }
    }

    // With animated navigation a picture of the master page lies over the page changer while pages change
    // or a turn is dragged (each page also carries one, so the master page shows whatever the changer does).
    Loader {
        id: masterPageOverlay
        anchors.fill: parent
        z: 100
        active: magazineStyle.navigationAnimated && pagesZoneLoader.isReady
        sourceComponent: ShaderEffectSource {
            objectName: "masterPageOverlay"
            sourceItem: magazine.pagesZone ? magazine.pagesZone.masterPage : null
            visible: magazine.isPageChanging || magazine.interactiveTurningProgress !== 0
            hideSource: visible
            live: true
        }
    }

    PageModel {
        id: pageModel
    }

    Repeater {
        id: shadersRepeater
        model: magazine.usePageImageCache ? pageModel : 0
        delegate: ShaderEffectSource {
            property bool isActiveShader: false
            property var idPage: mId
            width: magazine.width
            height: magazine.height
            scale: 1e-08
            live: false
            sourceItem: magazine.pagesZone
        }
    }

    Loader {
        id: magazineUserQml
        anchors.fill: parent
        active: magazine.scriptingEnabled && magazineData.userQml !== ""
        source: active ? appPaths.urlForData(magazineData.userQml) : ""
        onLoaded: {
            if (typeof item.init === "function")
                item.init()
        }
    }

    BlocksKeeper {
        page: controller.appMode === CContentController.Editor ? null : controller.currentPage
    }

    QmlFunctions {
        id: qmlFunctions
    }

    // Measures the time between ticks; a slow machine changes to the basic render loop for the next start.
    Timer {
        id: renderTimer

        property double lastTime: 0
        property double avgTime: 0
        property int repeatTimes: 1

        interval: 1000
        repeat: true
        running: true
        onTriggered: {
            var now = new Date().getTime()
            if (lastTime > 0) {
                avgTime += now - lastTime
                ++repeatTimes
            }
            lastTime = now
            if (repeatTimes <= 10)
                return
            stop()
            if (avgTime / (repeatTimes - 1) < 700)
                controller.setBasicRenderLoop(1)
        }
    }

    ListModel {
        id: session
    }

    // The previewed phone's status bar (iOS and Android previews): signal and wireless at the left, the
    // clock in the middle and the battery at the right; phones whose frame has a notch ("x…") show the
    // clock at the left and the rest at the right. Black pictures for a light project, white for a dark one.
    Loader {
        id: editorStatusBar

        readonly property bool deviceX: magazine.previewDevice !== null
                                        && String(magazine.previewDevice.deviceMockup).startsWith("x")
        readonly property string tone: magazineData.isDarkModeProject ? "_w" : "_b"

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: magazine.previewDevice ? magazine.previewDevice.deviceStatusBar * magazine.previewDensity : 0
        z: 1000
        active: (magazine.previewDeviceOs === 1 || magazine.previewDeviceOs === 2)
                && magazineStyle.statusBarVisibility
        visible: !magazineData.haveExpandedItem
        sourceComponent: Rectangle {
            id: statusBar

            color: magazineStyle.statusBarColor

            Repeater {
                model: editorStatusBar.deviceX ? ["wifi_x", "", "battery_x"] : ["wifi", "941", "battery"]

                Image {
                    readonly property real margin: statusBar.height / 4

                    x: index === 0 ? margin : index === 1 ? (statusBar.width - width) / 2
                                                          : statusBar.width - width - margin
                    height: statusBar.height
                    width: implicitHeight > 0 ? implicitWidth * height / implicitHeight : 0
                    fillMode: Image.PreserveAspectFit
                    visible: modelData !== ""
                    source: modelData !== ""
                            ? appPaths.urlForResource("viewer/statusbar/" + modelData + editorStatusBar.tone
                                                      + ".png") : ""
                }
            }
        }
    }

    // The Android navigation bar of the preview: back, home and recent along the bottom, or along the
    // right side of a landscape preview (turned by -90 degrees). It turns with the magazine as its child.
    // The back button raises the project's Android back event.
    Loader {
        id: editorNavBar

        readonly property bool sideways: magazine.isLandscape
        readonly property real thickness: 48 * magazine.previewDensity

        objectName: "editorNavBar"
        x: sideways ? magazine.width - thickness : 0
        y: sideways ? 0 : magazine.height - thickness
        width: sideways ? thickness : magazine.width
        height: sideways ? magazine.height : thickness
        z: 1000
        active: magazine.previewDeviceOs === 2 && magazineStyle.navBarVisibility
        sourceComponent: Rectangle {
            color: magazineStyle.navBarDark ? "#000" : "#fff"

            Row {
                readonly property real iconSize: editorNavBar.thickness / 2

                anchors.centerIn: parent
                rotation: editorNavBar.sideways ? -90 : 0
                spacing: editorNavBar.thickness

                Repeater {
                    model: ["triangle", "circle", "square"]

                    Image {
                        objectName: "navBar_" + modelData
                        width: parent.iconSize
                        height: parent.iconSize
                        sourceSize: Qt.size(width, height)
                        source: appPaths.urlForResource("viewer/statusbar/" + modelData
                                                        + (magazineStyle.navBarDark ? "_g" : "") + ".svg")

                        MouseArea {
                            anchors.fill: parent
                            enabled: index === 0
                            onClicked: magazineData.scriptAdaptor.eventAndroidBackPressed()
                        }
                    }
                }
            }
        }
    }
}

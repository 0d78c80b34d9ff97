import QtQuick 2.12
import CContentController 1.0
import CMagazine 1.0
import "ui"

// The root of the editor's central view: the open project at the editor's zoom in a scrollable, pannable
// area, optionally inside a device frame; the keys that move and resize the selected item and raise the
// project's key events; the page-turning corners; and the drop zones for files dragged in from outside and
// for the top bar's widget buttons.
// Everything about the editor comes from the context property "editor".
Rectangle {
    id: editorMainQml

    property Item magazineRoot: magazineInEditor
    property var cacheController: editor.cacheController
    property int editorRotation: 0
    property bool prevScriptingEnabled: false
    property bool isLandscapeEditor: editor.previewWidth >= editor.previewHeight
    property bool bothOrientation: magazineData.allowOrientation === CMagazine.Both
    property bool rotateMagazine: editor.rotateMagazine
    property bool magazineLoaded: false
    readonly property bool inEditor: controller.appMode === CContentController.Editor
    readonly property real designPixelX: magazineData.width > 0 ? 1 / magazineData.width : 0
    readonly property real designPixelY: magazineData.height > 0 ? 1 / magazineData.height : 0

    // A project that allows both orientations is never turned; one locked to an orientation is turned by
    // -90 degrees while the editor previews it the other way round.
    function changeOrientation() {
        if (bothOrientation) {
            editorRotation = 0
            return
        }
        var landscapeDesign = magazineData.width >= magazineData.height
        if (landscapeDesign !== rotateMagazine) {
            Qt.callLater(updateScreenLandscape, isLandscapeEditor)
            editorRotation = rotateMagazine ? -90 : 0
        }
    }

    // Scripts run while the orientation events are raised, then go back to what they were.
    function enableScripting(enabled) {
        if (enabled) {
            prevScriptingEnabled = project.scriptingEnabled
            project.setScriptingEnabled(true)
        } else {
            project.setScriptingEnabled(prevScriptingEnabled)
        }
    }

    function updateScreenLandscape(newScreenLandscape) {
        var landscape = editor.previewWidth >= editor.previewHeight
        var screenChanged = magazineData.isScreenLandscape !== newScreenLandscape
        var landscapeChanged = magazineData.isLandscape !== landscape
        if (screenChanged || landscapeChanged)
            enableScripting(true)
        magazineData.setIsScreenLandscape(newScreenLandscape)
        magazineData.setIsLandscape(landscape)
        magazineData.setIsPortrait(!landscape)
        if (screenChanged)
            magazineData.scriptAdaptor.eventScreenOrientation()
        if (landscapeChanged)
            magazineData.scriptAdaptor.eventOrientation()
        Qt.callLater(enableScripting, false)
    }

    // Arrows move the items the page-item editor edits by one design pixel (ten with Shift); with Control
    // they change their width (left, right) or height (up, down). The geometry is relative to the page.
    // Successive presses make one undo entry.
    function moveSelectedItem(key, modifiers) {
        var itemEditor = editor.pageItemEditor
        if (!itemEditor || !itemEditor.itemPaths || itemEditor.itemPaths.length === 0)
            return false
        var steps = (modifiers & Qt.ShiftModifier) ? 10 : 1
        var resize = (modifiers & Qt.ControlModifier) !== 0
        var dx = steps * designPixelX
        var dy = steps * designPixelY
        switch (key) {
        case Qt.Key_Left:
            if (resize)
                itemEditor.width -= dx
            else
                itemEditor.x -= dx
            return true
        case Qt.Key_Right:
            if (resize)
                itemEditor.width += dx
            else
                itemEditor.x += dx
            return true
        case Qt.Key_Up:
            if (resize)
                itemEditor.height -= dy
            else
                itemEditor.y -= dy
            return true
        case Qt.Key_Down:
            if (resize)
                itemEditor.height += dy
            else
                itemEditor.y += dy
            return true
        }
        return false
    }

    // The dropped files as the editor takes them: each URL followed by ",".
    function dropFiles(urls) {
        var text = ""
        for (var i = 0; i < urls.length; ++i)
            text += urls[i] + ","
        editor.addDragFiles(text)
    }

    color: "#2b2b2b"
    focus: true

    onWidthChanged: magazineData.setEditorWidth(width)
    onHeightChanged: magazineData.setEditorHeight(height)
    onRotateMagazineChanged: changeOrientation()
    onBothOrientationChanged: changeOrientation()
    Component.onCompleted: {
        magazineData.setEditorWidth(width)
        magazineData.setEditorHeight(height)
        changeOrientation()
    }

    Keys.priority: Keys.AfterItem
    Keys.onPressed: {
        if (event.isAutoRepeat) {
            magazineData.setHoldKey(event.key)
            magazineData.scriptAdaptor.eventKeyHold()
        } else {
            magazineData.setPressedKey(event.key)
            magazineData.setPressedKeyText(event.text)
            magazineData.scriptAdaptor.eventKeyPressed()
        }
        if (event.key === Qt.Key_Delete) {
            if (!event.isAutoRepeat)
                editor.deleteSelectedItems()
            return
        }
        moveSelectedItem(event.key, event.modifiers)
    }
    Keys.onReleased: {
        if (event.isAutoRepeat)
            return
        magazineData.setReleasedKey(event.key)
        magazineData.scriptAdaptor.eventKeyReleased()
    }

    Connections {
        target: magazineData.scriptAdaptor
        function onEventOpenedProject() {
            editorMainQml.magazineLoaded = true
        }
    }

    // A reset of the project reloads the page changer and puts the pages back in place.
    Connections {
        target: project
        function onResetInProgressChanged() {
            magazineInEditor.changerResetFlag = true
            magazineInEditor.changerResetFlag = false
            magazineInEditor.resetPages()
        }
    }

    // A click beside the project selects the current page.
    MouseArea {
        id: backgroundArea
        anchors.fill: parent
        onClicked: editor.selectCurrentPage()
    }

    Flickable {
        id: scrollMagazine

        property real previousContentWidth: 0

        anchors.fill: parent
        contentWidth: magazineInEditorContainer.width
        contentHeight: magazineInEditorContainer.height
        leftMargin: contentWidth > width ? 12 : 0
        rightMargin: leftMargin
        topMargin: contentHeight > height ? 12 : 0
        bottomMargin: topMargin
        interactive: editor.enablePan
        visible: editorMainQml.magazineLoaded && !project.resetInProgress
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        // A zoom keeps the point under the mouse where it was.
        onContentWidthChanged: {
            if (previousContentWidth > 0 && contentWidth > width) {
                var anchorX = mousePan.mouseX
                var anchorY = mousePan.mouseY
                var ratio = contentWidth / previousContentWidth
                contentX = Math.max(-leftMargin, Math.min((contentX + anchorX) * ratio - anchorX,
                                                          contentWidth - width + rightMargin))
                contentY = Math.max(-topMargin, Math.min((contentY + anchorY) * ratio - anchorY,
                                                         contentHeight - height + bottomMargin))
            }
            previousContentWidth = contentWidth
        }

        Item {
            id: magazineInEditorContainer

            readonly property bool sideways: Math.abs(editorMainQml.editorRotation % 180) === 90

            objectName: "magazineInEditorContainer"
            x: Math.max(0, (scrollMagazine.width - width) / 2)
            y: Math.max(0, (scrollMagazine.height - height) / 2)
            width: (sideways ? magazineInEditor.height : magazineInEditor.width) * editor.scale
            height: (sideways ? magazineInEditor.width : magazineInEditor.height) * editor.scale

            Loader {
                id: deviceMockupLoader

                readonly property real longSide: Math.max(editor.previewWidth, editor.previewHeight)
                readonly property real shortSide: Math.min(editor.previewWidth, editor.previewHeight)
                readonly property string mockup: editor.properties ? editor.properties.deviceMockup : ""

                objectName: "deviceMockupLoader"
                anchors.centerIn: parent
                width: longSide * editor.scale * 1.12
                height: shortSide * editor.scale * 1.24
                rotation: (editorMainQml.isLandscapeEditor ? 0 : -90) + editorMainQml.editorRotation
                active: editor.properties !== null && editor.properties.deviceImage
                        && (editor.properties.deviceOs === 1 || editor.properties.deviceOs === 2)
                sourceComponent: mockup === "" ? plainFrame : imageFrame

                Component {
                    id: plainFrame
                    Rectangle {
                        radius: height / 10
                        color: "#808080"
                    }
                }

                Component {
                    id: imageFrame
                    // The picture keeps its proportions inside the frame's box, padded with nothing around.
                    Image {
                        fillMode: Image.PreserveAspectFit
                        source: appPaths.urlForResource("viewer/statusbar/mockup_" + deviceMockupLoader.mockup
                                                        + ".png")
                    }
                }
            }

            Magazine {
                id: magazineInEditor

                objectName: "magazineInEditor"
                anchors.centerIn: parent
                scale: editor.scale
                clip: editor.playMode
                pagesZoneResetFlag: editor.disableQmlContent
                scriptingEnabled: !editor.scriptingDisabled
                isMobilePlatform: editor.properties ? editor.properties.mobileOSCompatibilityMode : false
                rotationTarget: editorMainQml.editorRotation

                onInitializationStatusChanged: {
                    if (!initializationStatus)
                        return
                    editor.whenInitFinished()
                    exitFullscreen.family = "Roboto"
                }
            }

            // While panning, the project takes no clicks.
            MouseArea {
                id: mouseBlockMagazineWhenPan
                anchors.fill: parent
                enabled: editor.enablePan
            }

            Item {
                id: pageTuningArea

                readonly property real areaWidth: editor.playMode ? 8 : 1

                anchors.fill: parent
                visible: magazineInEditor.isCanPageFlip && magazineStyle.turningAreaSize > 0
                         && !magazineData.haveExpandedItem && editor.selectedPageItemPaths.length === 0

                TurningArea {
                    id: leftTurningArea
                    width: pageTuningArea.areaWidth
                    height: parent.height
                    magazineRef: magazineInEditor
                    bigAreaWidth: parent.width
                    enabled: controller.currentPageNumber > 1
                }

                TurningArea {
                    id: rightTurningArea
                    x: parent.width - width
                    width: pageTuningArea.areaWidth
                    height: parent.height
                    magazineRef: magazineInEditor
                    bigAreaWidth: parent.width
                    enabled: controller.currentPageNumber < magazineData.pageCountAbs - 1
                }
            }

            Loader {
                id: loaderDrag
                objectName: "loaderDrag"
                anchors.fill: parent
                active: editorMainQml.inEditor && controller.currentPage !== null
                sourceComponent: dragComponent
            }
        }
    }

    // A drop zone of the drag container: it hands what is dropped on it to the container.
    component DropZone: DropArea {
        keys: ["text/uri-list"]
        onEntered: parent.enter()
        onExited: parent.exit()
        onDropped: parent.dropEvent(drop)
    }

    Component {
        id: dragComponent

        // Files dragged in from outside: the whole area while the page has no blocks, else the edges; a
        // widget button anywhere.
        Item {
            id: dragContainer

            property bool dragging: false
            readonly property bool emptyPage: controller.currentPage !== null
                                              && controller.currentPage.blocksCount < 1

            function enter() {
                dragging = true
            }

            function exit() {
                dragging = false
            }

            function drop(urls) {
                dragging = false
                editorMainQml.dropFiles(urls)
            }

            function dropEvent(event) {
                if (event.hasUrls)
                    drop(event.urls)
                else
                    exit()
            }

            objectName: "dragContainer"

            // A widget button of the top bar dropped on the page: its widget is added centred there.
            DropArea {
                objectName: "dropAreaWidget"
                anchors.fill: parent
                keys: ["application/x-kestrova-widget"]
                onDropped: {
                    var pages = magazineInEditor.pagesZone
                    var page = pages ? pages.currentPage : null
                    var box = page ? page.p_virtualPageContainer_virtualPage_pageItemContainer : magazineInEditor
                    var point = box.mapFromItem(dragContainer, drop.x, drop.y)
                    if (box.width > 0 && box.height > 0)
                        editor.dropWidget(drop.getDataAsString("application/x-kestrova-widget"),
                                          point.x / box.width, point.y / box.height)
                    drop.accept(Qt.CopyAction)
                }
            }

            DropZone {
                objectName: "dropAreaAll"
                anchors.fill: parent
                enabled: dragContainer.emptyPage
            }

            DropZone {
                objectName: "dropAreaBottom"
                x: 0
                y: parent.height * 0.75
                width: parent.width
                height: parent.height * 0.25
                enabled: !dragContainer.emptyPage
            }

            DropZone {
                objectName: "dropAreaTop"
                x: 0
                y: 0
                width: parent.width
                height: parent.height * 0.25
                enabled: !dragContainer.emptyPage
            }

            DropZone {
                objectName: "dropAreaLeft"
                x: 0
                y: parent.height * 0.25
                width: parent.width * 0.25
                height: parent.height * 0.5
                enabled: !dragContainer.emptyPage
            }

            DropZone {
                objectName: "dropAreaRight"
                x: parent.width * 0.75
                y: parent.height * 0.25
                width: parent.width * 0.25
                height: parent.height * 0.5
                enabled: !dragContainer.emptyPage
            }
        }
    }

    // The pointer over the view: the open hand while panning, and the zoom's anchor point.
    MouseArea {
        id: mousePan
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        hoverEnabled: true
        cursorShape: editor.enablePan ? Qt.OpenHandCursor : Qt.ArrowCursor
    }

    ScrollBar {
        id: verticalScrollBar
        anchors.right: parent.right
        width: 12
        height: parent.height - (horizontalScrollBar.visible ? 12 : 0)
        orientation: Qt.Vertical
        flickableRef: scrollMagazine
        position: scrollMagazine.visibleArea.yPosition
        pageSize: scrollMagazine.visibleArea.heightRatio
        visible: scrollMagazine.visible && scrollMagazine.contentHeight > scrollMagazine.height
    }

    ScrollBar {
        id: horizontalScrollBar
        anchors.bottom: parent.bottom
        height: 12
        width: parent.width - (verticalScrollBar.visible ? 12 : 0)
        orientation: Qt.Horizontal
        flickableRef: scrollMagazine
        position: scrollMagazine.visibleArea.xPosition
        pageSize: scrollMagazine.visibleArea.widthRatio
        visible: scrollMagazine.visible && scrollMagazine.contentWidth > scrollMagazine.width
    }

    ExitFullscreen {
        id: exitFullscreen
        visible: editor.playMode
    }

    Loader {
        id: particles
        anchors.fill: parent
        active: magazineData.particlesVisible
        source: active ? "ui/Particles.qml" : ""
    }
}

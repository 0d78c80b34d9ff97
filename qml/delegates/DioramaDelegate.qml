import QtQuick 2.12
import CContentController 1.0
import "../ui"
import "defaults"

// The view of a diorama block: the background image at its pixel size times the zoom factor in a clipped
// flickable area, the items of the block's item list as pins with labels, the magnifier lens and the
// on-screen controls. The cover factor, the zoom bounds and the mobile limit come from the delegate.
Item {
    id: dioramaView

    readonly property var dioramaDelegate: blockData && blockData.processor
                                           ? blockData.processor.dioramaDelegate : null
    // The delegate's values, or its table's defaults (written by the build) while the view has none.
    readonly property QtObject kindValues: dioramaDelegate ? dioramaDelegate : kindDefaults
    DioramaDefaults { id: kindDefaults }
    readonly property var adaptor: dioramaDelegate ? dioramaDelegate.scriptAdaptor : null
    readonly property var mapModel: blockData && blockData.processor ? blockData.processor.mapModel : null
    readonly property Item magazineItem: block.magazineItem
    readonly property bool showsControls: typeof block.isControls === "undefined" || block.isControls
    readonly property bool inEditor: typeof editor !== "undefined" && editor !== null
    // The editor's item-map editor, which adds, moves and edits the items of the block; null where there
    // is none (the player).
    readonly property var itemMapEditor: inEditor && typeof editor.mapModelEditor !== "undefined"
                                         ? editor.mapModelEditor : null
    readonly property bool mobile: magazineItem && magazineItem.isMobilePlatform === true
    readonly property color m_pageItemToolbarButtonColor: controller.systemColor(
        block.pageItemStyle && block.pageItemStyle.pageItemToolbarButtonColor !== undefined
        ? block.pageItemStyle.pageItemToolbarButtonColor : "darkText")

    readonly property string mBackgroundImage: kindValues.backgroundImage
    readonly property bool mEnableZoom: kindValues.enableZoom
    readonly property bool mEnablePan: kindValues.enablePan
    readonly property real mMinScale: kindValues.minScale
    readonly property real mMaxScale: kindValues.maxScale
    readonly property string mMapMask: kindValues.mapMask
    readonly property real mMapWidth: kindValues.mapWidth
    readonly property real mMapHeight: kindValues.mapHeight
    readonly property int mMapBorderSize: kindValues.mapBorderSize
    readonly property int mMapRadius: kindValues.mapRadius
    readonly property int mImageWidth: kindValues.imageWidth
    readonly property int mImageHeight: kindValues.imageHeight

    readonly property bool imageLoaded: background.status === Image.Ready
    // The extra arguments make the bounds follow the rows they are computed from.
    readonly property var bounds: dioramaDelegate ? boundsOf(width, height, imageLoaded, mMinScale, mMaxScale,
                                                             mEnableZoom, mImageWidth, mImageHeight,
                                                             mBackgroundImage)
                                                  : [1, 1]
    readonly property real lowerBound: bounds[0]
    readonly property real upperBound: bounds[1]
    property real zoomFactor: 1
    readonly property alias flick: flick
    readonly property alias pins: pins

    onLowerBoundChanged: applyZoom(zoomFactor)
    onUpperBoundChanged: applyZoom(zoomFactor)
    onWidthChanged: reset()
    onHeightChanged: reset()
    onImageLoadedChanged: reset()

    function boundsOf(blockWidth, blockHeight, loaded) {
        return dioramaDelegate.zoomBounds(blockWidth, blockHeight, loaded)
    }

    // The factor clamped into the bounds, applied with the visible centre kept in place.
    function applyZoom(factor) {
        var clamped = factor <= lowerBound ? lowerBound : Math.min(factor, upperBound)
        var centreX = (flick.contentX + flick.width / 2) / Math.max(1, flick.contentWidth)
        var centreY = (flick.contentY + flick.height / 2) / Math.max(1, flick.contentHeight)
        zoomFactor = clamped
        flick.contentX = Math.max(0, centreX * flick.contentWidth - flick.width / 2)
        flick.contentY = Math.max(0, centreY * flick.contentHeight - flick.height / 2)
        flick.returnToBounds()
    }

    // The view's own zoom changes (buttons, double press, wheel, pinch).
    function userZoom(factor) {
        if (!mEnableZoom || !dioramaDelegate)
            return
        applyZoom(mobile ? dioramaDelegate.mobileZoom(factor) : factor)
    }

    function reset() {
        if (!imageLoaded || !dioramaDelegate)
            return
        flick.contentX = 0
        flick.contentY = 0
        zoomFactor = dioramaDelegate.coverFactor(width, height, imageLoaded)
        applyZoom(zoomFactor)
    }

    // Brings a relative point of the image to the centre of the block.
    function centerOn(x, y) {
        flick.contentX = (x - flick.width / Math.max(1, flick.contentWidth) / 2) * flick.contentWidth
        flick.contentY = (y - flick.height / Math.max(1, flick.contentHeight) / 2) * flick.contentHeight
        flick.returnToBounds()
    }

    function centerOnItem(index) {
        var count = pins.count
        if (index > count)
            return
        var pin = index >= 0 && index < count ? pins.itemAt(index) : null
        if (pin && zoomFactor > lowerBound)
            centerOn((pin.x + pin.width / 2) / Math.max(1, flick.contentWidth),
                     (pin.y + pin.height / 2) / Math.max(1, flick.contentHeight))
        pins.visibleTextIndex = index
        applyZoom(zoomFactor)
    }

    Connections {
        target: dioramaView.adaptor
        ignoreUnknownSignals: true
        function onActionCenterOnPoint(x, y) {
            dioramaView.centerOn(x, y)
            dioramaView.applyZoom(dioramaView.zoomFactor)
        }
        function onActionCenterOnItem(index) { dioramaView.centerOnItem(index) }
        function onActionZoom(zoom) { dioramaView.applyZoom(zoom) }
    }

    Flickable {
        id: flick

        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        interactive: dioramaView.mEnablePan
        contentWidth: Math.max(1, dioramaView.mImageWidth * dioramaView.zoomFactor)
        contentHeight: Math.max(1, dioramaView.mImageHeight * dioramaView.zoomFactor)

        Item {
            id: content

            width: flick.contentWidth
            height: flick.contentHeight

            Image {
                id: background

                anchors.fill: parent
                source: dioramaView.mBackgroundImage !== ""
                        ? appPaths.urlForData(dioramaView.mBackgroundImage) : ""
                asynchronous: true
                fillMode: Image.Stretch
            }

            Image {
                id: maskImage

                anchors.fill: parent
                source: dioramaView.mMapMask !== "" ? appPaths.urlForData(dioramaView.mMapMask) : ""
                visible: false
            }

            MouseArea {
                objectName: "dioramaClickArea"
                anchors.fill: parent
                // A middle click adds an item where it lands, through the item-map editor.
                acceptedButtons: dioramaView.itemMapEditor ? Qt.LeftButton | Qt.MiddleButton : Qt.LeftButton
                onDoubleClicked: dioramaView.userZoom(dioramaView.zoomFactor <= dioramaView.lowerBound
                                                      ? dioramaView.upperBound : dioramaView.lowerBound)
                onWheel: {
                    if (dioramaView.inEditor)
                        dioramaView.userZoom(dioramaView.zoomFactor + (wheel.angleDelta.y > 0 ? 0.1 : -0.1))
                }
                onClicked: {
                    if (mouse.button !== Qt.MiddleButton || !dioramaView.itemMapEditor)
                        return
                    dioramaView.itemMapEditor.addText(block.path, mouse.x / width, mouse.y / height,
                                                      "Information")
                }
            }

            DioramaPins {
                id: pins

                contentWidth: flick.contentWidth
                contentHeight: flick.contentHeight
                zoomFactor: dioramaView.zoomFactor
            }
        }
    }

    PinchArea {
        anchors.fill: parent
        enabled: dioramaView.mEnablePan || dioramaView.mEnableZoom
        pinch.minimumRotation: -360
        pinch.maximumRotation: 360
        property real startFactor: 1
        property point lastCentre
        onPinchStarted: {
            startFactor = dioramaView.zoomFactor
            lastCentre = pinch.center
        }
        onPinchUpdated: {
            if (dioramaView.mEnablePan) {
                flick.flick((pinch.center.x - lastCentre.x) * 50, (pinch.center.y - lastCentre.y) * 50)
                lastCentre = pinch.center
            }
            if (dioramaView.mEnableZoom && !dioramaView.mobile)
                dioramaView.userZoom(startFactor * pinch.scale)
        }
        onPinchFinished: {
            if (dioramaView.mEnableZoom && dioramaView.mobile)
                dioramaView.userZoom(pinch.scale > 1 ? dioramaView.upperBound : dioramaView.lowerBound)
        }
    }

    ShaderEffectSource {
        id: maskSource

        sourceItem: maskImage
        hideSource: true
    }

    DioramaMagnifier {
        id: lens

        visible: dioramaView.mMapMask !== ""
        width: dioramaView.mMapWidth * dioramaView.width
        height: dioramaView.mMapHeight * dioramaView.height
        src: maskSource
        radius: dioramaView.mMapRadius
        sourceWidth: flick.contentWidth
        sourceHeight: flick.contentHeight
        scrollX: flick.contentX
        scrollY: flick.contentY
        vertexShader: qrcReader.readQrcFile("resources/viewer/shaders/MapDelegate.vs")
        fragmentShader: qrcReader.readQrcFile("resources/viewer/shaders/MapDelegate.fs")

        Rectangle {
            anchors.fill: parent
            visible: dioramaView.mMapBorderSize > 0
            color: "transparent"
            radius: dioramaView.mMapRadius
            border.width: dioramaView.mMapBorderSize
            border.color: block.pageItemStyle && block.pageItemStyle.font
                          ? controller.systemColor(block.pageItemStyle.font.color) : "black"
        }
    }

    DioramaControls {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        visible: dioramaView.showsControls && !block.sizeChanging && dioramaView.mBackgroundImage !== ""
        onZoomIn: dioramaView.userZoom(dioramaView.zoomFactor * 1.2)
        onZoomOut: dioramaView.userZoom(dioramaView.zoomFactor * 0.8)
        onMoveForward: if (dioramaView.mEnablePan) flick.flick(-1000, 0)
        onMoveBack: if (dioramaView.mEnablePan) flick.flick(1000, 0)
        onMoveUp: if (dioramaView.mEnablePan) flick.flick(0, 1000)
        onMoveDown: if (dioramaView.mEnablePan) flick.flick(0, -1000)
    }
}

import QtQuick 2.12
import QtMultimedia 5.12
import CBlock 1.0
import CContentController 1.0
import "../ui"
import "defaults"

// The view of a camera block: a still-image camera on the delegate's device and side, made while the page
// is active (and anew for another device), shown with the delegate's fill mode. Capture takes a picture and
// reports its saved path (capturedUrl, then eventCaptured); the position actions choose the front (2) or
// rear (1) side, the toggle swaps them and leaves any other side alone. An icon shows while no camera is
// active; in the editor the camera placeholder shows too, unless the editor hides placeholders.
Item {
    id: cameraView

    readonly property var cameraDelegate: blockData && blockData.processor
                                          ? blockData.processor.cameraDelegate : null
    // The delegate's values, or its table's defaults (written by the build) while the view has none.
    readonly property QtObject kindValues: cameraDelegate ? cameraDelegate : kindDefaults
    CameraDefaults { id: kindDefaults }
    readonly property var adaptor: cameraDelegate ? cameraDelegate.scriptAdaptor : null
    readonly property int mFillMode: kindValues.fillMode
    readonly property string mDeviceId: kindValues.deviceId
    readonly property int mPosition: kindValues.position
    readonly property bool pageActive: typeof pageUi === "undefined" || !pageUi || pageUi.isActive
    readonly property var camera: cameraLoader.item ? cameraLoader.item.camera : null
    readonly property bool cameraActive: camera !== null && camera.cameraStatus === Camera.ActiveStatus
    readonly property bool editorHidesPlaceholders: typeof editor !== "undefined" && editor !== null
                                                    && editor.hidePlaceHolder
    readonly property bool showsPlaceholder: block.inEditor && !editorHidesPlaceholders
    readonly property alias placeholder: placeholderLoader.item

    function setSide(side) {
        if (cameraDelegate)
            cameraDelegate.setPosition(side)
    }

    function toggleSide() {
        if (mPosition === Camera.FrontFace)
            setSide(Camera.BackFace)
        else if (mPosition === Camera.BackFace)
            setSide(Camera.FrontFace)
    }

    // A new device makes the camera anew.
    onMDeviceIdChanged: {
        if (cameraLoader.active) {
            cameraLoader.active = false
            cameraLoader.active = Qt.binding(function () { return cameraView.pageActive })
        }
    }

    Loader {
        id: cameraLoader

        anchors.fill: parent
        active: cameraView.pageActive
        sourceComponent: Item {
            readonly property alias camera: camera

            Camera {
                id: camera

                deviceId: cameraView.mDeviceId
                position: cameraView.mPosition
                captureMode: Camera.CaptureStillImage
                imageCapture.onImageSaved: {
                    if (!cameraView.cameraDelegate)
                        return
                    cameraView.cameraDelegate.setCapturedUrl(path)
                    if (cameraView.adaptor)
                        cameraView.adaptor.eventCaptured()
                }
                onOrientationChanged: {
                    if (cameraView.cameraDelegate)
                        cameraView.cameraDelegate.setOrientation(orientation)
                }
            }

            VideoOutput {
                anchors.fill: parent
                source: camera
                autoOrientation: true
                fillMode: cameraView.mFillMode <= VideoOutput.PreserveAspectCrop
                          ? cameraView.mFillMode : VideoOutput.PreserveAspectFit
            }
        }
    }

    Loader {
        id: placeholderLoader

        anchors.fill: parent
        active: cameraView.showsPlaceholder
        source: "../ui/BlockPlaceholder.qml"
        onLoaded: item.type = CBlock.Camera
    }

    Text {
        anchors.centerIn: parent
        visible: !cameraView.cameraActive
        text: "\u25c9"
        color: "#80808080"
        font.pixelSize: Math.max(1, Math.min(cameraView.width, cameraView.height) / 2)
    }

    Connections {
        target: cameraView.adaptor
        ignoreUnknownSignals: true
        function onActionCapture() {
            if (cameraView.camera)
                cameraView.camera.imageCapture.capture()
        }
        function onActionSetFrontPosition() { cameraView.setSide(Camera.FrontFace) }
        function onActionSetRearPosition() { cameraView.setSide(Camera.BackFace) }
        function onActionToggleCameraPosition() { cameraView.toggleSide() }
    }
}

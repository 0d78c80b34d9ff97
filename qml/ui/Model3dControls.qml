import QtQuick 2.12

// The on-screen controls of a 3-D model: zoom in and out (camera distance, 0.5 a press), turn left and
// right (2.5 degrees about the vertical axis) and up and down (2.5 degrees about the horizontal axis),
// each sent to the model's adaptor and repeated while held. A button is off while the block is being
// resized or its axis is locked; every press emits controlPressed() so that the view pauses its
// automatic rotation.
Item {
    id: model3dControls

    property bool mEnableZoom: true
    readonly property Item blockItem: typeof block !== "undefined" ? block : null
    readonly property var modelDelegate: blockItem && blockItem.blockData && blockItem.blockData.processor
                                         ? blockItem.blockData.processor.model3DDelegate : null
    readonly property var adaptor: modelDelegate ? modelDelegate.scriptAdaptor : null
    readonly property bool resizing: blockItem !== null && blockItem.sizeChanging === true
    property color buttonColor: typeof m_pageItemToolbarButtonColor !== "undefined"
                                ? m_pageItemToolbarButtonColor : "transparent"

    signal controlPressed()

    // Sends the step of a button (by its name) to the adaptor.
    function step(name) {
        if (!adaptor || !modelDelegate)
            return
        controlPressed()
        if (name === "plus")
            adaptor.actionSetZPosition(modelDelegate.zPosition + 0.5)
        else if (name === "minus")
            adaptor.actionSetZPosition(modelDelegate.zPosition - 0.5)
        else if (name === "right")
            adaptor.actionSetYRotation(modelDelegate.yRotation - 2.5)
        else if (name === "left")
            adaptor.actionSetYRotation(modelDelegate.yRotation + 2.5)
        else if (name === "up")
            adaptor.actionSetXRotation(modelDelegate.xRotation - 2.5)
        else if (name === "down")
            adaptor.actionSetXRotation(modelDelegate.xRotation + 2.5)
    }

    function locked(name) {
        if (!modelDelegate)
            return true
        if (name === "plus" || name === "minus")
            return !mEnableZoom || modelDelegate.zLockMove
        if (name === "left" || name === "right")
            return modelDelegate.yLockRotate
        return modelDelegate.xLockRotate
    }

    width: buttons.width

    Row {
        id: buttons

        height: parent.height
        spacing: height / 4

        Repeater {
            model: [
                {"name": "up", "icon": "viewer/playback/arrow_up.svg", "turn": 0},
                {"name": "down", "icon": "viewer/playback/arrow_down.svg", "turn": 0},
                {"name": "left", "icon": "viewer/playback/arrow_next.svg", "turn": 0},
                {"name": "right", "icon": "viewer/playback/arrow_next.svg", "turn": 180},
                {"name": "plus", "icon": "viewer/playback/plus.svg", "turn": 0},
                {"name": "minus", "icon": "viewer/playback/minus.svg", "turn": 0}
            ]

            TurningButton {
                objectName: modelData.name
                width: buttons.height
                height: buttons.height
                enabled: !model3dControls.resizing && !model3dControls.locked(modelData.name)
                imageSource: appPaths.urlForResource(modelData.icon)
                imageRotation: modelData.turn
                imageColor: model3dControls.buttonColor
                onPressedButton: model3dControls.step(modelData.name)
            }
        }
    }
}

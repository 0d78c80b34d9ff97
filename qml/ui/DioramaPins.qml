import QtQuick 2.12

// The items of a diorama, one pin per row of its item list at the row's relative position in the shown
// image (contentWidth x contentHeight): the item's icon (animated for ".gif" files) or a red pin. A click
// toggles the item's label (a click on another pin moves it), stores the label and row on the diorama
// delegate and raises the block's item-click event. Pins can be dragged when the diorama is movable or in
// the editor (the new position goes to the editor's item-list editor, else to the list), and in the
// editor a middle click removes one.
Repeater {
    id: pins

    property int visibleTextIndex: -1
    readonly property Item blockItem: typeof block !== "undefined" ? block : null
    readonly property var processor: blockItem && blockItem.blockData ? blockItem.blockData.processor : null
    // The diorama's settings and items: the view's, else the block's.
    property var delegateObject: typeof dioramaDelegate !== "undefined" ? dioramaDelegate
                                 : (processor ? processor.dioramaDelegate : null)
    property real contentWidth: 0
    property real contentHeight: 0
    property real zoomFactor: 1
    property real mIconHeight: delegateObject ? delegateObject.iconHeight : 0.05
    property bool mZoomableIcons: delegateObject ? delegateObject.zoomableIcons : false
    property bool showLabels: delegateObject ? delegateObject.showLabels : true
    property bool movable: delegateObject ? delegateObject.movable : false
    readonly property string blockPath: blockItem ? blockItem.path : ""
    readonly property var mapModelEditor: typeof editor !== "undefined" && editor !== null
                                          && typeof editor.mapModelEditor !== "undefined"
                                          ? editor.mapModelEditor : null
    readonly property bool inEditor: typeof editor !== "undefined" && editor !== null
    readonly property real magazineHeight: typeof magazine !== "undefined" && magazine ? magazine.height
                                                                                        : magazineData.height
    readonly property real iconSize: mIconHeight * magazineHeight * (mZoomableIcons ? zoomFactor : 1)

    function isAnimated(file) {
        return String(file).toLowerCase().indexOf(".gif") >= 0
    }

    // A click on the pin of the row with that text.
    function pinClicked(index, text) {
        visibleTextIndex = visibleTextIndex === index ? -1 : index
        if (delegateObject) {
            delegateObject.setCurrentLabel(text)
            delegateObject.setCurrentIndex(index)
        }
        if (blockItem && typeof blockItem.eventItemClickedSignal === "function")
            blockItem.eventItemClickedSignal()
    }

    // Writes a dragged pin's new relative position.
    function pinMoved(index, relativeX, relativeY) {
        var x = Math.max(0, Math.min(1, relativeX))
        var y = Math.max(0, Math.min(1, relativeY))
        if (mapModelEditor)
            mapModelEditor.moveItem(blockPath, index, x, y)
        else if (model && typeof model.moveItem === "function")
            model.moveItem(index, x, y)
    }

    function pinRemoved(index) {
        if (visibleTextIndex === index)
            visibleTextIndex = -1
        if (mapModelEditor)
            mapModelEditor.removeItem(blockPath, index)
        else if (model && typeof model.removeItem === "function")
            model.removeItem(index)
    }

    model: typeof mapModel !== "undefined" ? mapModel : (processor ? processor.mapModel : null)

    delegate: Item {
        id: pin

        // The row's text; empty while the row is being removed.
        readonly property string itemText: mText || ""
        readonly property bool labelShown: pins.showLabels && pins.visibleTextIndex === index
                                           && itemText !== ""
        readonly property string fileUrl: mFile !== "" ? appPaths.urlForData(mFile) : ""

        width: pins.iconSize
        height: pins.iconSize
        x: mX * pins.contentWidth - width / 2
        y: mY * pins.contentHeight - height / 2
        z: pins.visibleTextIndex === index ? 1 : 0

        Loader {
            anchors.fill: parent
            sourceComponent: mFile === "" ? redPin : (pins.isAnimated(mFile) ? animatedIcon : stillIcon)
        }

        Component {
            id: redPin

            Item {
                Rectangle {
                    anchors.centerIn: parent
                    width: parent.width * 0.75
                    height: width
                    radius: width / 2
                    border.width: 3
                    border.color: "#ffffff"
                    gradient: Gradient {
                        GradientStop { position: 0; color: "#FF0000" }
                        GradientStop { position: 1; color: "#7E0000" }
                    }
                }
            }
        }

        Component {
            id: stillIcon

            Image {
                source: pin.fileUrl
                fillMode: Image.PreserveAspectFit
                sourceSize: Qt.size(width, height)
            }
        }

        Component {
            id: animatedIcon

            AnimatedImage {
                source: pin.fileUrl
                fillMode: Image.PreserveAspectFit
                playing: visible
            }
        }

        Loader {
            objectName: "pinLabel"
            active: pin.labelShown
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.top
            anchors.bottomMargin: 16
            sourceComponent: Component {
                DioramaTextLabel {
                    text: pin.itemText
                    itemPath: pins.blockPath
                    itemIndex: index
                }
            }
        }

        MouseArea {
            anchors.fill: parent
            enabled: pins.showLabels || pins.movable || pins.inEditor
            acceptedButtons: pins.inEditor ? Qt.LeftButton | Qt.MiddleButton : Qt.LeftButton
            drag.target: pins.movable || pins.inEditor ? pin : null
            drag.minimumX: -pin.width / 2
            drag.maximumX: pins.contentWidth - pin.width / 2
            drag.minimumY: -pin.height / 2
            drag.maximumY: pins.contentHeight - pin.height / 2
            onClicked: {
                if (mouse.button === Qt.MiddleButton)
                    pins.pinRemoved(index)
                else
                    pins.pinClicked(index, pin.itemText)
            }
            onReleased: {
                if (!drag.active)
                    return
                pins.pinMoved(index, (pin.x + pin.width / 2) / Math.max(1, pins.contentWidth),
                              (pin.y + pin.height / 2) / Math.max(1, pins.contentHeight))
                pin.x = Qt.binding(function () { return mX * pins.contentWidth - pin.width / 2 })
                pin.y = Qt.binding(function () { return mY * pins.contentHeight - pin.height / 2 })
            }
        }
    }
}

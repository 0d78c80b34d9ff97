import QtQuick 2.12
import CContentController 1.0
import "defaults"

// The view of a sound recorder block: a control bar along the bottom with one button in its middle, a
// record button while the block does not record and a stop button while it does. A click emits the
// adaptor's RecordStart or RecordStop action, the road script rules take too.
Item {
    id: recordView

    readonly property var recordDelegate: blockData && blockData.processor
                                          ? blockData.processor.recordDelegate : null
    // The delegate's values, or its table's defaults (written by the build) while the view has none.
    readonly property QtObject kindValues: recordDelegate ? recordDelegate : kindDefaults
    RecordDefaults { id: kindDefaults }
    readonly property var adaptor: recordDelegate ? recordDelegate.scriptAdaptor : null
    readonly property Item magazineItem: block.magazineItem
    readonly property real projectHeight: magazineItem ? magazineItem.height : block.height
    readonly property bool recording: recordDelegate ? recordDelegate.recordState === 0 : false
    readonly property string elapsedTime: kindValues.elapsedTime
    readonly property string recordError: kindValues.recordError
    readonly property bool showsControls: typeof block.isControls === "undefined" || block.isControls
    readonly property real barHeight: (block.pageItemStyle ? block.pageItemStyle.pageItemToolbarHeight : 0.1)
                                      * projectHeight
    readonly property alias controlBar: controlBar
    readonly property alias recordButton: recordButton

    function styleColor(name, fallback) {
        var style = block.pageItemStyle
        return controller.systemColor(style && style[name] !== undefined ? style[name] : fallback)
    }

    // Record or stop, as the button shows.
    function toggle() {
        if (!adaptor)
            return
        if (recording)
            adaptor.actionRecordStop()
        else
            adaptor.actionRecordStart()
    }

    Rectangle {
        id: controlBar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: recordView.barHeight
        color: recordView.styleColor("pageItemToolbarBackgroundColor", "systemFill")
        visible: recordView.showsControls && !block.sizeChanging

        Item {
            id: recordButton

            anchors.centerIn: parent
            width: parent.height * 0.8
            height: width

            // A red disc to record, a square to stop.
            Rectangle {
                anchors.centerIn: parent
                width: recordView.recording ? parent.width * 0.6 : parent.width
                height: width
                radius: recordView.recording ? 0 : width / 2
                color: recordView.recording ? recordView.styleColor("pageItemToolbarButtonColor", "darkText")
                                            : "#e53935"
            }

            MouseArea {
                anchors.fill: parent
                onClicked: recordView.toggle()
            }
        }

        Text {
            anchors.left: recordButton.right
            anchors.leftMargin: recordButton.width / 2
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: Math.max(1, recordButton.height * 0.5)
            color: recordView.styleColor("pageItemToolbarButtonColor", "darkText")
            text: recordView.elapsedTime
        }
    }
}

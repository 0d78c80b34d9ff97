import QtQuick 2.12
import QtQuick.Window 2.2

// The label bubble of a diorama pin: white text on a dark box with a pointer under it towards the pin.
// In the editor the text can be edited in place; the new text goes to the editor's item-list editor.
Rectangle {
    id: textRect

    property string text: ""
    // The block path and row of the item the label belongs to (for the editor).
    property string itemPath: ""
    property int itemIndex: -1
    readonly property bool editable: typeof editor !== "undefined" && editor !== null
                                     && typeof editor.mapModelEditor !== "undefined"
                                     && editor.mapModelEditor !== null
    readonly property real margins: 10
    readonly property real pointerSize: 32 / Math.SQRT2

    function commitText(newText) {
        if (editable && newText !== text)
            editor.mapModelEditor.setItemText(itemPath, itemIndex, newText)
    }

    width: 300 * Screen.devicePixelRatio
    height: Math.max(label.implicitHeight, editLoader.item ? editLoader.item.implicitHeight : 0) + 2 * margins
    radius: 6
    color: "#cc000000"

    // The pointer: a square turned by 45 degrees, half of it under the box.
    Rectangle {
        z: -1
        width: textRect.pointerSize
        height: textRect.pointerSize
        rotation: 45
        color: textRect.color
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.bottom
        anchors.verticalCenterOffset: -textRect.pointerSize / 4
    }

    Text {
        id: label

        x: textRect.margins
        y: textRect.margins
        width: textRect.width - 2 * textRect.margins
        visible: !textRect.editable
        text: textRect.text
        color: "#ffffff"
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }

    Loader {
        id: editLoader

        x: textRect.margins
        y: textRect.margins
        width: textRect.width - 2 * textRect.margins
        active: textRect.editable
        sourceComponent: Component {
            TextEdit {
                text: textRect.text
                color: "#ffffff"
                wrapMode: TextEdit.Wrap
                horizontalAlignment: TextEdit.AlignHCenter
                onEditingFinished: textRect.commitText(text)
            }
        }
    }
}

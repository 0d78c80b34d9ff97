import QtQuick 2.12
import QtQuick.Controls 2.12

// A message box with the label as its text, open while the block is shown: OK and Cancel when both are
// on, Cancel alone when only Cancel is, else OK. Its answer is reported and hides the block.
Item {
    id: box

    readonly property alias dialog: dialogItem
    readonly property int buttons: controlsView.mOkButton && controlsView.mCancelButton
                                   ? Dialog.Ok | Dialog.Cancel
                                   : (controlsView.mCancelButton ? Dialog.Cancel : Dialog.Ok)

    Dialog {
        id: dialogItem

        anchors.centerIn: parent
        width: box.width
        modal: false
        closePolicy: Popup.NoAutoClose
        standardButtons: box.buttons
        font: controlsView.mFont
        onAccepted: controlsView.answered(true)
        onRejected: controlsView.answered(false)

        Label {
            width: parent.width
            text: controlsView.shownLabel
            font: controlsView.mFont
            color: controlsView.mFontColor
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
    }

    Component.onCompleted: dialogItem.open()
}

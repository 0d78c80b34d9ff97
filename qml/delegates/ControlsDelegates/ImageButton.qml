import QtQuick 2.12
import QtQuick.Controls 2.12

// A button showing its image (the selected image while checked or pressed) beside the label, placed
// and sized by the block style.
AbstractButton {
    id: button

    readonly property bool on: (controlsView.mCheckable && controlsView.shownChecked) || down
    readonly property bool imageAbove: controlsView.mButtonImagePlace & (Qt.AlignTop | Qt.AlignBottom)

    text: controlsView.shownLabel
    font: controlsView.mFont
    hoverEnabled: true
    onClicked: controlsView.buttonClicked()

    TouchReports { target: button }

    contentItem: Item {
        Image {
            id: picture

            readonly property real side: Math.min(parent.width, parent.height) * controlsView.mButtonImageSize

            width: side
            height: side
            x: controlsView.mButtonImagePlace & Qt.AlignRight
               ? parent.width - width : (button.imageAbove ? (parent.width - width) / 2 : 0)
            y: controlsView.mButtonImagePlace & Qt.AlignBottom
               ? parent.height - height : (button.imageAbove ? 0 : (parent.height - height) / 2)
            fillMode: Image.PreserveAspectFit
            source: button.on && controlsView.mButtonSelectedImage.toString() !== ""
                    ? controlsView.mButtonSelectedImage : controlsView.mButtonImage
        }
        Text {
            anchors.fill: parent
            anchors.leftMargin: button.imageAbove
                                ? 0 : picture.width + controlsView.mButtonImagePadding * width
            text: button.text
            font: button.font
            color: button.on ? controlsView.mSelectedFontColor : controlsView.mFontColor
            horizontalAlignment: controlsView.mHorizontalAlignment
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }
    background: ControlBackground {
        on: button.on
        hovered: button.hovered
    }
}

import QtQuick 2.12
import QtQuick.Controls 2.12

// A push button with the label; a checkable one shows its checked state in the selected colours.
Button {
    id: button

    readonly property bool shownChecked: controlsView.mCheckable && controlsView.shownChecked

    text: controlsView.shownLabel
    font: controlsView.mFont
    hoverEnabled: true
    onClicked: controlsView.buttonClicked()

    TouchReports { target: button }

    contentItem: Text {
        text: button.text
        font: button.font
        color: button.shownChecked ? controlsView.mSelectedFontColor
                                   : (button.hovered ? controlsView.mOverFontColor : controlsView.mFontColor)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: ControlBackground {
        on: button.shownChecked || button.down
        hovered: button.hovered
    }
}

import QtQuick 2.12
import QtQuick.Controls 2.12

// A switch with the label; a click checks or unchecks it through the adaptor.
Switch {
    id: control

    text: controlsView.shownLabel
    font: controlsView.mFont
    checkable: false
    checked: controlsView.shownChecked
    onClicked: controlsView.buttonClicked()

    TouchReports { target: control }

    indicator: Rectangle {
        x: control.leftPadding
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: control.height * 1.6
        implicitHeight: control.height * 0.8
        radius: height / 2
        color: control.checked ? controlsView.mSliderSelectedColor : controlsView.mColor
        border.width: Math.max(1, controlsView.mBorderSize)
        border.color: controlsView.mBorderColor

        Rectangle {
            x: control.checked ? parent.width - width : 0
            width: parent.height
            height: parent.height
            radius: height / 2
            color: controlsView.mSliderColor
            border.color: controlsView.mBorderColor
        }
    }
    contentItem: Text {
        leftPadding: control.indicator.width + control.spacing
        text: control.text
        font: control.font
        color: controlsView.mFontColor
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}

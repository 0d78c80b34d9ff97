import QtQuick 2.12
import QtQuick.Controls 2.12

// A slider over the value range; a moved value becomes the current index through the adaptor.
Slider {
    id: control

    from: controlsView.mMinimum
    to: controlsView.mMaximum
    stepSize: controlsView.mStep
    snapMode: Slider.SnapAlways
    orientation: controlsView.mOrientation
    value: controlsView.shownIndex
    onMoved: controlsView.chooseValue(value)
    onPressedChanged: pressed ? controlsView.reportPress() : controlsView.reportRelease()

    background: Rectangle {
        readonly property real thickness: Math.max(2, controlsView.mSliderSize
                                                      * Math.max(control.width, control.height))

        x: control.horizontal ? control.leftPadding : (control.width - width) / 2
        y: control.horizontal ? (control.height - height) / 2 : control.topPadding
        width: control.horizontal ? control.availableWidth : thickness
        height: control.horizontal ? thickness : control.availableHeight
        radius: thickness / 2
        color: controlsView.mSliderColor

        Rectangle {
            width: control.horizontal ? control.visualPosition * parent.width : parent.width
            height: control.horizontal ? parent.height : (1 - control.visualPosition) * parent.height
            y: control.horizontal ? 0 : parent.height - height
            radius: parent.radius
            color: control.hovered ? controlsView.mOverSliderColor : controlsView.mSliderSelectedColor
        }
    }
}

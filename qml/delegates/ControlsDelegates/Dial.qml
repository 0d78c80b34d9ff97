import QtQuick 2.12
import QtQuick.Controls 2.12

// A dial over the value range; a moved value becomes the current index through the adaptor.
Dial {
    id: control

    from: controlsView.mMinimum
    to: controlsView.mMaximum
    stepSize: controlsView.mStep
    snapMode: Dial.SnapAlways
    value: controlsView.shownIndex
    onMoved: controlsView.chooseValue(value)
    onPressedChanged: pressed ? controlsView.reportPress() : controlsView.reportRelease()

    background: Rectangle {
        x: (control.width - width) / 2
        y: (control.height - height) / 2
        width: Math.min(control.width, control.height)
        height: width
        radius: width / 2
        color: controlsView.mColor
        border.width: Math.max(1, controlsView.mBorderSize)
        border.color: controlsView.mBorderColor
    }
}

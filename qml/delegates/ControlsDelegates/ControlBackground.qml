import QtQuick 2.12

// The background of a form control in the block style's colours: the selected colours while on, the
// hover colours under the mouse. Reads controlsView.
Rectangle {
    property bool on: false
    property bool hovered: false

    radius: controlsView.mRadius
    color: on ? controlsView.mSelectedColor : (hovered ? controlsView.mOverColor : controlsView.mColor)
    border.width: controlsView.mBorderSize
    border.color: on ? controlsView.mBorderSelectedColor
                     : (hovered ? controlsView.mOverBorderColor : controlsView.mBorderColor)
}

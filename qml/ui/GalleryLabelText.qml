import QtQuick 2.12

// The caption of a gallery image, on the gallery's label background. It places itself in its parent by
// the gallery's vertical alignment: at the top, at the bottom above reservedBottom (the icon or dot row
// and the control bar, when shown), or in the middle. The gallery views of every style share it.
Text {
    id: labelText

    property int alignment: typeof mVerticalAlignment !== "undefined" ? mVerticalAlignment : Qt.AlignBottom
    // The height the view keeps free at its bottom (its icon or dot row and control bar), when it says.
    property real reservedBottom: typeof labelsReservedBottom !== "undefined" ? labelsReservedBottom : 0
    property color backgroundColor: typeof galleryDelegate !== "undefined" && galleryDelegate
                                    ? controller.systemColor(galleryDelegate.labelsBackgroundColor)
                                    : "#80000000"

    // The label's y in an area of that height: by the alignment, within the area and above the reserve.
    function labelY(areaHeight, labelHeight) {
        if (alignment & Qt.AlignTop)
            return 0
        if (alignment & Qt.AlignBottom)
            return Math.max(0, areaHeight - reservedBottom - labelHeight)
        return Math.max(0, (areaHeight - labelHeight) / 2)
    }

    x: 0
    y: parent ? labelY(parent.height, height) : 0
    width: parent ? parent.width : 0
    padding: 8
    visible: text !== ""
    wrapMode: Text.Wrap
    horizontalAlignment: Text.AlignHCenter
    color: "#ffffff"
    font.pixelSize: 16

    Rectangle {
        z: -1
        anchors.fill: parent
        color: labelText.backgroundColor
    }
}

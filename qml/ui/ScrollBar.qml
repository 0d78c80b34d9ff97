import QtQuick 2.12

// A scroll bar whose thumb follows a view's visible area (position and page size, both 0..1). Clicking
// the track centres the view on the clicked point.
Item {
    id: scrollBar

    property real position: 0
    property real pageSize: 1
    property int orientation: Qt.Vertical
    property color backgroundColor: "#88ffffff"
    property color thumbColor: "#88000000"
    property real scrollRadius: 12
    property alias thumb: thumbRect
    property color borderColor: "#ffffff"
    property int borderWidth: 0
    property real thumbPadding: 1
    property var flickableRef: null

    readonly property bool vertical: orientation === Qt.Vertical
    readonly property real trackLength: Math.max(0, (vertical ? height : width) - 2 * thumbPadding)
    readonly property real crossLength: Math.max(0, (vertical ? width : height) - 2 * thumbPadding)

    // Moves the view so that the fraction of its content under the click is in the middle of the view.
    function centreOn(fraction) {
        var view = flickableRef
        if (!view)
            return
        if (vertical)
            view.contentY = view.originY + fraction * view.contentHeight - view.height / 2
        else
            view.contentX = view.originX + fraction * view.contentWidth - view.width / 2
        view.returnToBounds()
    }

    Rectangle {
        anchors.fill: parent
        radius: scrollBar.scrollRadius / 2
        color: scrollBar.backgroundColor
        border.color: scrollBar.borderColor
        border.width: scrollBar.borderWidth
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            if (scrollBar.trackLength <= 0)
                return
            var along = scrollBar.vertical ? mouse.y : mouse.x
            scrollBar.centreOn((along - scrollBar.thumbPadding) / scrollBar.trackLength)
        }
    }

    Rectangle {
        id: thumbRect

        readonly property real offset: scrollBar.thumbPadding + scrollBar.position * scrollBar.trackLength
        readonly property real length: scrollBar.pageSize * scrollBar.trackLength

        x: scrollBar.vertical ? scrollBar.thumbPadding : offset
        y: scrollBar.vertical ? offset : scrollBar.thumbPadding
        width: scrollBar.vertical ? scrollBar.crossLength : length
        height: scrollBar.vertical ? length : scrollBar.crossLength
        radius: Math.min(width, height) / 2
        color: scrollBar.thumbColor
    }
}

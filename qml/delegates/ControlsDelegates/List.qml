import QtQuick 2.12
import QtQuick.Controls 2.12

// A list of the items; a click on another item chooses it through the adaptor and reports the click. A
// change of the current index moves the list.
ListView {
    id: list

    clip: true
    model: controlsView.shownItems
    orientation: controlsView.mOrientation === Qt.Horizontal ? ListView.Horizontal : ListView.Vertical
    currentIndex: Math.floor(controlsView.shownIndex)
    boundsBehavior: Flickable.StopAtBounds

    delegate: ItemDelegate {
        id: row

        readonly property bool chosen: index === list.currentIndex

        width: list.orientation === ListView.Vertical ? list.width : implicitWidth
        height: list.orientation === ListView.Vertical ? implicitHeight : list.height
        text: modelData
        font: controlsView.mFont
        onClicked: controlsView.chooseIndex(index)

        TouchReports { target: row }

        contentItem: Text {
            text: row.text
            font: row.font
            color: row.chosen ? controlsView.mSelectedFontColor : controlsView.mFontColor
            horizontalAlignment: controlsView.mHorizontalAlignment
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        background: ControlBackground {
            on: row.chosen
            hovered: row.hovered
            radius: 0
        }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            visible: controlsView.mSeparator && list.orientation === ListView.Vertical
            color: controlsView.mBorderColor
        }
    }
}

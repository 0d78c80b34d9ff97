import QtQuick 2.12

// The Row, Column and Flow layouts of the table view: one text cell per row showing the first field of
// the block's field list. Row puts the cells side by side as high as the view, Column one below the other
// as wide as the view (with the item icon at the right), Flow lets them flow. A click stores the text and
// raises the item click. Reads tableView.
Flickable {
    id: rowView

    readonly property int layoutType: tableView.mTableLayoutType
    readonly property bool isRow: layoutType === 8
    readonly property bool isColumn: layoutType === 7
    readonly property bool flowsDown: layoutType === 9 && !tableView.isVertical
    readonly property bool scrollsHorizontally: isRow || flowsDown
    readonly property string iconName: tableView.mTableItemIcon.replace(/^icon:/, "")

    function clickItem(value, index) {
        if (tableView.tableDelegate)
            tableView.tableDelegate.setCurrentTableText(value)
        tableView.clickDelegateValue(value, index)
    }

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: scrollsHorizontally ? Flickable.HorizontalFlick : Flickable.VerticalFlick
    contentWidth: scrollsHorizontally ? cells.width : width
    contentHeight: scrollsHorizontally ? height : cells.height

    Flow {
        id: cells

        width: rowView.scrollsHorizontally ? implicitWidth : rowView.width
        height: rowView.scrollsHorizontally ? rowView.height : implicitHeight
        spacing: tableView.rowSpacing
        flow: rowView.isRow || rowView.flowsDown ? Flow.TopToBottom : Flow.LeftToRight
        layoutDirection: tableView.mHorizontalAlignment === Text.AlignRight ? Qt.RightToLeft : Qt.LeftToRight

        Repeater {
            id: cellRepeater

            model: tableView.qmlRowCountProxy

            Rectangle {
                id: cell

                readonly property int rowIndex: index
                readonly property bool current: rowIndex === tableView.mCurrentIndex
                readonly property string value: tableView.fieldValue(rowIndex, 0)

                objectName: "tableCell"
                width: rowView.isColumn ? rowView.width
                                        : cellText.implicitWidth + 2 * tableView.textWidthPadding
                height: rowView.isRow ? rowView.height
                                      : cellText.implicitHeight + 2 * tableView.textHeightPadding
                radius: tableView.mTableItemRadius * (rowView.isColumn ? rowView.width : rowView.height) / 2
                color: current ? tableView.mTableItemSelectedColor : tableView.mTableItemColor
                scale: press.pressed ? tableView.animationScale : 1
                z: press.pressed ? 1 : 0

                TableCellText {
                    id: cellText
                    current: cell.current
                    x: tableView.textWidthPadding
                    width: rowView.isColumn ? cell.width - 2 * tableView.textWidthPadding - icon.width
                                            : implicitWidth
                    anchors.verticalCenter: parent.verticalCenter
                    wrapMode: rowView.isColumn ? Text.Wrap : Text.NoWrap
                    text: cell.value
                }

                Text {
                    id: icon
                    objectName: "tableCellIcon"
                    anchors.right: parent.right
                    anchors.rightMargin: tableView.textWidthPadding
                    anchors.verticalCenter: parent.verticalCenter
                    visible: rowView.isColumn && rowView.iconName !== ""
                    width: visible ? implicitWidth : 0
                    opacity: 0.5
                    text: rowView.iconName
                    font.family: "Framework7 Icons"
                    font.pixelSize: cellText.font.pixelSize > 0 ? cellText.font.pixelSize
                                                                 : cellText.implicitHeight * 0.8
                    color: cellText.color
                }

                Rectangle {
                    objectName: "tableCellBorder"
                    visible: tableView.mTableItemBorder && (rowView.isRow || rowView.isColumn)
                    color: tableView.m_pageItemBorderColor
                    width: rowView.isRow ? 1 : parent.width
                    height: rowView.isRow ? parent.height : 1
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                }

                MouseArea {
                    id: press
                    anchors.fill: parent
                    onClicked: rowView.clickItem(cell.value, cell.rowIndex)
                }
            }
        }
    }
}

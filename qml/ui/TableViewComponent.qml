import QtQuick 2.12

// The Table layout of the table view: one line per row, one cell per field of the block's field list,
// cells as wide as the view shared among the fields. A click on a cell stores its value as the current
// text and raises the item click. Reads tableView.
ListView {
    id: tableList

    readonly property int fieldCount: Math.max(1, tableView.fieldNames.length)

    // Stores the value and raises the item click.
    function clickItem(value, index) {
        if (tableView.tableDelegate)
            tableView.tableDelegate.setCurrentTableText(value)
        tableView.clickDelegateValue(value, index)
    }

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: tableView.qmlRowCountProxy
    spacing: tableView.rowSpacing

    Connections {
        target: tableView
        function onEventRepaint() { tableList.forceLayout() }
    }

    delegate: Row {
        id: line

        readonly property int rowIndex: index
        readonly property bool current: rowIndex === tableView.mCurrentIndex

        spacing: tableView.rowSpacing

        Repeater {
            model: tableView.fieldNames.length

            Rectangle {
                id: cell

                readonly property string value: tableView.fieldValue(line.rowIndex, index)

                objectName: "tableCell"
                width: tableList.width / tableList.fieldCount - tableView.rowSpacing
                height: cellText.implicitHeight + 2 * tableView.textHeightPadding
                radius: tableList.height / 2 * tableView.mTableItemRadius
                color: line.current ? tableView.mTableItemSelectedColor : tableView.mTableItemColor
                clip: true

                TableCellText {
                    id: cellText
                    current: line.current
                    anchors.fill: parent
                    anchors.leftMargin: tableView.textWidthPadding
                    anchors.rightMargin: tableView.textWidthPadding
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: tableView.mHorizontalAlignment
                    wrapMode: Text.NoWrap
                    elide: Text.ElideRight
                    text: cell.value
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: tableList.clickItem(cell.value, line.rowIndex)
                }
            }
        }
    }
}

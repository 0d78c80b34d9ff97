import QtQuick 2.12

// The photo and text grids of the table view: a grid of the view's item size over the rows. PhotoGrid
// shows the photo of the first field, TextGrid its text, PhotoTextGrid the first field's photo and the
// second field's text on the side tableTextAlignment names. A click stores the photo and the text as the
// current ones and raises the item click. Reads tableView.
GridView {
    id: photoView

    readonly property int layoutType: tableView.mTableLayoutType
    readonly property bool showsPhoto: layoutType === 4 || layoutType === 6
    readonly property bool showsText: layoutType === 5 || layoutType === 6
    readonly property int align: tableView.mTableTextAlignment
    readonly property bool textBeside: layoutType === 6 && (align & (Qt.AlignLeft | Qt.AlignRight)) !== 0
    readonly property real side: Math.min(cellWidth, cellHeight)
    readonly property real padding: side * tableView.mTableItemPadding
    readonly property real gap: side * tableView.mTableItemSpacing

    function clickItem(index) {
        var photo = tableView.fieldValue(index, 0)
        var text = layoutType === 6 ? tableView.fieldValue(index, 1) : photo
        if (tableView.tableDelegate) {
            if (showsPhoto)
                tableView.tableDelegate.setCurrentTablePhoto(photo)
            if (showsText)
                tableView.tableDelegate.setCurrentTableText(text)
        }
        tableView.clickDelegateValue(showsText ? text : photo, index)
    }

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: tableView.qmlRowCountProxy
    cellWidth: tableView.calculatedWidth
    cellHeight: tableView.calculatedHeight
    flow: tableView.isVertical ? GridView.FlowLeftToRight : GridView.FlowTopToBottom
    snapMode: tableView.mTableLayoutSnap ? GridView.SnapOneRow : GridView.NoSnap

    delegate: Item {
        id: cellItem

        readonly property int rowIndex: index
        readonly property bool current: rowIndex === tableView.mCurrentIndex

        width: photoView.cellWidth
        height: photoView.cellHeight

        Rectangle {
            id: cell

            readonly property int rowIndex: cellItem.rowIndex

            objectName: "tableCell"
            anchors.fill: parent
            anchors.margins: photoView.gap
            radius: tableView.mTableItemRadius * Math.min(width, height) / 2
            color: cellItem.current ? tableView.mTableItemSelectedColor : tableView.mTableItemColor
            scale: press.pressed ? tableView.animationScale : 1
            z: press.pressed ? 1 : 0

            Item {
                id: content
                anchors.fill: parent
                anchors.margins: 2 * photoView.padding

                // Cropped, with the cell's rounded corners.
                SmartImage {
                    id: photo
                    objectName: "tablePhoto"
                    visible: photoView.showsPhoto
                    readonly property real textShare: photoView.showsText ? tableView.mTableTextRatio : 0
                    x: photoView.textBeside && (photoView.align & Qt.AlignLeft)
                       ? content.width * textShare : 0
                    y: !photoView.textBeside && (photoView.align & Qt.AlignTop)
                       ? content.height * textShare : 0
                    width: photoView.textBeside ? content.width * (1 - textShare) : content.width
                    height: photoView.textBeside ? content.height : content.height * (1 - textShare)
                    fillMode: tableView.mTableFillMode
                    radius: tableView.mTableItemRadius * Math.min(width, height) / 2
                    clip: true
                    asynchronous: true
                    source: visible && tableView.fieldValue(cellItem.rowIndex, 0) !== ""
                            ? appPaths.urlForData(tableView.fieldValue(cellItem.rowIndex, 0)) : ""
                }

                TableCellText {
                    objectName: "tableCellText"
                    current: cellItem.current
                    visible: photoView.showsText
                    x: photoView.layoutType === 6 && photoView.textBeside && (photoView.align & Qt.AlignRight)
                       ? photo.width : 0
                    y: photoView.layoutType === 6 && !photoView.textBeside && !(photoView.align & Qt.AlignTop)
                       ? photo.height : 0
                    width: photoView.layoutType === 6 && photoView.textBeside ? content.width - photo.width
                                                                               : content.width
                    height: photoView.layoutType === 6 && !photoView.textBeside
                            ? content.height - photo.height : content.height
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    horizontalAlignment: tableView.mHorizontalAlignment
                    verticalAlignment: Text.AlignVCenter
                    text: tableView.fieldValue(cellItem.rowIndex, photoView.layoutType === 6 ? 1 : 0)
                }
            }

            MouseArea {
                id: press
                anchors.fill: parent
                onClicked: photoView.clickItem(cellItem.rowIndex)
            }
        }
    }
}

import QtQuick 2.12

// The text of a table cell in the block's body font, in the selected font colour on the current row and
// the body colour otherwise. Reads tableView.
Text {
    property bool current: false

    font.family: tableView.bodyFont ? tableView.bodyFont.family : ""
    font.weight: tableView.bodyFont ? tableView.bodyFont.weight : Font.Normal
    font.italic: tableView.bodyFont ? tableView.bodyFont.italic : false
    font.pointSize: Math.max(1, (tableView.bodyFont ? tableView.bodyFont.size : 12) * tableView.pixelRatio)
    color: current ? tableView.mTableItemSelectedFontColor : tableView.mBodyFontColor
}

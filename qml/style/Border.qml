import QtQuick 2.12

// The item's border: a full frame in the border colour when the style sets one width for all sides,
// otherwise one bar for each side that has a width. Widths scale with the magazine's pixel ratio.
Rectangle {
    id: borderFull

    readonly property var borderStyle: pageItem.pageItemStyle
    readonly property real ratio: pageItem.pixelRatio
    readonly property real magazineWidth: pageItem.magazineItem ? pageItem.magazineItem.width : width
    readonly property var sides: borderStyle
                                 ? [borderStyle.pageItemBorderLeft, borderStyle.pageItemBorderRight,
                                    borderStyle.pageItemBorderTop, borderStyle.pageItemBorderBottom]
                                 : [0, 0, 0, 0]

    objectName: "Border.qml"
    anchors.fill: parent
    color: "transparent"
    radius: borderStyle ? borderStyle.pageItemBorderRadius * magazineWidth : 0
    border.width: pageItem.pageItemBorderWidth * ratio
    border.color: pageItem.m_pageItemBorderColor

    // Left, right, top and bottom bars of the sides' own widths, while no full width is set.
    Repeater {
        model: pageItem.pageItemBorderWidth > 0 ? 0 : 4
        Rectangle {
            readonly property real size: borderFull.sides[index] * borderFull.ratio
            x: index === 1 ? borderFull.width - size : 0
            y: index === 3 ? borderFull.height - size : 0
            width: index < 2 ? size : borderFull.width
            height: index < 2 ? borderFull.height : size
            color: pageItem.m_pageItemBorderColor
            visible: size > 0
        }
    }
}

import QtQuick 2.12

// Stand-in for the page item's background: fills the item with its background colour.
Rectangle {
    anchors.fill: parent
    color: pageItem.backgroundColor
}

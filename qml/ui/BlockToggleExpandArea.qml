import QtQuick 2.12

// A click toggles the item between its design size and expanded (maximised) over the page.
MouseArea {
    id: toggleExpandedArea

    objectName: "toggleExpandedArea"
    anchors.fill: parent
    enabled: pageItem.scriptAdaptor !== null
    onClicked: pageItem.scriptAdaptor.actionToggleExpand()
}

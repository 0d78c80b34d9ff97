import QtQuick 2.12

// Anchors a page item to its parent's sides and centres by the item's anchor flags, with margins the
// item keeps relative to the parent's size. The state "resetAnchors" releases them while the item's
// object changes.
Item {
    id: anchorsItem

    readonly property var data_: pageItem.pageItemData
    readonly property Item anchorItem: pageItem.parent
    property real baseMarginTop: 0
    property real baseMarginBottom: 0
    property real baseMarginRight: 0
    property real baseMarginLeft: 0

    function updateMargins() {
        if (!data_ || !anchorItem)
            return
        baseMarginTop = data_.marginTop * anchorItem.height
        baseMarginBottom = data_.marginBottom * anchorItem.height
        baseMarginRight = data_.marginRight * anchorItem.width
        baseMarginLeft = data_.marginLeft * anchorItem.width
    }

    state: data_ ? "anchored" : "resetAnchors"
    onAnchorItemChanged: updateMargins()
    onData_Changed: updateMargins()

    Connections {
        target: anchorsItem.anchorItem
        function onHeightChanged() { anchorsItem.updateMargins() }
        function onWidthChanged() { anchorsItem.updateMargins() }
    }

    states: [
        State {
            name: "anchored"
            AnchorChanges {
                target: pageItem
                anchors.top: anchorsItem.data_.anchorTop ? anchorsItem.anchorItem.top : undefined
                anchors.bottom: anchorsItem.data_.anchorBottom ? anchorsItem.anchorItem.bottom : undefined
                anchors.left: anchorsItem.data_.anchorLeft ? anchorsItem.anchorItem.left : undefined
                anchors.right: anchorsItem.data_.anchorRight ? anchorsItem.anchorItem.right : undefined
                anchors.horizontalCenter: anchorsItem.data_.anchorHorizontalCenter
                                          ? anchorsItem.anchorItem.horizontalCenter : undefined
                anchors.verticalCenter: anchorsItem.data_.anchorVerticalCenter
                                        ? anchorsItem.anchorItem.verticalCenter : undefined
            }
            PropertyChanges {
                target: pageItem
                anchors.topMargin: anchorsItem.baseMarginTop
                anchors.bottomMargin: anchorsItem.baseMarginBottom
                anchors.leftMargin: anchorsItem.baseMarginLeft
                anchors.rightMargin: anchorsItem.baseMarginRight
            }
        },
        State {
            name: "resetAnchors"
            AnchorChanges {
                target: pageItem
                anchors.top: undefined
                anchors.bottom: undefined
                anchors.left: undefined
                anchors.right: undefined
                anchors.horizontalCenter: undefined
                anchors.verticalCenter: undefined
            }
        }
    ]
}

// A root scene with the names the engine looks up: "magazineRoot", the pages zone with
// "getPageByPath" and its four page roles, page items with "getBlockByPathImpl" and blocks with "subItem".
import QtQuick 2.0
import QmlMagazine 1.0
import QmlPage 1.0

Item {
    width: 200
    height: 100
    property alias magazineRoot: magazine

    QmlMagazine {
        id: magazine
        anchors.fill: parent
        property alias pagesZone: zone

        Item {
            id: zone
            property var askedPaths: []
            property var currentPage: page2
            property var previousPage: page1
            property var nextPage: page3
            property var masterPage: null

            function getPageByPath(path) {
                askedPaths.push(path)
                for (var i = 0; i < children.length; ++i) {
                    if (children[i].path === path)
                        return children[i]
                }
                return null
            }

            QmlPage { id: page1; path: "1" }
            QmlPage {
                id: page2
                path: "2"
                function getBlockByPathImpl(blockPath) { return blockPath === "2 0" ? block : null }
                function getBlockGroupByPathImpl(blockPath) { return blockPath === "2 1" ? block : null }
                function updateLoadProgressImpl() { loadProgress = 1 }
                Item {
                    id: block
                    objectName: "block"
                    property Item subItem: Item { objectName: "view" }
                    Item { objectName: "pageItemContainer" }
                }
            }
            QmlPage { id: page3; path: "3" }
            QmlPage { objectName: "noPath"; path: "" }
        }
    }
}

import QtQuick 2.12
import CContentController 1.0
import "../ui"

// The view of a PDF page block: the page images rendered ahead of time, one below the other in a clipped
// list of block-sized pages, each shown whole while the block is expanded and cropped otherwise. A carousel
// value above 0 hides the list (the second presentation it names does not exist).
Item {
    id: pdfView

    readonly property var pdfDelegate: blockData && blockData.processor ? blockData.processor.pdfDelegate
                                                                        : null
    readonly property var pages: pdfDelegate ? pdfDelegate.imagesList.split("\n") : []
    readonly property alias pageList: pageList

    ListView {
        id: pageList

        property bool positioned: false
        anchors.fill: parent
        clip: true
        visible: !pdfView.pdfDelegate || pdfView.pdfDelegate.carousel <= 0
        orientation: ListView.Vertical
        snapMode: ListView.NoSnap
        cacheBuffer: Math.max(0, pdfView.width)
        interactive: typeof block.isInteractive === "undefined" ? block.mInteractive : block.isInteractive
        model: pdfView.pages
        onContentXChanged: {
            if (positioned)
                return
            positioned = true
            positionViewAtBeginning()
        }
        delegate: Item {
            width: pageList.width
            height: pageList.height

            SmartImage {
                id: page

                anchors.fill: parent
                source: modelData !== "" ? appPaths.urlForData(modelData) : ""
                fillMode: block.increased ? Image.PreserveAspectFit : Image.PreserveAspectCrop
            }

            Loader {
                anchors.fill: parent
                active: !page.isLoaded
                sourceComponent: {
                    var component = Qt.createComponent("../ui/BlockPlaceholder.qml")
                    return component.status === Component.Ready ? component : null
                }
                onLoaded: item.type = blockData.delegateType
            }
        }
    }
}

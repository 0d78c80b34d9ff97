import QtQuick 2.12
import CBlock 1.0
import "javascripts/kinds.js" as Kinds

// The editor's placeholder of an empty block: the picture of the block's kind (type), half transparent.
Image {
    id: placeholder

    property int type: CBlock.Invalid
    readonly property string file: getSVGFile(type)

    // The placeholder picture of a kind, a resource path named after its type string; empty for a kind whose
    // blocks do not show on their page, and for a number that is no kind.
    function getSVGFile(kind) {
        return Kinds.shown[kind] === true ? "designer/blocks/placeholder/" + Kinds.typeNames[kind] + ".svg" : ""
    }

    opacity: 0.75
    fillMode: Image.PreserveAspectFit
    sourceSize: Qt.size(width, height)
    source: file !== "" ? appPaths.urlForResource(file) : ""
}

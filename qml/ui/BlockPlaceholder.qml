import QtQuick 2.12
import CBlock 1.0

// The editor's placeholder of an empty block: the picture of the block's kind (type), half transparent.
Image {
    id: placeholder

    property int type: CBlock.Invalid
    readonly property string file: getSVGFile(type)

    // The placeholder picture of a kind, a resource path; empty for a kind without one.
    function getSVGFile(kind) {
        var names = {}
        names[CBlock.Article] = "article"
        names[CBlock.Gallery] = "gallery"
        names[CBlock.Audio] = "audio"
        names[CBlock.Web] = "web"
        names[CBlock.YouTube] = "youtube"
        names[CBlock.GoogleMaps] = "map"
        names[CBlock.Video] = "video"
        names[CBlock.Animation] = "animation"
        names[CBlock.Camera] = "camera"
        names[CBlock.Pdf] = "pdf"
        names[CBlock.Diorama] = "diorama"
        names[CBlock.Model3D] = "model3d"
        names[CBlock.Charts] = "charts"
        names[CBlock.Table] = "table"
        names[CBlock.Controls] = "controls"
        names[CBlock.Calendar] = "calendar"
        names[CBlock.Record] = "record"
        names[CBlock.Component] = "component"
        names[CBlock.PdfViewer] = "pdfviewer"
        return names.hasOwnProperty(kind) ? "designer/blocks/placeholder/" + names[kind] + ".svg" : ""
    }

    opacity: 0.75
    fillMode: Image.PreserveAspectFit
    sourceSize: Qt.size(width, height)
    source: file !== "" ? appPaths.urlForResource(file) : ""
}

import QtQuick 2.12

// The editor's drag helper of a page: a small item the editor's handles move. Each move drags the
// selected item by the chosen handle (move, resize, rotate) in the item's rotated frame and reports the
// new geometry to the editor.
Item {
    id: dragHelper

    readonly property int dragNone: 0
    readonly property int dragMove: 1
    readonly property int dragOneAxisMove: 2
    readonly property int dragResize: 3
    readonly property int dragResizeKeepAspect: 4
    readonly property int dragResizeKeepAspectFromCenter: 5
    readonly property int dragResizeFromCentre: 6
    readonly property int dragRotate: 7
    readonly property int dragRotateStepped: 8
    // Degrees a stepped rotation snaps to.
    readonly property real rotationStep: 15

    property int dragType: dragNone
    property string typeBtn: ""
    property rect startGeometry: Qt.rect(0, 0, 0, 0)
    property real startRotation: 0
    property real minimumSize: 1 / 50

    function initBlockGeometryInformation() {
        var itemEditor = typeof editor !== "undefined" && editor ? editor.pageItemEditor : null
        if (!itemEditor)
            return
        startGeometry = Qt.rect(itemEditor.x, itemEditor.y, itemEditor.width, itemEditor.height)
        startRotation = itemEditor.rotation || 0
    }

    function setType(newType, newTypeBtn) {
        dragType = newType
        typeBtn = newTypeBtn || ""
        initBlockGeometryInformation()
    }

    // An angle normalised to -180..180.
    function normalizedAngle(angle) {
        var a = angle % 360
        if (a > 180)
            a -= 360
        else if (a < -180)
            a += 360
        return a
    }

    function dragBlock() {
        if (dragType === dragNone || typeof editor === "undefined" || !editor)
            return
        var g = startGeometry
        var nx = g.x, ny = g.y, nw = g.width, nh = g.height, rotation = startRotation
        if (dragType === dragMove || dragType === dragOneAxisMove) {
            nx = g.x + x
            ny = g.y + y
            if (dragType === dragOneAxisMove) {
                if (Math.abs(x) > Math.abs(y))
                    ny = g.y
                else
                    nx = g.x
            }
        } else if (dragType === dragRotate || dragType === dragRotateStepped) {
            var angle = Math.atan2(y - g.height / 2, x - g.width / 2) * 180 / Math.PI
            rotation = normalizedAngle(startRotation + angle)
            if (dragType === dragRotateStepped)
                rotation = Math.round(rotation / rotationStep) * rotationStep
        } else {
            nw = Math.max(minimumSize, g.width + x)
            nh = Math.max(minimumSize, dragType === dragResizeKeepAspect
                                       || dragType === dragResizeKeepAspectFromCenter
                          ? nw * g.height / Math.max(g.width, minimumSize) : g.height + y)
            if (dragType === dragResizeFromCentre || dragType === dragResizeKeepAspectFromCenter) {
                nx = g.x - (nw - g.width) / 2
                ny = g.y - (nh - g.height) / 2
            }
        }
        editor.selectQmlPageItemGeometry(nx, ny, nw, nh, rotation)
    }

    width: 20
    height: 20
    onXChanged: dragBlock()
    onYChanged: dragBlock()
}

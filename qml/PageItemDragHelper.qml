import QtQuick 2.12

// The editor's drag helper of a page: a small item the editor's handles move. Each move drags the
// selected items by the chosen handle (move, resize, rotate) through the editor's page-item editor, in
// the item's rotated frame, sticking to the other items' borders and centres while the item is not rotated;
// the end of the drag closes the gesture's undo entry.
//
// The helper's x and y are the pointer's travel since the press in scene pixels for moves and resizes,
// and the pointer's position in the item's parent for rotations (placed there before a rotation starts).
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
    // The dragged item's scene (its geometryItem is the box its relative geometry is measured in).
    property Item dragItem: null
    property rect startGeometry: Qt.rect(0, 0, 0, 0)
    property real startRotation: 0
    property real minimumSize: 1 / 50
    // The displacement already sent in this drag, relative to the container.
    property point sentMove: Qt.point(0, 0)
    // A rotation's pointer direction at the press (the helper stands at the press point then).
    property real pressAngle: 0

    function itemEditor() {
        return typeof editor !== "undefined" && editor ? editor.pageItemEditor : null
    }

    function initBlockGeometryInformation() {
        var geometryEditor = itemEditor()
        if (!geometryEditor)
            return
        startGeometry = Qt.rect(geometryEditor.x, geometryEditor.y, geometryEditor.width,
                                geometryEditor.height)
        startRotation = geometryEditor.rotationZ || 0
        sentMove = Qt.point(0, 0)
    }

    // Starts a drag of the item by the handle; dragNone ends the drag in progress, which closes its
    // undo entry.
    function setType(newType, newTypeBtn, item) {
        var finished = dragType !== dragNone && newType === dragNone
        dragType = newType
        typeBtn = newTypeBtn || ""
        if (item !== undefined)
            dragItem = item
        initBlockGeometryInformation()
        pressAngle = pointerAngle()
        var handles = dragItem ? dragItem.editorMoveRotateComponent : null
        if (newType !== dragNone && handles)
            handles.updateBorders()
        var geometryEditor = itemEditor()
        if (finished && geometryEditor)
            geometryEditor.finishGesture()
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

    // The base point that stays during a resize by the handle: the opposite edges, or the centre.
    function basePoint(fromCentre) {
        if (fromCentre)
            return Qt.AlignHCenter | Qt.AlignVCenter
        var point = 0
        if (typeBtn.indexOf("Left") >= 0)
            point |= Qt.AlignRight
        else if (typeBtn.indexOf("Right") >= 0)
            point |= Qt.AlignLeft
        if (typeBtn.indexOf("Top") >= 0)
            point |= Qt.AlignBottom
        else if (typeBtn.indexOf("Bottom") >= 0)
            point |= Qt.AlignTop
        return point
    }

    // The new start of a span resized about the base point's bits on that axis.
    function resizedStart(start, oldSize, size, bits, keepEnd, keepCentre) {
        if (bits === keepEnd)
            return start + oldSize - size
        if (bits === keepCentre)
            return start - (size - oldSize) / 2
        return start
    }

    // The handles of the dragged item, whose sticking applies while it is not rotated; null otherwise.
    function stickingHandles() {
        var handles = dragItem ? dragItem.editorMoveRotateComponent : null
        return handles && startRotation === 0 ? handles : null
    }

    // Moves by the travel in the box's pixels; the item's edges and centre stick to the others'.
    function moveBy(geometryEditor, box, dx, dy) {
        if (dragType === dragOneAxisMove) {
            if (Math.abs(dx) > Math.abs(dy))
                dy = 0
            else
                dx = 0
        }
        var handles = stickingHandles()
        if (handles) {
            var startX = startGeometry.x * box.width
            var startY = startGeometry.y * box.height
            if (dx !== 0)
                dx = handles.setHorizontalStickingOnMove(startX + dx) - startX
            if (dy !== 0)
                dy = handles.setVerticalStickingOnMove(startY + dy) - startY
        }
        var rx = dx / box.width
        var ry = dy / box.height
        geometryEditor.relativeMove(rx - sentMove.x, ry - sentMove.y)
        sentMove = Qt.point(rx, ry)
    }

    // The size along one axis after the moving edge stuck to the others' borders: side 1 moves the end,
    // -1 the start; start and size are fractions of the box's extent.
    function stuckSize(handles, borders, start, oldSize, size, side, extent) {
        if (!handles || side === 0)
            return size
        var edge = side > 0 ? (start + size) * extent : (start + oldSize - size) * extent
        var stuck = handles.stickTo(edge, borders)
        if (stuck === edge)
            return size
        return side > 0 ? stuck / extent - start : start + oldSize - stuck / extent
    }

    // The pointer's direction from the item's centre in degrees, both in the item's parent.
    function pointerAngle() {
        if (!dragItem)
            return 0
        return Math.atan2(y - dragItem.y - dragItem.height / 2, x - dragItem.x - dragItem.width / 2) * 180
               / Math.PI
    }

    // The item turns by the angle the pointer turned around its centre since the press, so the press
    // itself turns nothing.
    function rotateTo(geometryEditor) {
        var rotation = normalizedAngle(startRotation + pointerAngle() - pressAngle)
        if (dragType === dragRotateStepped)
            rotation = Math.round(rotation / rotationStep) * rotationStep
        if (rotation !== geometryEditor.rotationZ)
            geometryEditor.setRotationZ(rotation)
    }

    // Resizes in the item's rotated frame: the pointer's travel along the item's own axes changes the
    // size on the handle's sides; the base point stays where it is on the page, also when rotated. The
    // travel is in the container's pixels.
    function resizeBy(geometryEditor, box, dx, dy) {
        var g = startGeometry
        var angle = startRotation * Math.PI / 180
        var cos = Math.cos(angle), sin = Math.sin(angle)
        var along = (dx * cos + dy * sin) / box.width
        var across = (-dx * sin + dy * cos) / box.height
        var fromCentre = dragType === dragResizeFromCentre || dragType === dragResizeKeepAspectFromCenter
        var sides = fromCentre ? 2 : 1
        var horizontal = typeBtn.indexOf("Left") >= 0 ? -1 : typeBtn.indexOf("Right") >= 0 ? 1 : 0
        var vertical = typeBtn.indexOf("Top") >= 0 ? -1 : typeBtn.indexOf("Bottom") >= 0 ? 1 : 0
        var w = dragItem.fixedWidth ? g.width : Math.max(minimumSize, g.width + horizontal * sides * along)
        var h = dragItem.fixedHeight ? g.height : Math.max(minimumSize, g.height + vertical * sides * across)
        var keepAspect = dragType === dragResizeKeepAspect || dragType === dragResizeKeepAspectFromCenter
        if (!fromCentre && !keepAspect) {
            var handles = stickingHandles()
            if (!dragItem.fixedWidth)
                w = Math.max(minimumSize, stuckSize(handles, handles ? handles.mBorderHorizontalMovement : [],
                                                    g.x, g.width, w, horizontal, box.width))
            if (!dragItem.fixedHeight)
                h = Math.max(minimumSize, stuckSize(handles, handles ? handles.mBorderVerticalMovement : [],
                                                    g.y, g.height, h, vertical, box.height))
        }
        if (keepAspect && g.width > 0 && g.height > 0) {
            if (horizontal !== 0 || vertical === 0)
                h = Math.max(minimumSize, w * g.height / g.width)
            else
                w = Math.max(minimumSize, h * g.width / g.height)
        }
        var point = basePoint(fromCentre)
        // Unrotated, the centre moves by delta; turned about the centre, the base point would then move
        // by (1 - R) delta, which the relative move takes back.
        var nx = resizedStart(g.x, g.width, w, point & 0x0f, Qt.AlignRight, Qt.AlignHCenter)
        var ny = resizedStart(g.y, g.height, h, point & 0xf0, Qt.AlignBottom, Qt.AlignVCenter)
        var deltaX = (g.x + g.width / 2 - nx - w / 2) * box.width
        var deltaY = (g.y + g.height / 2 - ny - h / 2) * box.height
        var moveX = (deltaX - (deltaX * cos - deltaY * sin)) / box.width
        var moveY = (deltaY - (deltaX * sin + deltaY * cos)) / box.height
        geometryEditor.relativeMoveAndResize(moveX - sentMove.x, moveY - sentMove.y, w, h, point)
        sentMove = Qt.point(moveX, moveY)
    }

    function dragBlock() {
        var geometryEditor = itemEditor()
        if (dragType === dragNone || !geometryEditor || !dragItem)
            return
        if (dragType === dragRotate || dragType === dragRotateStepped) {
            rotateTo(geometryEditor)
        } else {
            // The box the item's relative geometry is measured in, and the travel in its own pixels.
            var box = dragItem.geometryItem || dragItem.parent
            if (!box || box.width <= 0 || box.height <= 0)
                return
            var origin = box.mapFromItem(null, 0, 0)
            var moved = box.mapFromItem(null, x, y)
            var dx = moved.x - origin.x
            var dy = moved.y - origin.y
            if (dragType === dragMove || dragType === dragOneAxisMove)
                moveBy(geometryEditor, box, dx, dy)
            else
                resizeBy(geometryEditor, box, dx, dy)
        }
        editor.selectQmlPageItemGeometry()
    }

    width: 20
    height: 20
    onXChanged: dragBlock()
    onYChanged: dragBlock()
}

import QtQuick 2.12
import "javascripts/tableLayout.js" as TableLayout

// The Path layout of the table view: the rows move along a path, tablePathCount of them shown, each item
// scaled, faded, stacked and turned by the path's attributes at its place. The path is the built-in one
// through the control points P1 to P5, or the user's path text compiled as the body of a Path; a text
// that does not compile leaves the built-in path and logs the error. In the editor a selected block shows
// its control points over the view. Reads tableView (its delegate and kindValues, the delegate's values
// or the defaults).
Item {
    id: flowView

    readonly property var tableDelegate: tableView.tableDelegate
    readonly property QtObject kindValues: tableView.kindValues
    readonly property bool userPathEnabled: kindValues.tablePathDelegateEnable
    readonly property string userPathText: kindValues.tablePathDelegate
    readonly property bool isVertical: tableView.isVertical
    readonly property bool hasGroups: tableView.rootGroupPath !== ""
    property var userPath: null
    property string pathError: ""
    readonly property alias pathView: pathView
    readonly property alias builtInPath: builtInPath
    readonly property real preferredHighlight: TableLayout.preferredHighlight(row("tableP1Order"),
                                                                              row("tableP2Order"),
                                                                              row("tableP3Order"),
                                                                              row("tableP4Order"),
                                                                              row("tableP5Order"))

    // The control points P1 to P5 in view coordinates, for the editor's drawing of them.
    readonly property var controlPoints: [1, 2, 3, 4, 5].map(function (n) {
        return Qt.point(pointX(n), pointY(n))
    })
    readonly property bool showsControlPoints: typeof block !== "undefined" && block.inEditor === true
                                               && block.isSelected === true

    function row(name) {
        return tableDelegate ? tableDelegate[name] : 0
    }

    function pointX(n) { return row("tableP" + n + "X") * pathView.width }
    function pointY(n) { return row("tableP" + n + "Y") * pathView.height }

    // The body of a straight path from the middle of the leading edge through the centre to the middle
    // of the trailing edge; its ends are small, faint and behind the centre.
    function defaultPathBody() {
        return "startX: isVertical ? pathView.width / 2 : 0\n"
                + "startY: isVertical ? 0 : pathView.height / 2\n"
                + "PathAttribute { name: \"iconScale\"; value: 0.5 }\n"
                + "PathAttribute { name: \"iconOpacity\"; value: 0.5 }\n"
                + "PathAttribute { name: \"iconOrder\"; value: 0 }\n"
                + "PathAttribute { name: \"iconRotation\"; value: 0 }\n"
                + "PathLine { x: pathView.width / 2; y: pathView.height / 2 }\n"
                + "PathAttribute { name: \"iconScale\"; value: 1 }\n"
                + "PathAttribute { name: \"iconOpacity\"; value: 1 }\n"
                + "PathAttribute { name: \"iconOrder\"; value: pathView.pathItemCount + 1 }\n"
                + "PathAttribute { name: \"iconRotation\"; value: 0 }\n"
                + "PathLine { x: isVertical ? pathView.width / 2 : pathView.width;"
                + " y: isVertical ? pathView.height : pathView.height / 2 }\n"
                + "PathAttribute { name: \"iconScale\"; value: 0.5 }\n"
                + "PathAttribute { name: \"iconOpacity\"; value: 0.5 }\n"
                + "PathAttribute { name: \"iconOrder\"; value: 0 }\n"
                + "PathAttribute { name: \"iconRotation\"; value: 0 }\n"
    }

    // Builds the user's path anew from the text; the previous one goes. A text that does not compile
    // leaves the built-in path.
    function updatePathView() {
        if (userPathEnabled && userPathText === "" && tableDelegate) {
            tableDelegate.setTablePathDelegate(defaultPathBody())
            return
        }
        if (userPath) {
            userPath.destroy()
            userPath = null
        }
        pathError = ""
        if (!userPathEnabled || userPathText === "")
            return
        try {
            var source = "import QtQuick 2.12;\n            Path { id: pathComponent\n            "
            userPath = Qt.createQmlObject(source + userPathText + "}", pathView, "dynamicSnippet1")
        } catch (error) {
            pathError = error.qmlErrors && error.qmlErrors.length > 0
                    ? error.qmlErrors[0].message : String(error)
            console.warn("Table path:", pathError)
            userPath = null
        }
    }

    // Connects the pooled groups to the items on the path, the current row's own design to its item.
    function recountGroups() {
        if (!hasGroups)
            return
        var items = []
        for (var i = 0; i < pathView.contentItem.children.length; ++i) {
            var child = pathView.contentItem.children[i]
            if (child.objectName === "tablePlaceholder")
                items.push(child)
        }
        var free = []
        var waiting = []
        items.forEach(function (slot) {
            if (!slot.PathView.onPath && slot.connectedGroup) {
                slot.connectedGroup.connectedItem = null
                slot.connectedGroup = null
            } else if (slot.PathView.onPath && !slot.connectedGroup) {
                waiting.push(slot)
            }
        })
        for (var g = 0; g < groupRepeater.count; ++g) {
            var group = groupRepeater.itemAt(g)
            if (group && !group.connectedItem)
                free.push(group)
        }
        while (free.length > 0 && waiting.length > 0) {
            var slot = waiting.shift()
            slot.connectedGroup = free.shift()
            slot.connectedGroup.connectedItem = slot
        }
    }

    // A current row past the last one (a saved index of rows since removed) selects the last row.
    function checkCurrentRow() {
        var count = tableView.qmlRowCountProxy
        if (count > 0 && tableView.mCurrentIndex >= count)
            tableView.clickDelegate(count - 1)
    }

    // A neighbour moves one step with the view's animation; a farther row jumps there.
    function goToIndex(index) {
        if (index < 0 || index >= pathView.count)
            return
        if (index === pathView.currentIndex) {
            recountGroups()
            return
        }
        var step = Math.abs(index - pathView.currentIndex)
        if (step === 1 || step === pathView.count - 1)
            pathView.currentIndex = index
        else
            pathView.positionViewAtIndex(index, PathView.Center)
        recountTimer.restart()
    }

    onUserPathEnabledChanged: updatePathView()
    onUserPathTextChanged: {
        if (userPathEnabled)
            updatePathView()
    }
    onHasGroupsChanged: Qt.callLater(recountGroups)
    onControlPointsChanged: controlPointsCanvas.requestPaint()
    Component.onCompleted: {
        updatePathView()
        Qt.callLater(checkCurrentRow)
    }

    PathView {
        id: pathView

        anchors.fill: parent
        model: tableView.qmlRowCountProxy
        pathItemCount: Math.max(1, tableView.mTablePathCount)
        cacheItemCount: 2 * tableView.qmlRowCountProxy
        snapMode: tableView.mTableLayoutSnap ? PathView.SnapOneItem : PathView.SnapToItem
        preferredHighlightBegin: flowView.preferredHighlight
        preferredHighlightEnd: flowView.preferredHighlight
        highlightRangeMode: PathView.StrictlyEnforceRange
        currentIndex: Math.max(0, tableView.mCurrentIndex)
        path: flowView.userPath ? flowView.userPath : builtInPath
        onMovementEnded: {
            tableView.clickDelegate(currentIndex)
            flowView.recountGroups()
        }

        delegate: Item {
            id: pathItem

            readonly property int rowIndex: index
            property Item connectedGroup: null

            objectName: "tablePlaceholder"
            width: kindValues.tablePathWidth * pathView.width
            height: kindValues.tablePathHeight * pathView.height
            scale: PathView.iconScale !== undefined ? PathView.iconScale : 1
            opacity: PathView.iconOpacity !== undefined ? PathView.iconOpacity : 1
            z: PathView.iconOrder !== undefined ? PathView.iconOrder : 0
            transform: [
                Rotation {
                    origin.x: pathItem.width / 2
                    origin.y: pathItem.height / 2
                    axis { x: 0; y: 0; z: 1 }
                    angle: pathItem.PathView.iconRotation !== undefined ? pathItem.PathView.iconRotation : 0
                },
                Rotation {
                    origin.x: pathItem.width / 2
                    origin.y: pathItem.height / 2
                    axis { x: 1; y: 0; z: 0 }
                    angle: pathItem.PathView.xRot !== undefined ? pathItem.PathView.xRot : 0
                },
                Rotation {
                    origin.x: pathItem.width / 2
                    origin.y: pathItem.height / 2
                    axis { x: 0; y: 1; z: 0 }
                    angle: pathItem.PathView.yRot !== undefined ? pathItem.PathView.yRot : 0
                }
            ]

            Rectangle {
                anchors.fill: parent
                visible: !flowView.hasGroups
                color: "#ddd"
                border.color: "#ccc"

                Text {
                    anchors.fill: parent
                    anchors.margins: 10
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WrapAnywhere
                    font.bold: pathItem.rowIndex === tableView.mCurrentIndex
                    text: tableView.qmlModel ? String(tableView.qmlModel.getRowPlain(pathItem.rowIndex)) : ""
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: tableView.clickDelegate(pathItem.rowIndex)
                }
            }
        }
    }

    Path {
        id: builtInPath

        startX: flowView.pointX(1)
        startY: flowView.pointY(1)
        PathAttribute { name: "iconScale"; value: flowView.row("tableP1Scale") }
        PathAttribute { name: "iconOpacity"; value: flowView.row("tableP1Opacity") }
        PathAttribute { name: "iconOrder"; value: pathView.pathItemCount + flowView.row("tableP1Order") }
        PathAttribute { name: "iconRotation"; value: flowView.row("tableP1ZRot") * 360 }
        PathAttribute { name: "xRot"; value: flowView.row("tableP1XRot") * 360 }
        PathAttribute { name: "yRot"; value: flowView.row("tableP1YRot") * 360 }
        PathLine { x: flowView.pointX(2); y: flowView.pointY(2) }
        PathPercent { value: flowView.row("tablePathPercent1") }
        PathAttribute { name: "iconScale"; value: flowView.row("tableP2Scale") }
        PathAttribute { name: "iconOpacity"; value: flowView.row("tableP2Opacity") }
        PathAttribute { name: "iconOrder"; value: pathView.pathItemCount + flowView.row("tableP2Order") }
        PathAttribute { name: "iconRotation"; value: flowView.row("tableP2ZRot") * 360 }
        PathAttribute { name: "xRot"; value: flowView.row("tableP2XRot") * 360 }
        PathAttribute { name: "yRot"; value: flowView.row("tableP2YRot") * 360 }
        PathLine { x: flowView.pointX(3); y: flowView.pointY(3) }
        PathPercent { value: flowView.row("tablePathPercent2") }
        PathAttribute { name: "iconScale"; value: flowView.row("tableP3Scale") }
        PathAttribute { name: "iconOpacity"; value: flowView.row("tableP3Opacity") }
        PathAttribute { name: "iconOrder"; value: pathView.pathItemCount + flowView.row("tableP3Order") }
        PathAttribute { name: "iconRotation"; value: flowView.row("tableP3ZRot") * 360 }
        PathAttribute { name: "xRot"; value: flowView.row("tableP3XRot") * 360 }
        PathAttribute { name: "yRot"; value: flowView.row("tableP3YRot") * 360 }
        PathLine { x: flowView.pointX(4); y: flowView.pointY(4) }
        PathPercent { value: flowView.row("tablePathPercent3") }
        PathAttribute { name: "iconScale"; value: flowView.row("tableP4Scale") }
        PathAttribute { name: "iconOpacity"; value: flowView.row("tableP4Opacity") }
        PathAttribute { name: "iconOrder"; value: pathView.pathItemCount + flowView.row("tableP4Order") }
        PathAttribute { name: "iconRotation"; value: flowView.row("tableP4ZRot") * 360 }
        PathAttribute { name: "xRot"; value: flowView.row("tableP4XRot") * 360 }
        PathAttribute { name: "yRot"; value: flowView.row("tableP4YRot") * 360 }
        PathLine { x: flowView.pointX(5); y: flowView.pointY(5) }
        PathAttribute { name: "iconScale"; value: flowView.row("tableP5Scale") }
        PathAttribute { name: "iconOpacity"; value: flowView.row("tableP5Opacity") }
        PathAttribute { name: "iconOrder"; value: pathView.pathItemCount + flowView.row("tableP5Order") }
        PathAttribute { name: "iconRotation"; value: flowView.row("tableP5ZRot") * 360 }
        PathAttribute { name: "xRot"; value: flowView.row("tableP5XRot") * 360 }
        PathAttribute { name: "yRot"; value: flowView.row("tableP5YRot") * 360 }
    }

    // The control points as 10 x 10 black dots joined by a white line with a black shadow one pixel off.
    Canvas {
        id: controlPointsCanvas

        // A one-pixel line through the middles of the pixels, so that it stays sharp.
        function polyline(context, offset) {
            var points = flowView.controlPoints
            var at = function (value) { return Math.round(value) + 0.5 + offset }
            context.beginPath()
            context.moveTo(at(points[0].x), at(points[0].y))
            for (var i = 1; i < points.length; ++i)
                context.lineTo(at(points[i].x), at(points[i].y))
            context.stroke()
        }

        objectName: "tablePathControlPoints"
        anchors.fill: parent
        z: 1000
        visible: flowView.showsControlPoints
        onVisibleChanged: requestPaint()
        onPaint: {
            var context = getContext("2d")
            context.reset()
            context.lineWidth = 1
            context.strokeStyle = "black"
            polyline(context, 1)
            context.strokeStyle = "white"
            polyline(context, 0)
            context.fillStyle = "black"
            flowView.controlPoints.forEach(function (point) {
                context.beginPath()
                context.ellipse(point.x - 5, point.y - 5, 10, 10)
                context.fill()
            })
        }
    }

    Repeater {
        id: groupRepeater

        model: flowView.hasGroups ? tableView.groupModelCount : 0
        onItemAdded: Qt.callLater(flowView.recountGroups)

        GroupComponent {
            objectName: "tablePooledGroup"
            home: flowView
            groupPath: tableView.rootGroupPath
        }
    }

    Timer {
        id: recountTimer
        interval: pathView.highlightMoveDuration
        onTriggered: flowView.recountGroups()
    }

    Connections {
        target: tableView.adaptor
        ignoreUnknownSignals: true
        function onActionScrollToIndex(index) { flowView.goToIndex(index) }
        function onEventApplyPath() { flowView.updatePathView() }
    }

    Connections {
        target: tableView
        function onQmlRowCountProxyChanged() { Qt.callLater(flowView.checkCurrentRow) }
        function onMCurrentIndexChanged() { flowView.goToIndex(tableView.mCurrentIndex) }
        function onEventRepaint() { flowView.recountGroups() }
    }

    Connections {
        target: typeof editor !== "undefined" ? editor : null
        ignoreUnknownSignals: true
        function onApplyTableDelegatePath(id) {
            if (blockData && id === blockData.id && flowView.userPathEnabled)
                flowView.updatePathView()
        }
    }
}

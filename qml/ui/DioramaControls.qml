import QtQuick 2.12

// The on-screen controls of a diorama: arrows that move the image up, down, back and forward, and zoom
// buttons, as high as the block's toolbar height times the project's height. Shown while the diorama
// has a background image, panning is on and the block is not being resized; the view acts on the signals.
Item {
    id: dioramaControls

    readonly property Item blockItem: typeof block !== "undefined" ? block : null
    readonly property var delegateObject: typeof dioramaDelegate !== "undefined" ? dioramaDelegate
                                          : (blockItem && blockItem.blockData && blockItem.blockData.processor
                                             ? blockItem.blockData.processor.dioramaDelegate : null)
    readonly property real magazineHeight: typeof magazine !== "undefined" && magazine ? magazine.height
                                                                                        : magazineData.height
    readonly property real toolbarHeight: blockItem && blockItem.pageItemStyle
                                          ? blockItem.pageItemStyle.pageItemToolbarHeight : 0.05
    property color buttonColor: typeof m_pageItemToolbarButtonColor !== "undefined"
                                ? m_pageItemToolbarButtonColor : "transparent"
    property bool mEnableZoom: delegateObject ? delegateObject.enableZoom : true

    signal moveUp()
    signal moveDown()
    signal moveBack()
    signal moveForward()
    signal zoomIn()
    signal zoomOut()

    // The signals of the buttons, in the order of the row.
    function buttonSignals() {
        return [moveUp, moveDown, moveBack, moveForward, zoomIn, zoomOut]
    }

    height: toolbarHeight * magazineHeight
    width: buttons.width
    visible: delegateObject !== null && delegateObject.backgroundImage !== "" && delegateObject.enablePan
             && !(blockItem && blockItem.sizeChanging)

    Row {
        id: buttons

        height: parent.height
        spacing: height / 4

        Repeater {
            model: [
                {"icon": "viewer/playback/arrow_up.svg", "turn": 0, "zoom": false},
                {"icon": "viewer/playback/arrow_down.svg", "turn": 0, "zoom": false},
                {"icon": "viewer/playback/arrow_next.svg", "turn": 180, "zoom": false},
                {"icon": "viewer/playback/arrow_next.svg", "turn": 0, "zoom": false},
                {"icon": "viewer/playback/plus.svg", "turn": 0, "zoom": true},
                {"icon": "viewer/playback/minus.svg", "turn": 0, "zoom": true}
            ]

            TurningButton {
                width: buttons.height
                height: buttons.height
                visible: !modelData.zoom || dioramaControls.mEnableZoom
                imageSource: appPaths.urlForResource(modelData.icon)
                imageRotation: modelData.turn
                imageColor: dioramaControls.buttonColor
                onClicked: dioramaControls.buttonSignals()[index]()
            }
        }
    }
}

import QtQuick 2.12

// Equalizer bars of the audio view: while playing, every 1,000 ms each bar's height jumps (animated over
// animationInterval) to a random height between baseItemHeight and the item's height. Bars stand on the
// bottom, or are centred on the middle line with symmetric (and not dots); with dots only a square dot of
// the bar's width shows at each bar's top.
Item {
    id: eqItem

    property int columnCount: 5
    property int animationInterval: 250
    property real baseItemHeight: 1
    property bool playing: false
    property color barColor: "#ffffff"
    property real barSpacing: 2
    property bool symmetric: false
    property bool dots: false

    // A height between the base height and the item's height.
    function randomHeight() {
        return baseItemHeight + Math.random() * Math.max(0, height - baseItemHeight)
    }

    function shuffle() {
        for (var i = 0; i < bars.count; ++i)
            bars.itemAt(i).barHeight = randomHeight()
    }

    Timer {
        interval: 1000
        repeat: true
        triggeredOnStart: true
        running: eqItem.playing && eqItem.visible
        onTriggered: eqItem.shuffle()
    }

    Row {
        anchors.fill: parent
        spacing: eqItem.barSpacing

        Repeater {
            id: bars

            model: eqItem.columnCount

            Item {
                property real barHeight: eqItem.baseItemHeight

                width: eqItem.columnCount > 0 ? (eqItem.width - eqItem.barSpacing * (eqItem.columnCount - 1))
                                                / eqItem.columnCount : 0
                height: eqItem.height

                Rectangle {
                    id: bar

                    y: eqItem.symmetric && !eqItem.dots ? (parent.height - height) / 2
                                                        : parent.height - height
                    width: parent.width
                    height: parent.barHeight
                    color: eqItem.dots ? "transparent" : eqItem.barColor

                    Behavior on height { NumberAnimation { duration: eqItem.animationInterval } }

                    Rectangle {
                        visible: eqItem.dots
                        width: parent.width
                        height: width
                        color: eqItem.barColor
                    }
                }
            }
        }
    }
}

import QtQuick 2.12
import QtQuick.Particles 2.0

// A trail of soft dots under every pointer on the view (the touches and the mouse of the pointers model),
// in the project's colour or in a colour of its own per pointer; a single press also blinks a circle.
Item {
    id: particles

    readonly property var colors: ["ff0000", "00ff00", "0000ff", "ff6600", "ffff00", "0099ff", "ff00ff",
                                   "FF5C5C", "5C5CFF", "5CFF5C", "1F1FFF", "AD5CFF", "FFAD5C", "5CFFAD",
                                   "0000E0", "FF5CFF", "FFFF5C", "5CFFFF", "FFFF1F", "FF5CAD"]

    function randomBg(num) {
        return "#" + colors[Math.abs(num) % colors.length]
    }

    anchors.fill: parent

    ParticleSystem {
        id: particleSystem

        anchors.fill: parent
        running: Qt.platform.os !== "windows" || particles.visible
    }

    Repeater {
        model: pointersModel

        Item {
            id: pointer

            readonly property int pointerIndex: index
            readonly property bool shown: mVisible

            x: mX
            y: mY

            Loader {
                active: pointer.shown

                sourceComponent: Item {
                    ImageParticle {
                        system: particleSystem
                        groups: ["pointer" + pointer.pointerIndex]
                        source: appPaths.urlForResource("viewer/blur-circle.png")
                        color: magazineData.particlesRandomColor ? particles.randomBg(pointer.pointerIndex)
                                                                 : magazineData.particlesColor
                    }
                    Emitter {
                        system: particleSystem
                        group: "pointer" + pointer.pointerIndex
                        emitRate: 2500
                        lifeSpan: 100
                        lifeSpanVariation: 100
                        size: magazineData.particlesSize
                        endSize: 0
                    }
                }
            }
        }
    }

    Rectangle {
        id: pressBlink

        width: Math.max(8, magazineData.particlesSize * 3)
        height: width
        radius: width / 2
        color: "transparent"
        border.color: magazineData.particlesColor
        border.width: 2
        opacity: 0

        NumberAnimation on opacity {
            id: blinkAnimation

            running: false
            from: 1
            to: 0
            duration: 300
        }
    }

    Connections {
        target: pointersModel
        function onCountRealPointsChanged(newCount, mouseX, mouseY) {
            if (newCount !== 1)
                return
            pressBlink.x = mouseX - pressBlink.width / 2
            pressBlink.y = mouseY - pressBlink.height / 2
            blinkAnimation.restart()
        }
    }
}

import QtQuick 2.12
import QtPositioning 5.12
import "sensorStore.js" as SensorStore

// The device's position: each value that changes is stored in the project and raises eventSensor.
PositionSource {
    id: src

    readonly property real longitude: position.coordinate.longitude
    readonly property real latitude: position.coordinate.latitude
    readonly property real altitude: position.coordinate.altitude
    readonly property real speed: position.speed
    readonly property real verticalSpeed: position.verticalSpeed
    readonly property real direction: position.direction
    readonly property string timestamp: position.timestamp ? Qt.formatDateTime(position.timestamp, Qt.ISODate)
                                                           : ""

    function handleValue(name, value) {
        SensorStore.store(magazineData, [name], [value])
    }

    active: true
    updateInterval: 100
    onLongitudeChanged: handleValue("longitude", longitude)
    onLatitudeChanged: handleValue("latitude", latitude)
    onAltitudeChanged: handleValue("altitude", altitude)
    onSpeedChanged: handleValue("speed", speed)
    onVerticalSpeedChanged: handleValue("verticalSpeed", verticalSpeed)
    onDirectionChanged: handleValue("direction", direction)
    onTimestampChanged: handleValue("timestamp", timestamp)
}

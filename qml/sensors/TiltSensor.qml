import QtQuick 2.12
import QtSensors 5.3
import "sensorStore.js" as SensorStore

// The device's tilt: a new reading is stored in the project, raising eventSensor, when it differs.
TiltSensor {
    // The project values the readings go to, compared and stored in this order.
    readonly property var storedNames: ["tiltSensorXRotation", "tiltSensorYRotation"]

    function handleReading(r) {
        SensorStore.store(magazineData, storedNames, [r.xRotation, r.yRotation])
    }

    active: true
    dataRate: dataRateLoader
    skipDuplicates: skipDuplicatesLoader
    onReadingChanged: {
        if (reading)
            handleReading(reading)
    }
}

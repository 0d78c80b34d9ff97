import QtQuick 2.12
import QtSensors 5.3
import "sensorStore.js" as SensorStore

// The device's magnetometer: a new reading is stored in the project, raising eventSensor, when it differs.
Magnetometer {
    // The project values the readings go to, compared and stored in this order.
    readonly property var storedNames: ["magnetometerX", "magnetometerY", "magnetometerZ"]

    function handleReading(r) {
        SensorStore.store(magazineData, storedNames, [r.x, r.y, r.z])
    }

    active: true
    dataRate: dataRateLoader
    skipDuplicates: skipDuplicatesLoader
    onReadingChanged: {
        if (reading)
            handleReading(reading)
    }
}

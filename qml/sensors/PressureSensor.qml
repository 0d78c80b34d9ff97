import QtQuick 2.12
import QtSensors 5.3
import "sensorStore.js" as SensorStore

// The device's air pressure: a new reading is stored in the project, raising eventSensor, when it differs.
PressureSensor {
    // The project values the readings go to, compared and stored in this order.
    readonly property var storedNames: ["pressureSensorPressure", "pressureSensorTemperature"]

    function handleReading(r) {
        SensorStore.store(magazineData, storedNames, [r.pressure, r.temperature])
    }

    active: true
    dataRate: dataRateLoader
    skipDuplicates: skipDuplicatesLoader
    onReadingChanged: {
        if (reading)
            handleReading(reading)
    }
}

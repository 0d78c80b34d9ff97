import QtQuick 2.12

// The device's sensors the project reads: one loader per sensor, each loading its scene of sensors/
// only while the project enables that sensor. The orientation sensor also runs while the project rotates
// maximised items and allows some orientation.
Item {
    id: sensors

    property int dataRate: 1
    property bool skipDuplicates: true

    property bool accelerometrEnabled: magazineData.accelerometerEnabled
    property bool ambientLightSensorEnabled: magazineData.ambientLightSensorEnabled
    property bool ambientTemperatureSensorEnabled: magazineData.ambientTemperatureSensorEnabled
    property bool compassEnabled: magazineData.compassEnabled
    property bool gyroscopeEnabled: magazineData.gyroscopeEnabled
    property bool lightSensorEnabled: magazineData.lightSensorEnabled
    property bool magnetometrEnabled: magazineData.magnetometerEnabled
    property bool orientationSensorEnabled: magazineData.orientationSensorEnabled
                                            || (magazineData.rotateMaximized
                                                && magazineData.allowOrientation !== 0)
    property bool pressureSensorEnabled: magazineData.pressureSensorEnabled
    property bool proximitySensorEnabled: magazineData.proximitySensorEnabled
    property bool rotationSensorEnabled: magazineData.rotationSensorEnabled
    property bool tiltSensorEnabled: magazineData.tiltSensorEnabled
    property bool gpsSensorEnabled: magazineData.gpsSensorEnabled

    // Each sensor's scene and the flag that enables it.
    readonly property var sensorScenes: [
        {"scene": "Accelerometer", "flag": "accelerometrEnabled"},
        {"scene": "AmbientLightSensor", "flag": "ambientLightSensorEnabled"},
        {"scene": "AmbientTemperatureSensor", "flag": "ambientTemperatureSensorEnabled"},
        {"scene": "Compass", "flag": "compassEnabled"},
        {"scene": "Gyroscope", "flag": "gyroscopeEnabled"},
        {"scene": "LightSensor", "flag": "lightSensorEnabled"},
        {"scene": "Magnetometer", "flag": "magnetometrEnabled"},
        {"scene": "OrientationSensor", "flag": "orientationSensorEnabled"},
        {"scene": "PressureSensor", "flag": "pressureSensorEnabled"},
        {"scene": "ProximitySensor", "flag": "proximitySensorEnabled"},
        {"scene": "RotationSensor", "flag": "rotationSensorEnabled"},
        {"scene": "TiltSensor", "flag": "tiltSensorEnabled"},
        {"scene": "GpsSensor", "flag": "gpsSensorEnabled"}
    ]

    Repeater {
        model: sensors.sensorScenes

        Loader {
            property int dataRateLoader: sensors.dataRate
            property bool skipDuplicatesLoader: sensors.skipDuplicates

            objectName: modelData.scene
            active: sensors[modelData.flag]
            asynchronous: true
            source: "sensors/" + modelData.scene + ".qml"
        }
    }
}

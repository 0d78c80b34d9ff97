import QtQuick 2.12
import QtSensors 5.3

// The device's orientation. Only a reading that turns the screen between portrait and landscape acts:
// it is stored with the new landscape flag, then eventSensor and eventScreenOrientation are raised. Face
// up, face down and undefined readings keep the flag and so change nothing.
OrientationSensor {
    function landscapeFor(orientation, landscape) {
        if (orientation === OrientationReading.LeftUp || orientation === OrientationReading.RightUp)
            return true
        if (orientation === OrientationReading.TopUp || orientation === OrientationReading.TopDown)
            return false
        return landscape
    }

    function handleReading(r) {
        var orientation = r.orientation
        if (orientation === magazineData.orientationSensorOrientation)
            return
        var landscape = landscapeFor(orientation, magazineData.isScreenLandscape)
        if (landscape === magazineData.isScreenLandscape)
            return
        magazineData.setOrientationSensorOrientation(orientation)
        magazineData.setIsScreenLandscape(landscape)
        magazineData.setSensorOrientation(orientation)
        magazineData.scriptAdaptor.eventSensor()
        magazineData.scriptAdaptor.eventScreenOrientation()
    }

    active: true
    dataRate: dataRateLoader
    skipDuplicates: skipDuplicatesLoader
    onReadingChanged: {
        if (reading)
            handleReading(reading)
    }
}

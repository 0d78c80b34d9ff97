import QtQml 2.12

// An advertisement request's targeting. Nothing is requested on this system.
QtObject {
    property int gender: 0
    property date birthday
    property var keywords: []
    property var testDevices: []
    property bool childDirectedTreatment: false
}

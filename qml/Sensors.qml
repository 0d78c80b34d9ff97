import QtQuick 2.12

// Stand-in for the device sensors: none are read yet.
Item {
}

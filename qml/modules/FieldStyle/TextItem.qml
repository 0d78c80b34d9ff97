import QtQuick 2.12

// An empty text of the field style: the text item the field scenes and the map view place and fill.
Text {
}

import QtQuick 2.12

// Plain background of a media control bar.
Rectangle {
    color: "#88000000"
}

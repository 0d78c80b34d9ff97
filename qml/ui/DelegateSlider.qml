import QtQuick 2.12
import QtQuick.Controls 2.12

// The seek bar of the audio and video views: sliderValue(value) when the user moves it, and
// sliderPressed(pressed) when the handle is taken or let go.
Slider {
    id: seekBar

    signal sliderValue(real value)
    signal sliderPressed(bool pressed)

    from: 0
    live: true
    onMoved: sliderValue(value)
    onPressedChanged: sliderPressed(pressed)
}

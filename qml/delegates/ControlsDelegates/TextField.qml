import QtQuick 2.12
import QtQuick.Controls 2.12
import Enums 1.0

// A one-line text field: input hints and echo by the input hint, the input mask, the length limit; the
// typed text goes to the adaptor, focus, editing and acceptability are reported, and so are its touches,
// the release after a press and hold included.
TextField {
    id: field

    property string textAtStart: ""

    text: controlsView.shownText
    font: controlsView.mFont
    color: controlsView.mFontColor
    placeholderText: controlsView.mPlaceholder
    readOnly: controlsView.mReadOnly
    selectByMouse: controlsView.mSelectByMouse
    maximumLength: controlsView.mMaxTextLength
    inputMethodHints: controlsView.inputHints
    echoMode: controlsView.mInputMask === Enums.Password ? TextInput.Password : TextInput.Normal
    inputMask: controlsView.mInputValidator
    horizontalAlignment: controlsView.mHorizontalAlignment
    onTextEdited: controlsView.typed(text)
    onActiveFocusChanged: {
        if (activeFocus)
            textAtStart = text
        controlsView.focusChanged(activeFocus, text)
    }
    onEditingFinished: controlsView.editingFinished(textAtStart, text)
    onAcceptableInputChanged: controlsView.acceptableChanged(acceptableInput)
    onAccepted: {
        if (controlsView.adaptor)
            controlsView.adaptor.eventReturnPressed()
    }

    background: ControlBackground {
        on: field.activeFocus
    }

    onPressAndHold: holdRelease.held = true

    TouchReports { target: field }
    HoldRelease { id: holdRelease }
}

import QtQuick 2.12
import InputArea 1.0

// In the editor, a press on the page's empty area selects the page.
InputArea {
    onPressed: editor.selectQmlPage()
}

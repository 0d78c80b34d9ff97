import QtQuick 2.12
import QtQuick.Controls 2.12
import MobileHandler 1.0

// Shares a text and an image with other applications through the mobile handler and shows what came
// back: the finished share, the cancelled or completed view, and files other applications sent.
Item {
    id: shareExample

    property string status: ""
    property string receivedUrl: ""

    MobileHandler {
        id: handler
        onShareFinished: shareExample.status = "Share finished: " + requestCode
        onRequestCanceledOrViewDoneOrSendDone: shareExample.status = "Done: " + fileName
        onFileUrlReceived: shareExample.receivedUrl = url
    }

    Column {
        anchors.centerIn: parent
        spacing: 8

        Button {
            text: "Share"
            onClicked: handler.share("Kestrova Application", shareExample.receivedUrl)
        }

        Image {
            width: 200
            height: 200
            fillMode: Image.PreserveAspectFit
            source: shareExample.receivedUrl
        }

        Label {
            text: shareExample.status
        }
    }
}

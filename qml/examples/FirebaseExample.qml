import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Layouts 1.12
import QtFirebase 1.0

// Shows the cloud platform module: advertisements, push messaging, sign-in by e-mail, SMS or a social
// account, realtime-database requests and file storage, one tab each. The last result is shown below.
Item {
    id: firebaseExample

    property string log: ""

    function report(text) {
        log = text
    }

    AdMobRequest {
        id: adRequest
        keywords: ["kestrova"]
    }

    Messaging {
        id: messaging
        onMessageReceived: firebaseExample.report("Message received")
        onError: firebaseExample.report("Messaging error " + code + ": " + message)
    }

    Auth {
        id: auth
        onCompleted: firebaseExample.report("Sign-in " + (success ? "done" : "failed"))
        onError: firebaseExample.report("Sign-in error " + code + ": " + message)
    }

    DatabaseRequest {
        id: database
        onCompleted: firebaseExample.report("Database request " + (success ? "done" : "failed"))
        onError: firebaseExample.report("Database error " + code + ": " + message)
    }

    Storage {
        id: storage
        onCompleted: firebaseExample.report("Storage " + (success ? url : "failed"))
    }

    ColumnLayout {
        anchors.fill: parent

        TabBar {
            id: tabs
            Layout.fillWidth: true
            TabButton { text: "Ads" }
            TabButton { text: "Messaging" }
            TabButton { text: "Auth" }
            TabButton { text: "Database" }
            TabButton { text: "Storage" }
        }

        StackLayout {
            currentIndex: tabs.currentIndex
            Layout.fillWidth: true
            Layout.fillHeight: true

            Column {
                spacing: 8
                AdMobBanner {
                    id: banner
                    width: 320
                    height: 50
                    request: adRequest
                }
                Button {
                    text: "Load Banner"
                    onClicked: banner.load()
                }
            }

            Column {
                spacing: 8
                Label { text: "Token: " + messaging.token }
            }

            Column {
                spacing: 8
                TextField { id: email; placeholderText: "Email" }
                TextField { id: password; placeholderText: "Password"; echoMode: TextInput.Password }
                Button {
                    text: "Sign In with Email"
                    onClicked: auth.signIn(email.text, password.text)
                }
                TextField { id: phone; placeholderText: "Phone" }
                Button {
                    text: "Sign In with SMS"
                    onClicked: auth.signInWithPhone(phone.text)
                }
                Button {
                    text: "Sign In with Social Account"
                    onClicked: auth.signInWithToken("social", "")
                }
                Button {
                    text: "Sign Out"
                    onClicked: auth.signOut()
                }
            }

            Column {
                spacing: 8
                Button {
                    text: "Set"
                    onClicked: database.set("examples/value", { "text": "Kestrova" })
                }
                Button {
                    text: "Update"
                    onClicked: database.update("examples/value", { "text": "Updated" })
                }
                Button {
                    text: "Get"
                    onClicked: database.get("examples/value")
                }
                Button {
                    text: "Push"
                    onClicked: database.push("examples/list", { "text": "Item" })
                }
                Button {
                    text: "Query"
                    onClicked: database.query("examples/list", { "orderByChild": "text", "limitToFirst": 10 })
                }
            }

            Column {
                spacing: 8
                Button {
                    text: "Upload"
                    onClicked: storage.upload("", "examples/file")
                }
                Button {
                    text: "Download"
                    onClicked: storage.download("examples/file", "")
                }
            }
        }

        Label {
            Layout.fillWidth: true
            text: firebaseExample.log
            wrapMode: Text.Wrap
        }
    }
}

import QtQuick 2.12
import QtGraphicalEffects 1.12
import "javascripts/tableLayout.js" as TableLayout

// The Chat layout of the table view: one message per row, row 0 at the bottom. The block's field list
// names the text, date, sender name, sender id, photo, media and thumbnail fields. The user's own
// messages (sender id tableMessageUserId) stand at the right in their own colours; the others' at the left
// with the sender's photo. A click on a message stores the clicked-message rows and selects the row; a
// click on a photo stores the sender and raises eventChatAvatarClicked. A change of the message style
// unloads the list for 50 ms, so that it comes back laid out anew. Reads tableView.
Item {
    id: chatView

    readonly property var tableDelegate: tableView.tableDelegate
    readonly property var fields: TableLayout.chatFields(tableView.fieldList)
    readonly property real lineHeight: Math.round(nameSample.implicitHeight)
    readonly property real padding: lineHeight * row("tableMessagePadding", 0.5)
    readonly property real bubbleHeight: Math.round(lineHeight + 2 * padding)
    readonly property real messageSpacing: Math.round(lineHeight) * row("tableMessageSpacing", 0.25)
    readonly property real bubbleRadius: Math.round(Math.round(bubbleHeight / 2)
                                                    * row("tableMessageRadius", 0.5))
    readonly property real photoScale: row("tableMessagePhotoScale", 0.75)
    readonly property real photoSize: photoScale > 0 ? bubbleHeight * photoScale : 0
    readonly property real photoRadius: Math.max(0, photoSize / 2 * row("tableMessagePhotoRadius", 1))
    readonly property string userId: row("tableMessageUserId", "me")
    readonly property int nameAlign: row("tableMessageNameAlign", 1)
    readonly property int dateAlign: row("tableMessageDateAlign", 2)
    readonly property string dateFormat: row("tableMessageDateFormat", "hh:mm")
    readonly property real shadow: row("tableMessageShadow", 0)
    readonly property real shadowOffset: TableLayout.shadowOffset(shadow, bubbleHeight)
    // 1 to 4: a curved or straight tail at the top or the bottom; 5 and 6: that corner squared.
    readonly property int bubbleStyle: row("tableMessageBubble", 0)
    readonly property bool cornerAtTop: bubbleStyle === 1 || bubbleStyle === 3 || bubbleStyle === 5
    readonly property real tailSize: Math.round(bubbleHeight / 2)
    readonly property bool hasTail: bubbleStyle >= 1 && bubbleStyle <= 4
    // The room a tail takes beside its bubble.
    readonly property real tailRoom: hasTail ? tailSize / 2 : 0
    // The message style rows; a change of any of them reloads the list.
    readonly property var styleRows: ["tableMessageUserId", "tableMessageDateAlign", "tableMessageNameAlign",
        "tableMessageBubble", "tableMessageSpacing", "tableMessageRadius", "tableMessagePadding",
        "tableMessageShadow", "tableMessagePhotoRadius", "tableMessagePhotoScale", "tableMessageColor",
        "tableMessageColorMe", "tableMessageFontColor", "tableMessageFontColorMe",
        "tableMessageNameFontColor", "tableMessageNameFontScale", "tableMessageDateFontColor",
        "tableMessageDateFontScale", "tableMessageDateFormat"]
    readonly property string styleKey: styleRows.map(function (name) {
        return String(row(name, ""))
    }).join("|")
    readonly property alias list: listLoader.item

    function row(name, fallback) {
        return tableDelegate ? tableDelegate[name] : fallback
    }

    function scaledPointSize(scaleRow) {
        return Math.max(1, nameSample.font.pointSize * row(scaleRow, 0.5))
    }

    function colour(name, fallback) {
        return controller.systemColor(row(name, fallback))
    }

    function fieldText(index, field) {
        if (!tableView.qmlModel || field === "" || index < 0 || index >= tableView.qmlRowCountProxy)
            return ""
        var value = tableView.qmlModel.get(index, field)
        return value === undefined || value === null ? "" : String(value)
    }

    function clickMessage(index) {
        if (tableDelegate) {
            tableDelegate.setCurrentTableMessageText(fieldText(index, fields.text))
            tableDelegate.setCurrentTableMessageDate(fieldText(index, fields.date))
            tableDelegate.setCurrentTableMessageUserName(fieldText(index, fields.name))
            tableDelegate.setCurrentTableMessageUserId(fieldText(index, fields.id))
            tableDelegate.setCurrentTableMessageUserPhoto(fieldText(index, fields.photo))
            tableDelegate.setCurrentTableMessageMediaUrl(fieldText(index, fields.media))
            tableDelegate.setCurrentTableMessageMediaThumbUrl(fieldText(index, fields.thumb))
        }
        tableView.clickDelegate(index)
    }

    function clickAvatar(index) {
        if (tableDelegate) {
            tableDelegate.setCurrentTableMessageUserName(fieldText(index, fields.name))
            tableDelegate.setCurrentTableMessageUserId(fieldText(index, fields.id))
        }
        if (tableView.adaptor)
            tableView.adaptor.eventChatAvatarClicked()
    }

    onStyleKeyChanged: styleTimer.restart()

    Timer {
        id: styleTimer
        interval: 50
    }

    Connections {
        target: tableView
        function onEventRepaint() {
            if (chatView.list)
                chatView.list.forceLayout()
        }
    }

    Text {
        id: nameSample
        visible: false
        text: "Hello123!"
        font.family: tableView.bodyFont ? tableView.bodyFont.family : ""
        font.pointSize: Math.max(1, (tableView.bodyFont ? tableView.bodyFont.size : 12)
                                    * tableView.pixelRatio)
    }

    Loader {
        id: listLoader
        anchors.fill: parent
        active: !styleTimer.running
        sourceComponent: messageList
    }

    Component {
        id: messageList

        ListView {
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            verticalLayoutDirection: ListView.BottomToTop
            model: tableView.qmlRowCountProxy
            delegate: messageDelegate
        }
    }

    Component {
        id: messageDelegate

        Item {
            id: message

            readonly property int rowIndex: index
            readonly property string senderId: chatView.fieldText(rowIndex, chatView.fields.id)
            readonly property bool own: senderId === chatView.userId
            readonly property bool hasOlder: rowIndex + 1 < tableView.qmlRowCountProxy
            readonly property string olderSenderId: chatView.fieldText(rowIndex + 1, chatView.fields.id)
            readonly property bool newSender: !hasOlder || olderSenderId !== senderId
            readonly property bool showsName: TableLayout.showsName(chatView.nameAlign, own, senderId,
                                                                    olderSenderId, hasOlder)
            readonly property string nameText: own ? "" : chatView.fieldText(rowIndex, chatView.fields.name)
            readonly property string dateValue: chatView.fieldText(rowIndex, chatView.fields.date)
            readonly property string dateText: TableLayout.dateText(chatView.fields.date, dateValue,
                                                                    chatView.dateFormat)
            readonly property string thumb: chatView.fieldText(rowIndex, chatView.fields.thumb)
            readonly property string bodyText: chatView.fieldText(rowIndex, chatView.fields.text)
            readonly property string photo: chatView.fieldText(rowIndex, chatView.fields.photo)
            readonly property color bubbleColor: TableLayout.withoutAlpha(
                chatView.row(own ? "tableMessageColorMe" : "tableMessageColor", "link"))
            readonly property color textColor: chatView.colour(own ? "tableMessageFontColorMe"
                                                                   : "tableMessageFontColor", "label")
            readonly property real maxWidth: chatView.width - chatView.photoSize - chatView.messageSpacing
                                             - chatView.tailRoom
            readonly property real thumbSide: maxWidth * 0.75

            objectName: "chatMessage"
            width: chatView.width
            height: column.height + chatView.messageSpacing + (newSender ? chatView.messageSpacing : 0)

            Column {
                id: column
                anchors.right: message.own ? parent.right : undefined
                anchors.rightMargin: chatView.tailRoom
                anchors.left: message.own ? undefined : parent.left
                anchors.leftMargin: message.own ? 0 : chatView.photoSize + chatView.tailRoom
                                                      + (chatView.photoSize > 0 ? chatView.messageSpacing : 0)
                spacing: 2

                Text {
                    objectName: "chatName"
                    visible: message.showsName && chatView.nameAlign === 1 && message.nameText !== ""
                    text: message.nameText
                    color: chatView.colour("tableMessageNameFontColor", "secondaryLabel")
                    font.pointSize: chatView.scaledPointSize("tableMessageNameFontScale")
                }

                Item {
                    id: bubble
                    objectName: "chatBubble"
                    anchors.right: message.own ? parent.right : undefined
                    width: message.thumb !== "" ? message.thumbSide
                                                 : Math.min(bubbleText.implicitWidth + 2 * chatView.padding,
                                                            message.maxWidth)
                    height: (message.thumb !== "" ? message.thumbSide * 0.75 : 0)
                            + Math.max(chatView.bubbleHeight,
                                       bubbleText.implicitHeight + 2 * chatView.padding)

                    // The shadow of the whole shape, the tail included, beneath it.
                    DropShadow {
                        anchors.fill: shape
                        visible: chatView.shadow > 0
                        source: visible ? shape : null
                        horizontalOffset: chatView.shadowOffset
                        verticalOffset: chatView.shadowOffset
                        radius: chatView.shadowOffset
                        samples: radius < 16 ? 2 * Math.ceil(radius) + 1 : 33
                        color: "#44000000"
                        opacity: 1 - chatView.shadow
                    }

                    // The bubble with its tail, or its squared corner, on the sender's side; the shape
                    // reaches a tail's width beyond the bubble on both sides so that the tail lies inside it.
                    Item {
                        id: shape
                        x: -chatView.tailSize
                        width: bubble.width + 2 * chatView.tailSize
                        height: bubble.height

                        Rectangle {
                            id: body
                            x: chatView.tailSize
                            width: bubble.width
                            height: bubble.height
                            radius: chatView.bubbleRadius
                            color: message.bubbleColor
                        }

                        Image {
                            objectName: "chatTail"
                            visible: chatView.hasTail && message.bodyText !== ""
                            width: chatView.tailSize
                            height: chatView.tailSize
                            x: message.own ? body.x + body.width - width / 2 : body.x - width / 2
                            y: chatView.cornerAtTop ? 0 : body.height - height
                            mirror: message.own
                            sourceSize: Qt.size(width, height)
                            source: visible ? TableLayout.tailImage(String(message.bubbleColor),
                                                                    chatView.bubbleStyle <= 2) : ""
                            transform: Scale {
                                origin.y: chatView.tailSize / 2
                                yScale: chatView.cornerAtTop ? -1 : 1
                            }
                        }

                        Rectangle {
                            visible: chatView.bubbleStyle >= 5
                            width: chatView.bubbleRadius
                            height: chatView.bubbleRadius
                            x: message.own ? body.x + body.width - width : body.x
                            y: chatView.cornerAtTop ? 0 : body.height - height
                            color: message.bubbleColor
                        }
                    }

                    Image {
                        id: thumbImage
                        visible: message.thumb !== ""
                        width: parent.width
                        height: visible ? message.thumbSide * 0.75 : 0
                        fillMode: Image.PreserveAspectCrop
                        clip: true
                        asynchronous: true
                        source: visible ? appPaths.urlForData(message.thumb) : ""
                    }

                    Text {
                        id: bubbleText
                        objectName: "chatText"
                        x: chatView.padding
                        y: thumbImage.height + chatView.padding
                        width: Math.min(implicitWidth, message.maxWidth - 2 * chatView.padding)
                        wrapMode: Text.Wrap
                        textFormat: chatView.dateAlign === 1 && message.dateText !== "" ? Text.StyledText
                                                                                         : Text.PlainText
                        text: chatView.dateAlign === 1 && message.dateText !== ""
                              ? message.bodyText + "<font size=\"1\" color=\""
                                + TableLayout.withoutAlpha(String(message.textColor)) + "\">"
                                + "&nbsp;&nbsp;&nbsp;&nbsp;" + message.dateText + "</font>"
                              : message.bodyText
                        color: message.textColor
                        font.family: nameSample.font.family
                        font.pointSize: nameSample.font.pointSize
                    }

                    MouseArea {
                        anchors.fill: parent
                        onClicked: chatView.clickMessage(message.rowIndex)
                    }
                }

                Text {
                    objectName: "chatDate"
                    anchors.right: message.own ? parent.right : undefined
                    visible: chatView.dateAlign === 2 && message.dateText !== ""
                    text: message.dateText
                    color: chatView.colour("tableMessageDateFontColor", "secondaryLabel")
                    font.pointSize: chatView.scaledPointSize("tableMessageDateFontScale")
                }

                Text {
                    objectName: "chatNameBelow"
                    visible: chatView.nameAlign === 2 && message.nameText !== ""
                    text: message.nameText
                    color: chatView.colour("tableMessageNameFontColor", "secondaryLabel")
                    font.pointSize: chatView.scaledPointSize("tableMessageNameFontScale")
                }
            }

            // The sender's photo, cropped to a square with corners rounded by tableMessagePhotoRadius.
            SmartImage {
                objectName: "chatPhoto"
                visible: !message.own && chatView.photoSize > 0
                anchors.bottom: column.bottom
                width: chatView.photoSize
                height: chatView.photoSize
                radius: chatView.photoRadius
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                source: visible && message.photo !== "" ? appPaths.urlForData(message.photo) : ""

                MouseArea {
                    anchors.fill: parent
                    onClicked: chatView.clickAvatar(message.rowIndex)
                }
            }
        }
    }
}

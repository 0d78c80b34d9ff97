import QtQuick 2.12
import QtGraphicalEffects 1.12
import "javascripts/tableLayout.js" as TableLayout

// The Chat layout of the table view: one message per row, row 0 at the bottom. The block's field list
// names the text, date, sender name, sender id, photo, media and thumbnail fields. The user's own
// messages (sender id tableMessageUserId) stand at the right in their own colours; the others' at the left
// with the sender's photo. A click on a message stores the clicked-message rows and selects the row; a
// click on a photo stores the sender and raises eventChatAvatarClicked. Reads tableView.
ListView {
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

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    verticalLayoutDirection: ListView.BottomToTop
    model: tableView.qmlRowCountProxy

    Connections {
        target: tableView
        function onEventRepaint() { chatView.forceLayout() }
    }

    Text {
        id: nameSample
        visible: false
        text: "Hello123!"
        font.family: tableView.bodyFont ? tableView.bodyFont.family : ""
        font.pointSize: Math.max(1, (tableView.bodyFont ? tableView.bodyFont.size : 12)
                                    * tableView.pixelRatio)
    }

    delegate: Item {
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
        readonly property color bubbleColor: TableLayout.withoutAlpha(
            chatView.row(own ? "tableMessageColorMe" : "tableMessageColor", "link"))
        readonly property color textColor: chatView.colour(own ? "tableMessageFontColorMe"
                                                               : "tableMessageFontColor", "label")
        readonly property real maxWidth: chatView.width - chatView.photoSize - chatView.messageSpacing
        readonly property real thumbSide: maxWidth * 0.75

        objectName: "chatMessage"
        width: chatView.width
        height: column.height + chatView.messageSpacing + (newSender ? chatView.messageSpacing : 0)

        Column {
            id: column
            anchors.right: message.own ? parent.right : undefined
            anchors.left: message.own ? undefined : parent.left
            anchors.leftMargin: message.own ? 0 : chatView.photoSize + (chatView.photoSize > 0
                                                                        ? chatView.messageSpacing : 0)
            spacing: 2

            Text {
                objectName: "chatName"
                visible: message.showsName && chatView.nameAlign === 1 && message.nameText !== ""
                text: message.nameText
                color: chatView.colour("tableMessageNameFontColor", "secondaryLabel")
                font.pointSize: chatView.scaledPointSize("tableMessageNameFontScale")
            }

            Rectangle {
                id: bubble
                objectName: "chatBubble"
                anchors.right: message.own ? parent.right : undefined
                width: message.thumb !== "" ? message.thumbSide
                                             : Math.min(bubbleText.implicitWidth + 2 * chatView.padding,
                                                        message.maxWidth)
                height: (message.thumb !== "" ? message.thumbSide * 0.75 : 0)
                        + Math.max(chatView.bubbleHeight, bubbleText.implicitHeight + 2 * chatView.padding)
                radius: chatView.bubbleRadius
                color: message.bubbleColor
                layer.enabled: chatView.shadow > 0
                layer.effect: DropShadow {
                    horizontalOffset: chatView.shadowOffset
                    verticalOffset: chatView.shadowOffset
                    radius: chatView.shadowOffset
                    samples: radius < 16 ? 2 * Math.ceil(radius) + 1 : 33
                    color: "#44000000"
                    opacity: 1 - chatView.shadow
                }

                // The tail, or the squared corner, on the sender's side.
                Image {
                    objectName: "chatTail"
                    visible: chatView.bubbleStyle >= 1 && chatView.bubbleStyle <= 4 && message.bodyText !== ""
                    width: chatView.tailSize
                    height: chatView.tailSize
                    x: message.own ? parent.width - width / 2 : -width / 2
                    y: chatView.cornerAtTop ? 0 : parent.height - height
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
                    x: message.own ? parent.width - width : 0
                    y: chatView.cornerAtTop ? 0 : parent.height - height
                    color: message.bubbleColor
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

        Image {
            objectName: "chatPhoto"
            visible: !message.own && chatView.photoSize > 0
            anchors.bottom: column.bottom
            width: chatView.photoSize
            height: chatView.photoSize
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            source: visible && chatView.fields.photo !== ""
                    && chatView.fieldText(message.rowIndex, chatView.fields.photo) !== ""
                    ? appPaths.urlForData(chatView.fieldText(message.rowIndex, chatView.fields.photo)) : ""

            MouseArea {
                anchors.fill: parent
                onClicked: chatView.clickAvatar(message.rowIndex)
            }
        }
    }
}

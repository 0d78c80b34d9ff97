import QtQuick 2.12
import CContentController 1.0
import "defaults"

// The view of a text block: the text (or the block's table value) in a clipped, vertically scrolling area
// inset by the margins, in one column or several, in the block's body font. It reports the scroll position
// and activated links to the delegate and raises the adaptor's link and scroll events; it scrolls on the
// adaptor's scroll actions, and with automatic height it gives the block the text's height.
Item {
    id: articleView

    readonly property var articleDelegate: blockData && blockData.processor
                                           ? blockData.processor.articleDelegate : null
    // The delegate's values, or its table's defaults (written by the build) while the view has none.
    readonly property QtObject kindValues: articleDelegate ? articleDelegate : kindDefaults
    ArticleDefaults { id: kindDefaults }
    readonly property var adaptor: articleDelegate ? articleDelegate.scriptAdaptor : null
    readonly property Item magazineItem: block.magazineItem
    readonly property real projectWidth: magazineItem ? magazineItem.width : block.width
    readonly property real projectHeight: magazineItem ? magazineItem.height : block.height
    readonly property real pixelRatio: block.pixelRatio
    readonly property var bodyFont: block.pageItemStyle ? block.pageItemStyle.font : null
    readonly property string shownText: block.tableConnect ? block.tableValue
                                                           : kindValues.text
    readonly property int mColumns: kindValues.columns
    readonly property real columnGap: mColumns > 1 && articleDelegate
                                      ? articleDelegate.columnMargin * projectWidth : 0
    readonly property real mMargins: articleDelegate ? articleDelegate.margins * projectWidth : 0
    readonly property bool mAutoHeight: kindValues.autoHeight
    readonly property int mMaxLines: kindValues.maxLines
    readonly property int mLineHeightMode: bodyFont ? bodyFont.lineHeightMode : Text.ProportionalHeight
    readonly property int mVerticalAlignment: bodyFont ? bodyFont.verticalAlignment : Text.AlignTop
    readonly property alias textItem: textElement
    readonly property alias flickable: flick
    // The largest x a laid-out line got (a line moved into a later column lies right of the first).
    property real rightmostLineX: 0

    // The place of a laid-out line of height lineHeight at y in a view of the width and height with the
    // columns and the gap: the lines that would end below the view move into the next columns.
    function placeLine(y, lineHeight, viewWidth, viewHeight, columns, gap) {
        var x = 0
        for (var i = 1; i < columns; ++i) {
            if (y + lineHeight * 1.5 >= viewHeight) {
                y -= viewHeight - lineHeight * 1.5
                x = i * viewWidth / columns + gap
            }
        }
        return { "x": x, "y": y, "width": viewWidth / columns - gap }
    }

    function updateAutoHeight() {
        if (!textElement)
            return
        if (mAutoHeight && block.pageItemData && projectHeight > 0)
            block.pageItemData.setHeight(textElement.contentHeight / projectHeight)
        var ownHeight = mAutoHeight || flick.height > textElement.contentHeight
        flick.contentHeight = ownHeight ? flick.height : textElement.contentHeight
        flick.contentWidth = flick.width
    }

    // The columns are placed while lines are laid out: a change of them lays the text out again.
    function relayout() {
        rightmostLineX = 0
        textElement.forceLayout()
    }

    onMAutoHeightChanged: updateAutoHeight()
    onWidthChanged: updateAutoHeight()
    onHeightChanged: updateAutoHeight()
    onMColumnsChanged: relayout()
    onColumnGapChanged: relayout()

    Item {
        id: textArea

        x: articleView.mMargins
        y: articleView.mMargins
        clip: true
        // While the block is resized the text keeps its layout; the size follows again at the end.
        Binding on width {
            when: !block.sizeChanging
            value: articleView.width - 2 * articleView.mMargins
        }
        Binding on height {
            when: !block.sizeChanging
            value: articleView.height - 2 * articleView.mMargins
        }

        Behavior on x {
            NumberAnimation { duration: block.resizeDuration; easing.type: block.resizeAnimation }
        }
        Behavior on y {
            NumberAnimation { duration: block.resizeDuration; easing.type: block.resizeAnimation }
        }

        Flickable {
            id: flick

            anchors.fill: parent
            flickableDirection: Flickable.VerticalFlick
            interactive: textElement.contentHeight > height && articleView.shownText !== ""
            Behavior on topMargin { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }

            onContentYChanged: {
                if (articleView.articleDelegate)
                    articleView.articleDelegate.setScrollY(visibleArea.yPosition)
            }
            onContentXChanged: {
                if (articleView.articleDelegate)
                    articleView.articleDelegate.setScrollX(visibleArea.xPosition)
            }
            onMovementStarted: {
                if (articleView.adaptor)
                    articleView.adaptor.eventScroll()
            }
            onMovementEnded: {
                if (articleView.adaptor)
                    articleView.adaptor.eventScrollStop()
            }

            Text {
                id: textElement

                readonly property var bodyFont: articleView.bodyFont
                width: flick.width
                height: flick.height
                text: articleView.shownText
                textFormat: Text.AutoText
                color: bodyFont ? controller.systemColor(bodyFont.color) : "black"
                font.family: bodyFont ? bodyFont.family : ""
                font.weight: bodyFont ? bodyFont.weight : Font.Normal
                font.letterSpacing: bodyFont ? bodyFont.letterspacing : 0
                font.capitalization: bodyFont ? bodyFont.capitalization : Font.MixedCase
                font.underline: bodyFont ? bodyFont.underline : false
                font.italic: bodyFont ? bodyFont.italic : false
                font.pointSize: Math.max(1, (bodyFont ? bodyFont.size : 12) * articleView.pixelRatio)
                horizontalAlignment: bodyFont ? bodyFont.horizontalAlignment : Text.AlignLeft
                wrapMode: bodyFont ? bodyFont.wrapMode : Text.WordWrap
                lineHeightMode: articleView.mLineHeightMode
                lineHeight: articleView.mLineHeightMode === Text.ProportionalHeight
                            ? 1 : (bodyFont ? bodyFont.lineHeight : 0) * articleView.pixelRatio
                verticalAlignment: contentHeight > flick.height ? Text.AlignTop
                                                                : articleView.mVerticalAlignment
                maximumLineCount: articleView.mMaxLines >= 1 ? articleView.mMaxLines : 2147483647

                onTextChanged: articleView.rightmostLineX = 0
                onLineLaidOut: {
                    if (articleView.mColumns < 2)
                        return
                    var place = articleView.placeLine(line.y, line.height, width, height,
                                                      articleView.mColumns, articleView.columnGap)
                    line.width = place.width
                    line.x = place.x
                    line.y = place.y
                    if (place.x > articleView.rightmostLineX)
                        articleView.rightmostLineX = place.x
                }
                onLinkActivated: {
                    if (articleView.articleDelegate)
                        articleView.articleDelegate.setLink(link)
                    if (articleView.adaptor)
                        articleView.adaptor.eventLinkClicked()
                }
                onContentHeightChanged: articleView.updateAutoHeight()
                onContentWidthChanged: articleView.updateAutoHeight()
                Component.onCompleted: articleView.updateAutoHeight()
            }
        }

        Rectangle {
            id: scrollBar

            readonly property real fraction: textElement.contentHeight > 0
                                             ? Math.min(1, flick.height / textElement.contentHeight) : 1
            anchors.right: parent.right
            width: 2
            height: flick.height * fraction
            y: flick.contentY * fraction
            color: "#888"
            opacity: flick.moving ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.Linear } }
        }
    }

    Connections {
        target: articleView.adaptor
        ignoreUnknownSignals: true
        function onActionScrollTop() { flick.contentY = 0 }
        function onActionScrollBottom() { flick.contentY = Math.max(0, flick.contentHeight - flick.height) }
    }
}

import QtQuick 2.12
import CContentController 1.0
import Enums 1.0
import "../ui"
import "defaults"

// The view of a calendar block: a list of months that snaps to one month (from the start to the end date,
// or the months around today), with a month bar, the day-of-week row and week numbers. A click on a day
// selects it through the adaptor; days of the selection and days with an event are coloured by the
// delegate's day-colour rule. It shows the date, month or year the adaptor's show actions ask for.
Item {
    id: calendarView

    readonly property var calendarDelegate: blockData && blockData.processor
                                            ? blockData.processor.calendarDelegate : null
    // The delegate's values, or its table's defaults (written by the build) while the view has none.
    readonly property QtObject kindValues: calendarDelegate ? calendarDelegate : kindDefaults
    CalendarDefaults { id: kindDefaults }
    readonly property var adaptor: calendarDelegate ? calendarDelegate.scriptAdaptor : null
    readonly property var bodyFont: block.pageItemStyle ? block.pageItemStyle.font : null
    readonly property real pixelRatio: block.pixelRatio
    readonly property real fontPixelSize: Math.max(6, (bodyFont ? bodyFont.size : 12) * pixelRatio * 4 / 3)
    readonly property color fontColor: controller.systemColor(bodyFont ? bodyFont.color : "label")

    readonly property bool mFixed: kindValues.calendarFixedInterval
    readonly property int mMonthBefore: kindValues.monthBefore
    readonly property int mMonthAfter: kindValues.monthAfter
    // Without a delegate the interval is open (the table's defaults are far dates).
    readonly property string mStartedDate: calendarDelegate ? calendarDelegate.startedDate : ""
    readonly property string mEndedDate: calendarDelegate ? calendarDelegate.endedDate : ""
    readonly property bool mAllowInterval: kindValues.allowInterval
    readonly property bool mGridVisible: kindValues.gridVisible
    readonly property bool mShowSelectMonth: kindValues.showSelectMonth
    readonly property bool mWeekNumbers: kindValues.weekNumbersVisible
    readonly property bool mDayOfWeek: kindValues.dayOfWeek
    readonly property bool mRoundRect: kindValues.roundRect
    readonly property bool mDateSelected: kindValues.isDateSelected
    readonly property string mSelectedDate: kindValues.selectedDate
    readonly property string mSelectionStart: calendarDelegate
                                              ? calendarDelegate.selectedDateStart.substring(0, 10) : ""
    readonly property string mSelectionEnd: calendarDelegate
                                            ? calendarDelegate.selectedDateEnd.substring(0, 10) : ""
    readonly property var mEventDays: calendarDelegate ? calendarDelegate.activeDateList.split("\n") : []
    readonly property int mEventFill: kindValues.calendarEventFill
    readonly property color mGridColor: colorOf(kindValues.gridColor)
    readonly property color mSelectedFontColor: colorOf(kindValues.selectedFontColor)
    readonly property color mEventColor: colorOf(kindValues.eventColor)
    readonly property color mEventFontColor: colorOf(kindValues.eventFontColor)

    // The first and last shown month as dates on their first day.
    readonly property date firstMonth: monthStart(mFixed ? parseDay(mStartedDate)
                                                         : addMonths(today(), -mMonthBefore))
    readonly property date lastMonth: monthStart(mFixed ? parseDay(mEndedDate)
                                                        : addMonths(today(), mMonthAfter))
    readonly property int monthCount: Math.max(0, monthIndex(lastMonth) + 1)
    readonly property alias monthList: months
    // False from a change of either end until the month list is built again, later in the event loop.
    property bool monthsBuilt: false
    // True once the rebuilt list stands on its month: only then do the months in sight make their days,
    // so the month the list starts on is not built just before the jump away from it.
    property bool monthsPlaced: false
    // A month asked for while the list was not built (monthPending), applied once it is.
    property date pendingMonth
    property bool monthPending: false
    readonly property date shownMonth: monthAt(Math.max(0, months.currentIndex))

    // The rows the day-colour rule reads: a change of one colours the days again.
    readonly property var dayColourRows: calendarDelegate ? [calendarDelegate.selectedColor,
                                                             calendarDelegate.eventColor,
                                                             calendarDelegate.inactiveColor,
                                                             calendarDelegate.color, mEventFill] : []

    // The fills of the day-colour rule for each kind of day, made once for all days of the calendar and
    // again when one of the rows it reads changes. A day's fill is dayFills[dayKind(...)].
    readonly property var dayFills: fillsOf(dayColourRows)

    function today() { return new Date() }
    function dayKind(selected, eventDay, otherMonth) {
        return (selected ? 4 : 0) + (eventDay ? 2 : 0) + (otherMonth ? 1 : 0)
    }
    function fillsOf(rows) {
        var fills = []
        for (var kind = 0; kind < 8; ++kind) {
            fills.push(calendarDelegate && rows.length > 0
                       ? colorOf(calendarDelegate.dayFillColor(kind >= 4, (kind & 2) !== 0, (kind & 1) !== 0))
                       : "transparent")
        }
        return fills
    }
    function colorOf(name) { return controller.systemColor(name) }
    function padded(number, digits) {
        var text = String(number)
        while (text.length < digits)
            text = "0" + text
        return text
    }
    // A day as "yyyy-MM-dd", the form of the delegate's dates.
    function dayText(day) {
        return padded(day.getFullYear(), 4) + "-" + padded(day.getMonth() + 1, 2) + "-" + padded(day.getDate(), 2)
    }

    function parseDay(text) {
        var parts = String(text).substring(0, 10).split("-")
        var day = new Date(Number(parts[0]), Number(parts[1]) - 1, Number(parts[2]))
        return isNaN(day.getTime()) ? today() : day
    }

    function addMonths(day, count) {
        var moved = new Date(day.getTime())
        moved.setMonth(moved.getMonth() + count)
        return moved
    }

    function monthStart(day) { return new Date(day.getFullYear(), day.getMonth(), 1) }
    function monthIndex(day) {
        return (day.getFullYear() - firstMonth.getFullYear()) * 12 + day.getMonth() - firstMonth.getMonth()
    }
    function monthAt(index) { return new Date(firstMonth.getFullYear(), firstMonth.getMonth() + index, 1) }

    // The ISO week number of a day.
    function weekNumber(day) {
        var thursday = new Date(day.getFullYear(), day.getMonth(), day.getDate() + 3 - (day.getDay() + 6) % 7)
        var firstThursday = new Date(thursday.getFullYear(), 0, 4)
        var days = (thursday - firstThursday) / 86400000
        return 1 + Math.round((days - 3 + (firstThursday.getDay() + 6) % 7) / 7)
    }

    function isEventDay(text) { return mEventDays.indexOf(text) >= 0 }

    function isSelected(text) {
        if (!mDateSelected)
            return false
        if (!mAllowInterval)
            return text === mSelectedDate
        return text >= mSelectionStart && text <= mSelectionEnd
    }

    // Moves to the month of the day; a month outside the list is ignored. A request made while the list is
    // being built is kept and applied once it is.
    function showMonthOf(day) {
        if (!monthsBuilt) {
            pendingMonth = day
            monthPending = true
            return
        }
        var index = monthIndex(day)
        if (index >= 0 && index < monthCount)
            months.currentIndex = index
    }

    // Puts the list on the month at once, without the move's animation.
    function jumpTo(index) {
        months.positionViewAtIndex(index, ListView.Beginning)
        months.currentIndex = index
    }

    function rebuildMonths() {
        monthsPlaced = false
        monthsBuilt = false
        Qt.callLater(buildMonths)
    }

    // Builds the month list and shows today's month (the first one when today lies outside), or the month
    // asked for meanwhile.
    function buildMonths() {
        monthsBuilt = true
        var now = today()
        var inRange = now >= firstMonth && now < addMonths(lastMonth, 1)
        var index = inRange ? monthIndex(now) : 0
        if (monthPending) {
            monthPending = false
            var asked = monthIndex(pendingMonth)
            if (asked >= 0 && asked < monthCount)
                index = asked
        }
        jumpTo(index)
        monthsPlaced = true
    }

    // The day cell of a date text in the shown month, for the tests; null when it is not shown.
    function dayCell(text) {
        var grid = months.currentItem
        return grid ? grid.cellOf(text) : null
    }

    onMSelectedDateChanged: {
        if (mSelectedDate !== "")
            showMonthOf(parseDay(mSelectedDate))
    }
    onFirstMonthChanged: rebuildMonths()
    onLastMonthChanged: rebuildMonths()
    Component.onCompleted: rebuildMonths()

    Item {
        id: monthBar

        width: parent.width
        height: calendarView.mShowSelectMonth ? parent.height * 0.1 : 0
        visible: calendarView.mShowSelectMonth

        Text {
            anchors.centerIn: parent
            text: Qt.locale().standaloneMonthName(calendarView.shownMonth.getMonth()) + " "
                  + calendarView.shownMonth.getFullYear()
            font.family: calendarView.bodyFont ? calendarView.bodyFont.family : ""
            font.pixelSize: calendarView.fontPixelSize
            color: calendarView.fontColor
        }
        Repeater {
            model: [-1, 1]

            TurningButton {
                readonly property real side: calendarView.fontPixelSize * 1.5

                width: side
                height: side
                x: modelData < 0 ? 0 : monthBar.width - width
                anchors.verticalCenter: parent.verticalCenter
                onClicked: months.currentIndex = Math.max(0, Math.min(calendarView.monthCount - 1,
                                                                      months.currentIndex + modelData))

                Text {
                    anchors.centerIn: parent
                    text: modelData < 0 ? "\u2039" : "\u203a"
                    font.pixelSize: parent.height
                    color: calendarView.fontColor
                }
            }
        }
    }

    ListView {
        id: months

        anchors.top: monthBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: calendarView.monthsBuilt ? calendarView.monthCount : 0
        orientation: calendarView.calendarDelegate && calendarView.calendarDelegate.calendarOrientation
                     === Qt.Horizontal ? ListView.Horizontal : ListView.Vertical
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 120
        boundsBehavior: Flickable.StopAtBounds

        delegate: Item {
            id: monthItem

            readonly property date month: calendarView.monthAt(index)
            // The first cell: the first day of the week on or before the month's first day.
            readonly property int leadingDays: (month.getDay() - Qt.locale().firstDayOfWeek + 7) % 7
            readonly property date gridStart: new Date(month.getFullYear(), month.getMonth(), 1 - leadingDays)
            readonly property real weekColumn: calendarView.mWeekNumbers ? width * 0.1 : 0
            readonly property real dayRow: calendarView.mDayOfWeek ? height * 0.1 : 0

            function dayAt(cell) {
                return new Date(gridStart.getFullYear(), gridStart.getMonth(), gridStart.getDate() + cell)
            }

            function cellOf(text) {
                return monthDays.item ? monthDays.item.cellOf(text) : null
            }

            width: months.width
            height: months.height

            // A month has its day cells only while some of it is in sight: a calendar shows one month,
            // and the months beside it are made as a move brings them in.
            readonly property bool inSight: {
                if (!calendarView.monthsPlaced)
                    return false
                if (months.orientation === ListView.Horizontal)
                    return x + width > months.contentX && x < months.contentX + months.width
                return y + height > months.contentY && y < months.contentY + months.height
            }

            Loader {
                id: monthDays

                anchors.fill: parent
                active: monthItem.inSight
                sourceComponent: Item {
                    objectName: "calendarMonthDays"

                    function cellOf(text) {
                        for (var i = 0; i < days.count; ++i) {
                            var cell = days.itemAt(i)
                            if (cell && cell.text === text && !cell.otherMonth)
                                return cell
                        }
                        return null
                    }

                    Row {
                        x: monthItem.weekColumn
                        height: monthItem.dayRow
                        visible: calendarView.mDayOfWeek

                        Repeater {
                            model: 7

                            Text {
                                width: (monthItem.width - monthItem.weekColumn) / 7
                                height: parent.height
                                text: Qt.locale().dayName((Qt.locale().firstDayOfWeek + index) % 7,
                                                          Locale.ShortFormat).toUpperCase()
                                font.pixelSize: calendarView.fontPixelSize / 2
                                color: calendarView.fontColor
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                            }
                        }
                    }

                    Column {
                        y: monthItem.dayRow
                        width: monthItem.weekColumn
                        visible: calendarView.mWeekNumbers

                        Repeater {
                            model: 6

                            Text {
                                width: monthItem.weekColumn
                                height: (monthItem.height - monthItem.dayRow) / 6
                                text: calendarView.weekNumber(monthItem.dayAt(index * 7))
                                font.pixelSize: calendarView.fontPixelSize * 0.75
                                color: calendarView.fontColor
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                            }
                        }
                    }

                    Grid {
                        id: dayGrid

                        x: monthItem.weekColumn
                        y: monthItem.dayRow
                        columns: 7

                        Repeater {
                            id: days

                            model: 42

                            Item {
                                id: cell

                                readonly property date day: monthItem.dayAt(index)
                                readonly property string text: calendarView.dayText(day)
                                readonly property bool otherMonth: day.getMonth()
                                                                   !== monthItem.month.getMonth()
                                readonly property bool selected: calendarView.isSelected(text)
                                readonly property bool eventDay: calendarView.isEventDay(text)
                                readonly property alias fill: dayFill

                                width: (monthItem.width - monthItem.weekColumn) / 7
                                height: (monthItem.height - monthItem.dayRow) / 6
                                opacity: otherMonth ? 0.5 : 1

                                Rectangle {
                                    id: dayFill

                                    readonly property bool eventBorder:
                                        cell.eventDay && calendarView.mEventFill === Enums.Border

                                    anchors.centerIn: parent
                                    width: Math.min(cell.width, cell.height)
                                    height: width
                                    radius: calendarView.mRoundRect ? width / 2 : 0
                                    color: calendarView.dayFills[calendarView.dayKind(cell.selected, cell.eventDay,
                                                                                      cell.otherMonth)]
                                    border.width: eventBorder ? cell.height * 0.1
                                                              : (calendarView.mGridVisible ? 1 : 0)
                                    border.color: eventBorder ? calendarView.mEventColor
                                                              : calendarView.mGridColor

                                    Text {
                                        anchors.centerIn: parent
                                        text: cell.day.getDate()
                                        font.pixelSize: calendarView.fontPixelSize
                                        color: cell.selected ? calendarView.mSelectedFontColor
                                                             : (cell.eventDay ? calendarView.mEventFontColor
                                                                              : calendarView.fontColor)
                                    }
                                    // The event dot, made only for a day that shows one.
                                    Loader {
                                        readonly property real cellHeight: cell.height

                                        active: cell.eventDay && calendarView.mEventFill === Enums.Dot
                                        sourceComponent: eventDot
                                    }
                                }
                            }
                        }
                    }

                    // One click area for the month's days: a click selects the day under it.
                    MouseArea {
                        anchors.fill: dayGrid
                        onClicked: {
                            var cell = dayGrid.childAt(mouse.x, mouse.y)
                            if (cell && cell.text !== undefined && calendarView.adaptor)
                                calendarView.adaptor.actionSelectDate(cell.text)
                        }
                    }
                }
            }
        }
    }

    // The dot of an event day, one component for every day. Its loader lies at the corner of the day's
    // fill, without a size of its own (it would give the dot its size), and gives the height of the cell.
    Component {
        id: eventDot

        Rectangle {
            readonly property Item dayFill: parent ? parent.parent : null
            readonly property real cellHeight: parent ? parent.cellHeight : 0

            objectName: "calendarEventDot"
            x: ((dayFill ? dayFill.width : 0) - width) / 2
            y: (dayFill ? dayFill.height : 0) - height - cellHeight * 0.1
            width: cellHeight * 0.1
            height: width
            radius: width / 2
            color: calendarView.mEventColor
        }
    }

    Connections {
        target: calendarView.adaptor
        ignoreUnknownSignals: true
        function onActionShowDate(date) { calendarView.showMonthOf(calendarView.parseDay(date)) }
        function onActionShowMonth(month) {
            calendarView.showMonthOf(new Date(calendarView.shownMonth.getFullYear(), Number(month) - 1, 1))
        }
        function onActionShowYear(year) {
            calendarView.showMonthOf(new Date(Number(year), calendarView.shownMonth.getMonth(), 1))
        }
    }
}

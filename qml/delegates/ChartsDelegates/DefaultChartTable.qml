import QtQuick 2.12

// The table a chart block without a data source shows, laid out as a new chart block's default database
// (a row id, "x" 0, 1, 4, 9, two sample series "line1" and "line2", the series "line3" to "line10"
// empty): the chart scenes read it as they read a block's table model, so the chart shows its axes and
// the default series.
QtObject {
    // Columns: row id, x, line1 ... line10.
    readonly property var rows: [
        ["1", "0", "2", "6", "", "", "", "", "", "", "", ""],
        ["2", "1", "5", "4", "", "", "", "", "", "", "", ""],
        ["3", "4", "3", "7", "", "", "", "", "", "", "", ""],
        ["4", "9", "8", "5", "", "", "", "", "", "", "", ""]
    ]
    readonly property int firstYColumn: 2

    signal modelReset()

    function rowCount() { return rows.length }
    function columnCount() { return rows[0].length }
    function get(row, column) {
        return row < rows.length && column < rows[row].length ? rows[row][column] : ""
    }

    function emptyColumn(column) {
        for (var row = 0; row < rows.length; ++row) {
            if (get(row, column) === "")
                return true
        }
        return false
    }

    function values(firstColumn, lastColumn) {
        var found = []
        for (var row = 0; row < rows.length; ++row) {
            for (var column = firstColumn; column <= lastColumn; ++column) {
                if (get(row, column) !== "")
                    found.push(Number(get(row, column)))
            }
        }
        return found
    }

    function getMinX() { return Math.min.apply(null, values(1, 1)) }
    function getMaxX() { return Math.max.apply(null, values(1, 1)) }
    function getMinY() { return Math.min.apply(null, values(firstYColumn, columnCount() - 1)) }
    function getMaxY() { return Math.max.apply(null, values(firstYColumn, columnCount() - 1)) }

    function getValuesToBars(column) {
        return emptyColumn(column) ? [] : values(column, column)
    }

    function getMaxYForStackedBar() {
        var most = 0
        for (var row = 0; row < rows.length; ++row) {
            var sum = 0
            for (var column = firstYColumn; column < columnCount(); ++column)
                sum += Number(get(row, column)) || 0
            most = Math.max(most, sum)
        }
        return most
    }
}

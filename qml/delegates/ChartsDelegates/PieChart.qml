import QtQuick 2.12
import QtCharts 2.3

// The pie scene: one slice per table row (none when the table has more than 10 rows); a value without a
// digit counts 0.
ChartScene {
    id: pieScene

    function refresh() {
        pie.clear()
        var rows = rowCount()
        if (rows > 10)
            return
        for (var i = 0; i < rows; ++i) {
            var text = cell(i, 1)
            var slice = pie.append(seriesNames.length > i ? seriesNames[i].name : "",
                                   hasDigit(text) ? Number(text) || 0 : 0)
            if (seriesNames.length > i && seriesNames[i].color !== "")
                slice.color = seriesNames[i].color
        }
    }

    PieSeries {
        id: pie
        holeSize: mHoleSize
        startAngle: mAngle
        endAngle: mAngle + 360
    }
}

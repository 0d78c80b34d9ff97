import QtQuick 2.12
import QtCharts 2.3

// The vertical percent bar chart scene.
BarChartScene {
    seriesType: ChartView.SeriesTypePercentBar
    barKind: "percent"
}

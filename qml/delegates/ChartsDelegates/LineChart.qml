import QtQuick 2.12
import QtCharts 2.3

// The line chart scene.
XYChartScene {
    seriesType: ChartView.SeriesTypeLine
}

import QtQuick 2.12
import QtCharts 2.3

// The spline chart scene.
XYChartScene {
    seriesType: ChartView.SeriesTypeSpline
}

// The chart view on a chart block with a data source, under a display: the scene it loads for each chart
// type. The scenes
// themselves need the Qt Charts QML module; without it the checks of a loaded scene are skipped.
#include "cblocksceneharness.h"
#include "cchartmodel.h"
#include "cchartsdelegate.h"

#include <QDir>
#include <QLibraryInfo>
#include <QQuickItem>

class TestChartViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(CBlockSceneHarness::startEngine()); }
    void cleanup() { m_harness.close(); }

    void sceneOfType_data();
    void sceneOfType();

private:
    static bool hasChartsModule()
    {
        return QDir(QLibraryInfo::location(QLibraryInfo::Qml2ImportsPath)).exists(QStringLiteral("QtCharts"));
    }

    CBlockSceneHarness m_harness;
};

void TestChartViews::sceneOfType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("scene");
    QTest::newRow("line") << int(CChartModel::LineChart) << "ChartsDelegates/LineChart.qml";
    QTest::newRow("scatter") << int(CChartModel::ScatterChart) << "ChartsDelegates/ScatterChart.qml";
    QTest::newRow("spline") << int(CChartModel::SplineChart) << "ChartsDelegates/SplineChart.qml";
    QTest::newRow("pie") << int(CChartModel::PieChart) << "ChartsDelegates/PieChart.qml";
    QTest::newRow("horizontal bars") << int(CChartModel::HBarChart) << "ChartsDelegates/HBarChart.qml";
    QTest::newRow("vertical bars") << int(CChartModel::VBarChart) << "ChartsDelegates/VBarChart.qml";
    QTest::newRow("horizontal percent") << int(CChartModel::HPercentBarChart)
                                        << "ChartsDelegates/HPercentBarChart.qml";
    QTest::newRow("vertical percent") << int(CChartModel::VPercentBarChart)
                                      << "ChartsDelegates/VPercentBarChart.qml";
    QTest::newRow("horizontal stacked") << int(CChartModel::HStackedBar) << "ChartsDelegates/HStackedBar.qml";
    QTest::newRow("vertical stacked") << int(CChartModel::VStackedBar) << "ChartsDelegates/VStackedBar.qml";
    QTest::newRow("outside the table") << 10 << "";
}

void TestChartViews::sceneOfType()
{
    QFETCH(int, type);
    QFETCH(QString, scene);
    const bool shown = m_harness.show(CBlock::Charts, [type](CBlock *block) {
        // A chart block without a data source shows the blank view.
        block->setDatabase(QStringLiteral("figures"));
        qobject_cast<CChartsDelegate *>(block->delegate())->setChartType(type);
    });
    QVERIFY2(shown, qPrintable(m_harness.errors()));
    QCOMPARE(m_harness.viewFile(), QStringLiteral("ChartsDelegate.qml"));
    QQuickItem *view = m_harness.view();
    QCOMPARE(view->objectName(), QStringLiteral("chartsDelegate"));
    QCOMPARE(view->property("mChartType").toInt(), type);
    QCOMPARE(view->property("sceneFile").toString(), scene);
    if (scene.isEmpty() || !hasChartsModule())
        return;
    QTRY_VERIFY(view->property("ready").toBool());
}

KESTROVA_SCENE_TEST_MAIN(TestChartViews, KestrovaTest::KeepDisplay)
#include "tst_chart_views.moc"

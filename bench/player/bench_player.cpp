// The player's start-up on the sample package against a bare Qt Quick view showing the same first page
// (its colour and one rectangle per visible page item at the same place and colour, with the heading's
// text and the gallery's first picture): the time from
// process start to the first frame with the page, each program run as a fresh process, the two runs of
// every repetition next to each other; once as measured and once without the player's fixed 50 ms
// splash hold, which the target allows on top of 1.5 times the bare view. The player's time to the end
// of the fade-in is shown beside it.
#include "cbenchcollector.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchtable.h"
#include "kinds/article/carticledelegate.h"
#include "tree/cblock.h"
#include "blockdata/cblockprocessor.h"
#include "blockdata/cgenericmapmodel.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "csampleproject.h"
#include "styles/cstyle.h"
#include "styles/cstylefont.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRectF>
#include <QUrl>

#include <algorithm>

namespace {
const QString startup = QStringLiteral("startup");
const QString bare = QStringLiteral("QQuickView");

// A fresh process's output lines; empty when it failed.
QStringList runProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The isolated profile stays, the offscreen platform does not: both programs need the display.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().right(500).constData());
        return {};
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
}

QString qmlColour(const QString &colour)
{
    return QLatin1Char('"') + colour + QLatin1Char('"');
}

// What a block of the first page shows inside its rectangle: its text, or its gallery's first picture
// (written into folder).
QString blockContent(CBlock *block, const QString &folder)
{
    if (auto *article = qobject_cast<CArticleDelegate *>(block->delegate())) {
        if (article->text().isEmpty())
            return QString();
        return QStringLiteral("Text { anchors.fill: parent; wrapMode: Text.WordWrap; "
                              "horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter; "
                              "font.family: %1; font.pointSize: %2; color: %3; text: %4 }")
            .arg(qmlColour(block->style()->font()->family()))
            .arg(block->style()->font()->size())
            .arg(qmlColour(block->style()->font()->color()), qmlColour(article->text()));
    }
    const CGenericMapModel *items = block->processor()->mapModel();
    if (block->delegateType() != CBlock::Gallery || items->count() == 0)
        return QString();
    const QString picture = folder + items->getData(0, 4).toString();
    return QStringLiteral("Image { anchors.fill: parent; fillMode: Image.PreserveAspectFit; source: %1 }")
        .arg(qmlColour(QUrl::fromLocalFile(picture).toString()));
}

// The first page of the sample as a plain QML file, beside the sample's media.
QString writeEquivalentPage(const QString &fileName)
{
    CMagazine sample;
    sample.resetMagazine();
    CSampleProject::build(&sample);
    const QString folder = QFileInfo(fileName).absolutePath() + QLatin1Char('/');
    if (!CSampleProject::writeMedia(folder))
        return QString();
    CPage *page = sample.pageAtAbs(1);
    QString qml = QStringLiteral("import QtQuick 2.15\nRectangle {\n    color: %1\n")
                      .arg(qmlColour(page->style()->pageBackgroundColor()));
    for (int i = 0; i < page->childCount(); ++i) {
        auto *block = qobject_cast<CBlock *>(page->childAt(i));
        if (!block)
            continue;
        const QRectF rect = block->geometry().rect();
        qml += QStringLiteral("    Rectangle { x: parent.width * %1; y: parent.height * %2; "
                              "width: parent.width * %3; height: parent.height * %4; "
                              "color: %5; opacity: %6; %7 }\n")
                   .arg(rect.x())
                   .arg(rect.y())
                   .arg(rect.width())
                   .arg(rect.height())
                   .arg(qmlColour(block->style()->pageItemBackgroundColor()))
                   .arg(block->style()->pageItemOpacity())
                   .arg(blockContent(block, folder));
    }
    qml += QStringLiteral("}\n");
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(qml.toUtf8());
    return fileName;
}

// The player holds its splash this long before it shows a loaded project.
constexpr double splashHoldMs = 50;

// The milliseconds of a labelled figure ("first frame 382 ms"); negative when the line is not one.
double figure(const QString &line, const QString &label)
{
    if (!line.startsWith(label + QLatin1Char(' ')) || !line.endsWith(QLatin1String(" ms")))
        return -1;
    bool number = false;
    const double value = line.mid(label.size() + 1).chopped(3).toDouble(&number);
    return number ? value : -1;
}

double median(QVector<double> values)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}
}

int main(int argc, char *argv[])
{
    CBenchEnvironment::isolate();
    // The sample's pictures are drawn with their text: fonts need the GUI application.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const QString package = CBenchEnvironment::homePath() + QStringLiteral("/sample.oka");
    if (runProgram(QStringLiteral(KESTROVA_TOOL_PATH), {QStringLiteral("sample"), package}).isEmpty())
        return 1;
    const QString page = writeEquivalentPage(CBenchEnvironment::homePath() + QStringLiteral("/page.qml"));
    QVector<double> fadedIn;
    // The runs of both programs in their order: entry i of each belongs to the same repetition.
    QVector<double> playerRuns;
    QVector<double> bareRuns;
    const auto player = [&package, &fadedIn, &playerRuns]() {
        const QStringList lines =
            runProgram(QStringLiteral(KESTROVA_PLAYER_PATH), {QStringLiteral("--startup-time"), package});
        const double frame = figure(lines.value(0), QStringLiteral("first frame"));
        const double shown = figure(lines.value(1), QStringLiteral("first page"));
        if (lines.size() != 2 || frame < 0 || shown < 0)
            return -1.0;
        fadedIn.append(shown);
        playerRuns.append(frame);
        return frame / 1000.0;
    };
    const auto baseline = [&page, &bareRuns]() {
        const QStringList lines = runProgram(QStringLiteral(KESTROVA_BARE_PATH), {page});
        const double frame = lines.size() == 1 ? lines.at(0).toDouble() : -1.0;
        if (frame > 0)
            bareRuns.append(frame);
        return frame / 1000.0;
    };
    CBenchComparison::add(startup, player, {{bare, baseline}}, 7);
    CBenchCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    CBenchTable table(QStringLiteral("Player start-up: process start to the first frame with the sample's "
                                     "first page (medians of 7 paired runs)"));
    const double playerMs = collector.milliseconds(startup);
    const double bareMs = collector.milliseconds(startup + QLatin1Char(':') + bare);
    // As measured, without a target of its own: the target is on the row below.
    table.addRatio(QStringLiteral("KestrovaPlayer --startup-time vs a bare QQuickView, as measured"),
                   QStringLiteral("sample page 1"), playerMs, bare, bareMs, 0,
                   collector.pairedRatio(startup, bare));
    QVector<double> withoutHold;
    for (int i = 0; i < qMin(playerRuns.size(), bareRuns.size()); ++i)
        withoutHold.append((playerRuns.at(i) - splashHoldMs) / bareRuns.at(i));
    table.addRatio(QStringLiteral("KestrovaPlayer without the 50 ms splash hold vs a bare QQuickView"),
                   QStringLiteral("sample page 1"), playerMs - splashHoldMs, bare, bareMs, 1.5,
                   median(withoutHold));
    table.addValue(QStringLiteral("Player: to the end of the fade-in (50 ms splash hold, 500 ms fade-in)"),
                   QStringLiteral("sample page 1"), QStringLiteral("%1 ms").arg(median(fadedIn)),
                   median(fadedIn), 0);
    return table.print() ? 0 : 1;
}

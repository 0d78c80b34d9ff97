// The icon picker: its form, the grid filled from the icon-name list the build makes (and from small
// fixtures), a choice by click, a run ended by Escape, the credit link and the picture of a cell in the icon
// font loaded as the engine's start loads it.
#include "ccharactermap.h"
#include "ceditorhooks.h"
#include "widgetstestmain.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString symbolsResource = QStringLiteral(":/resources/designer/symbols.txt");

QStringList shippedNames()
{
    QFile file(symbolsResource);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split(QLatin1Char(','));
}

QTableWidget *tableOf(const CCharacterMap &map)
{
    return map.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
}

// Clicks the cell as a user does: scrolled into view, in its middle.
void clickCell(CCharacterMap &map, int row, int column)
{
    QTableWidget *table = tableOf(map);
    const QModelIndex index = table->model()->index(row, column);
    table->scrollTo(index);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
}

// The leftmost and rightmost pixel columns of image that differ from background.
QPair<int, int> inkColumns(const QImage &image, QColor background)
{
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int difference = qAbs(pixel.red() - background.red())
                                   + qAbs(pixel.green() - background.green())
                                   + qAbs(pixel.blue() - background.blue());
            if (difference > 24) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    }
    return {left, right};
}
}

class TestCharacterMap : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void builtList();
    void form();
    void grid();
    void clickChooses();
    void modalRuns();
    void fixtures_data();
    void fixtures();
    void creditLink();
    void picture();

private:
    QStringList m_names;
};

void TestCharacterMap::initTestCase()
{
    const QString font = qEnvironmentVariable("KESTROVA_ICON_FONT");
    QVERIFY(QFontDatabase::addApplicationFont(font) >= 0);
    m_names = shippedNames();
    QVERIFY(m_names.size() > 1);
}

// The resource compiled into the engine is the list the build wrote from the font.
void TestCharacterMap::builtList()
{
    QFile built(qEnvironmentVariable("KESTROVA_SYMBOLS_FILE"));
    QVERIFY2(built.open(QIODevice::ReadOnly), qPrintable(built.fileName()));
    QFile resource(symbolsResource);
    QVERIFY(resource.open(QIODevice::ReadOnly));
    const QByteArray bytes = resource.readAll();
    QCOMPARE(bytes, built.readAll());
    QVERIFY(!bytes.contains('\n'));
    QCOMPARE(m_names.first(), QStringLiteral("airplane"));
    QCOMPARE(m_names.last(), QStringLiteral("zzz"));
    QStringList sorted = m_names;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(m_names, sorted);
}

void TestCharacterMap::form()
{
    CCharacterMap map;
    QCOMPARE(map.objectName(), QStringLiteral("CCharacterMap"));
    QCOMPARE(map.size(), QSize(923, 480));
    QCOMPARE(map.windowTitle(), QStringLiteral("Icons"));
    auto *layout = map.findChild<QVBoxLayout *>(QStringLiteral("verticalLayout"));
    QCOMPARE(layout->spacing(), 0);
    QCOMPARE(layout->contentsMargins(), QMargins(0, 0, 0, 4));
    auto *tabs = map.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->widget(0)->objectName(), QStringLiteral("tab"));
    QCOMPARE(tabs->tabText(0), QString());
    QVERIFY(tabs->usesScrollButtons());
    QVERIFY(!tabs->documentMode());
    QVERIFY(!tabs->tabBarAutoHide());
    QVERIFY(tabs->tabBar()->isHidden());
    auto *inner = map.findChild<QVBoxLayout *>(QStringLiteral("verticalLayout_2"));
    QCOMPARE(inner->spacing(), 0);
    QCOMPARE(inner->contentsMargins(), QMargins());

    QTableWidget *table = tableOf(map);
    QCOMPARE(table->font().family(), QStringLiteral("Framework7 Icons"));
    QCOMPARE(table->font().pointSize(), 20);
    QCOMPARE(table->styleSheet(), QStringLiteral("QTableWidget { background: #333;}"));
    QCOMPARE(table->frameShape(), QFrame::NoFrame);
    QVERIFY(table->horizontalHeader()->isHidden());
    QVERIFY(table->verticalHeader()->isHidden());
    QCOMPARE(table->horizontalHeader()->defaultSectionSize(), 60);
    QCOMPARE(table->verticalHeader()->defaultSectionSize(), 60);
    auto *label = map.findChild<QLabel *>(QStringLiteral("label"));
    QCOMPARE(label->indent(), 6);
    QVERIFY(map.selectedSymbol().isEmpty());
}

// Every name of the list in 15 columns, row by row; at least 83 rows, more when the list needs them.
void TestCharacterMap::grid()
{
    CCharacterMap map;
    QTableWidget *table = tableOf(map);
    const int n = m_names.size();
    QCOMPARE(table->columnCount(), 15);
    QCOMPARE(table->rowCount(), qMax(83, (n + 14) / 15));
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("airplane"));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("alarm"));
    const int last = n - 1;
    QTableWidgetItem *zzz = table->item(last / 15, last % 15);
    QCOMPARE(zzz->text(), QStringLiteral("zzz"));
    QCOMPARE(zzz->textAlignment(), int(Qt::AlignCenter));
    QCOMPARE(zzz->font().family(), QStringLiteral("Framework7 Icons"));
    QCOMPARE(zzz->font().pointSize(), 20);
    if (last % 15 < 14)
        QVERIFY(!table->item(last / 15, last % 15 + 1));
    int items = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < 15; ++column)
            items += table->item(row, column) ? 1 : 0;
    }
    QCOMPARE(items, n);
}

void TestCharacterMap::clickChooses()
{
    CCharacterMap map;
    map.show();
    QVERIFY(QTest::qWaitForWindowExposed(&map));
    QSignalSpy closed(&map, &CCharacterMap::closed);
    const int last = m_names.size() - 1;
    // The cell after the last name holds nothing: the picker stays open.
    clickCell(map, (last + 1) / 15, (last + 1) % 15);
    QVERIFY(map.isVisible());
    QCOMPARE(closed.count(), 0);

    clickCell(map, 0, 1);
    QCOMPARE(map.selectedSymbol(), QStringLiteral("alarm"));
    QCOMPARE(closed.count(), 1);
    QVERIFY(map.isHidden());
}

// A modal run ends with the click's name, or with nothing on Escape.
void TestCharacterMap::modalRuns()
{
    {
        CCharacterMap map;
        QTimer::singleShot(0, &map, [&map] { clickCell(map, 0, 1); });
        map.exec();
        QCOMPARE(map.selectedSymbol(), QStringLiteral("alarm"));
    }
    CCharacterMap map;
    QTimer::singleShot(0, &map, [&map] { QTest::keyClick(&map, Qt::Key_Escape); });
    QCOMPARE(map.exec(), int(QDialog::Rejected));
    QCOMPARE(map.selectedSymbol(), QString());
}

void TestCharacterMap::fixtures_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QStringList>("firstRow");
    QTest::newRow("ends with a comma") << QByteArray("a,b,") << QStringList{"a", "b", ""};
    QTest::newRow("missing") << QByteArray() << QStringList();
}

// A fixture list (none for "missing"): its names and an empty name after a last comma; cells without a
// name choose nothing; the picker opens and closes.
void TestCharacterMap::fixtures()
{
    QFETCH(QByteArray, list);
    QFETCH(QStringList, firstRow);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("symbols.txt"));
    if (!list.isNull()) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(list);
    }
    CCharacterMap map(nullptr, file);
    QTableWidget *table = tableOf(map);
    QCOMPARE(table->rowCount(), 83);
    QCOMPARE(table->columnCount(), 15);
    QStringList shown;
    for (int column = 0; column < 15 && table->item(0, column); ++column)
        shown.append(table->item(0, column)->text());
    QCOMPARE(shown, firstRow);
    QVERIFY(!table->item(1, 0));

    map.show();
    QVERIFY(QTest::qWaitForWindowExposed(&map));
    QSignalSpy closed(&map, &CCharacterMap::closed);
    for (int column : {2, 3})
        clickCell(map, 0, column);
    QVERIFY(map.isVisible());
    QVERIFY(map.selectedSymbol().isEmpty());
    map.close();
    QCOMPARE(closed.count(), 1);
    QVERIFY(map.isHidden());
}

// The credit names the icon set and links to its home page, which opens through the editor's hooks.
void TestCharacterMap::creditLink()
{
    CCharacterMap map;
    auto *label = map.findChild<QLabel *>(QStringLiteral("label"));
    QVERIFY(label->text().contains(QLatin1String("Framework7 Icons")));
    const QString home = QStringLiteral("https://framework7.io/icons/");
    QVERIFY(label->text().contains(QStringLiteral("href=\"%1\"").arg(home)));
    QList<QUrl> opened;
    CEditorHooks::setOpenUrlHook([&opened](const QUrl &url) {
        opened.append(url);
        return true;
    });
    emit label->linkActivated(home);
    CEditorHooks::setOpenUrlHook({});
    QCOMPARE(opened, QList<QUrl>{QUrl(home)});
}

// Cell (0, 0) shows the airplane icon: one glyph, much narrower than the word would be, in the cell's middle.
void TestCharacterMap::picture()
{
    CCharacterMap map;
    map.show();
    QVERIFY(QTest::qWaitForWindowExposed(&map));
    QTableWidget *table = tableOf(map);
    QCOMPARE(table->columnWidth(0), 60);
    QCOMPARE(table->rowHeight(0), 60);
    // The cell less its grid line, and a margin against the focus frame.
    const QRect cell = table->visualRect(table->model()->index(0, 0));
    const QImage image = table->viewport()->grab(cell.adjusted(2, 2, -2, -2)).toImage();
    const QPair<int, int> ink = inkColumns(image, QColor(0x33, 0x33, 0x33));
    QVERIFY2(ink.second >= ink.first, "no ink in the cell");
    const int width = ink.second - ink.first + 1;
    QVERIFY2(width < 40, qPrintable(QStringLiteral("ink %1 px wide").arg(width)));
    const double middle = 2 + (ink.first + ink.second) / 2.0;
    const double cellMiddle = (cell.width() - 1) / 2.0;
    QVERIFY2(qAbs(middle - cellMiddle) <= 3,
             qPrintable(QStringLiteral("ink centred at %1 of %2").arg(middle).arg(cell.width())));
}

KESTROVA_WIDGETS_TEST_MAIN(TestCharacterMap)
#include "tst_character_map.moc"

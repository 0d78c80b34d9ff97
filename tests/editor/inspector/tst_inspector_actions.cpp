// The object inspector's actions over the editor window (offscreen): pixel geometry, project size and
// devices; media pickers and clear buttons; resets of item settings; the system colour table; help links,
// tab buttons, tab statistics, the group relayout and the downloads folder.
#include "canalytics.h"
#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "ccolordialog.h"
#include "ceditorhooks.h"
#include "chttptestserver.h"
#include "tree/cmagazine.h"
#include "kinds/cabstractdelegate.h"
#include "tree/cpage.h"
#include "styles/cstyle.h"
#include "styles/cstylefont.h"
#include "styles/cstylemagazine.h"
#include "inspectortestfixture.h"
#include "widgetstestmain.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

// Operates the inspector's buttons and fields as a user would and checks what reaches the project,
// the undo stack and the outside world. Hooks stand in for message boxes, dialogs, the file picker
// and the opening of links, so no case waits for a person or leaves the program. Statistics go to
// a local HTTP server. The window and content are made once; each case starts from a page size of
// 1000 by 800 with the project selected, and its hooks are removed afterwards. Many checks read
// properties by index, so the numbers must keep to the order in the tested classes.
class TestInspectorActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pixelFields_data();
    void pixelFields();
    void fixedWidthInPixels();
    void orientation();
    void targetDevice_data();
    void targetDevice();

    void splashScreenTargetsProject();
    void clearPageMedia();

    void resetGeometry_data();
    void resetGeometry();
    void resetStyleKeepsPlayback();
    void resetContentKeeps_data();
    void resetContentKeeps();
    void resetVideoPlayback();
    void resetStyleOfKind_data();
    void resetStyleOfKind();
    void resetQuestion_data();
    void resetQuestion();

    void systemColourTable();
    void systemColourEdit();

    void helpLinks_data();
    void helpLinks();
    void helpForTab();
    void tabButtons();
    void tabStatistics();
    void groupRelayout();
    void downloads();

private:
    CBlock *addBlock(CBase *parent, const QString &kind);
    void setEdited(QSpinBox *box, int value);
    // Answers the reset question with the button, recording its text.
    void answerReset(QMessageBox::StandardButton answer);

    // Holds the editor window and its inspector, and gives the cases their selection, widget
    // lookup and undo index.
    InspectorTestFixture m_fixture;
    QTemporaryDir m_folder;
    // Receives the statistics in place of a real host; tabStatistics() reads its records.
    CHttpTestServer m_analytics;
    CPage *m_page = nullptr;
    CPage *m_second = nullptr;
    CBlockGroup *m_group = nullptr;
    // Lies inside m_group, while m_block lies directly on the page. Pixel sizes convert
    // differently for the two.
    CBlock *m_grouped = nullptr;
    CBlock *m_block = nullptr;
    QStringList m_boxTexts;
    // Each address the inspector asks to open, in order, as recorded by the hook set in
    // initTestCase().
    QStringList m_urls;
};

// Gives null when the child could not be made or is not a block.
CBlock *TestInspectorActions::addBlock(CBase *parent, const QString &kind)
{
    return qobject_cast<CBlock *>(parent->createChild(CEnums::Block, kind));
}

void TestInspectorActions::initTestCase()
{
    QVERIFY(InspectorTestFixture::startEngine());
    const QList<CPage *> pages = InspectorTestFixture::pages(2);
    m_page = pages.at(0);
    m_second = pages.at(1);
    m_group = qobject_cast<CBlockGroup *>(m_page->createChild(CEnums::BlockGroup, QString()));
    QVERIFY(m_group);
    // Half the page's width, which the group row of pixelFields() needs for its numbers.
    m_group->setWidth(0.5);
    m_group->setHeight(1);
    m_grouped = addBlock(m_group, QStringLiteral("Article"));
    m_block = addBlock(m_page, QStringLiteral("Article"));
    QVERIFY(m_grouped && m_block);
    QVERIFY(m_analytics.start());
    // Points the statistics at the local server before the window is made and before
    // tabStatistics() turns them on.
    QSettings().setValue(QStringLiteral("analyticsHost"), m_analytics.hostAndPort());
    m_fixture.makeWindow();
    // Stays in place for the whole run, unlike the other hooks. It reports success, so the caller
    // goes on as if the link had opened.
    CEditorHooks::setOpenUrlHook([this](const QUrl &url) {
        m_urls.append(url.toString());
        return true;
    });
}

void TestInspectorActions::cleanupTestCase()
{
    // The hook holds a pointer to this object and must not outlive it.
    CEditorHooks::setOpenUrlHook({});
    // QSettings outlives the process, so the local server's address would otherwise be found by a
    // later run.
    QSettings().remove(QStringLiteral("analyticsHost"));
    m_fixture.close();
}

void TestInspectorActions::init()
{
    CMagazine *magazine = InspectorTestFixture::magazine();
    // orientation() and targetDevice() leave other sizes behind. These round numbers keep the
    // pixel arithmetic simple.
    magazine->setWidth(1000);
    magazine->setHeight(800);
    m_fixture.select({QString()});
    m_boxTexts.clear();
    m_urls.clear();
}

void TestInspectorActions::cleanup()
{
    // Runs after every case and data row, a failed one too. Some hooks hold references to local
    // variables of their case, which are gone by then.
    CEditorHooks::setMessageBoxHook({});
    CEditorHooks::setDialogHook({});
    CEditorHooks::setOpenFilesHook({});
}

void TestInspectorActions::setEdited(QSpinBox *box, int value)
{
    box->setValue(value);
    // setValue() alone does not emit this signal; a user's Return or leaving the field does. It is
    // sent by hand to complete the edit.
    emit box->editingFinished();
}

void TestInspectorActions::pixelFields_data()
{
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QString>("relative");
    QTest::addColumn<double>("expected");
    QTest::newRow("x 0 stays 0") << false << "blockX" << 0 << "blockX" << 0.0;
    // Half a pixel is added before dividing by the parent's width: 250.5 / 1000 = 0.2505. In the
    // group, 500 pixels wide, 100 gives 100.5 / 500 = 0.201.
    QTest::newRow("x on the page") << false << "blockX" << 250 << "blockX" << 0.2505;
    QTest::newRow("width in a half-wide group") << true << "blockWidth" << 100 << "blockWidth" << 0.201;
}

void TestInspectorActions::pixelFields()
{
    QFETCH(bool, grouped);
    QFETCH(QString, field);
    QFETCH(int, pixels);
    QFETCH(QString, relative);
    QFETCH(double, expected);
    CBlock *block = grouped ? m_grouped : m_block;
    // 0.3 is none of the expected results, so a field that did nothing is noticed.
    block->setX(0.3);
    block->setWidth(0.3);
    m_fixture.select({block->path()});
    // The pixel box carries the name of its relative field with "Px" added.
    auto *box = m_fixture.widget<QSpinBox>(field + QStringLiteral("Px"));
    setEdited(box, pixels);
    // Property 3 is the x position and 5 the width, both relative to the parent.
    const double value = block->getProperty(relative == QLatin1String("blockX") ? 3 : 5).toDouble();
    // 0 must come out as exactly 0, without the half pixel, which would make it 0.0005.
    if (expected == 0.0)
        QCOMPARE(value, 0.0);
    else
        QVERIFY2(qAbs(value - expected) < 1e-9, qPrintable(QString::number(value, 'g', 12)));
    // The relative value must lead back to the number typed: 0.2505 of 1000 is 250.5, and the box
    // still has to say 250.
    QCOMPARE(box->value(), pixels);
}

void TestInspectorActions::fixedWidthInPixels()
{
    m_fixture.select({m_block->path()});
    auto *fixed = m_fixture.widget<QToolButton>(QStringLiteral("blockFixedWidth"));
    // The button is a toggle, so it is clicked only when off.
    if (!fixed->isChecked())
        fixed->click();
    QVERIFY(fixed->isChecked());
    const int before = m_fixture.undoIndex();
    setEdited(m_fixture.widget<QSpinBox>(QStringLiteral("blockWidthPx")), 120);
    // A fixed width is kept in pixels, so the half pixel is added but nothing is divided by the
    // page's width.
    QCOMPARE(m_block->fixedWidthActual(), 120.5);
    // Unlike most edits in the inspector tests, this one leaves no undo entry.
    QCOMPARE(m_fixture.undoIndex(), before);
    // Switched off again, since the block is shared and later cases work with its relative width.
    fixed->click();
    QVERIFY(!fixed->isChecked());
}

void TestInspectorActions::orientation()
{
    CMagazine *magazine = InspectorTestFixture::magazine();
    // Taller than wide, so the portrait button must become checked without a click.
    magazine->setWidth(768);
    magazine->setHeight(1024);
    auto *landscape = m_fixture.widget<QToolButton>(QStringLiteral("btnLandscape"));
    auto *portrait = m_fixture.widget<QToolButton>(QStringLiteral("btnPortrait"));
    QVERIFY(portrait->isChecked());
    const int before = m_fixture.undoIndex();
    landscape->click();
    QCOMPARE(magazine->width(), 1024);
    QCOMPARE(magazine->height(), 768);
    // The swap is recorded as two commands, one for the width and one for the height.
    QCOMPARE(m_fixture.undoIndex() - before, 2);
    QVERIFY(landscape->isChecked());
    QVERIFY(!portrait->isChecked());
    // The page is landscape already, so a second click must neither swap the sides back nor add
    // commands.
    landscape->click();
    QCOMPARE(magazine->width(), 1024);
    QCOMPARE(m_fixture.undoIndex() - before, 2);
}

void TestInspectorActions::targetDevice_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("desktop") << "Full HD" << 1920 << 1080;
    QTest::newRow("Android") << "Google Pixel <xxhdpi>" << 1080 << 1920;
    // Phones come out upright and the desktop size lies flat, although each row starts from the
    // landscape size set in init().
    QTest::newRow("iOS") << "iPhone X, XS" << 1125 << 2436;
}

void TestInspectorActions::targetDevice()
{
    QFETCH(QString, device);
    QFETCH(int, width);
    QFETCH(int, height);
    auto *box = m_fixture.widget<QComboBox>(QStringLiteral("magazineTargetDevice"));
    const int index = box->findText(device);
    QVERIFY(index >= 0);
    // Setting the entry that is already current emits nothing. Another one is chosen first, the
    // second if the wanted entry is the first, so that the next line is a real change.
    box->setCurrentIndex(index == 0 ? 1 : 0);
    box->setCurrentIndex(index);
    QCOMPARE(InspectorTestFixture::magazine()->width(), width);
    QCOMPARE(InspectorTestFixture::magazine()->height(), height);
}

void TestInspectorActions::splashScreenTargetsProject()
{
    // A real image, however small, since the picked file has to get through the import.
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QString file = m_folder.filePath(QStringLiteral("splash.png"));
    QVERIFY(image.save(file));
    // Answers the file picker with the image. The path is captured by value, so the hook does not
    // depend on the local variable.
    CEditorHooks::setOpenFilesHook([file](const QStringList &, bool) { return QStringList{file}; });
    CStyleMagazine *style = InspectorTestFixture::magazine()->magazineStyle();
    style->setSplashScreen(QString());
    const QString blockMedia = m_block->style()->getProperty(9);
    // Two blocks are selected while a project setting is edited. The picture must go to the
    // project's style and leave the block's own media, property 9, as it was.
    m_fixture.select({m_block->path(), m_grouped->path()});
    m_fixture.widget<QPushButton>(QStringLiteral("magazineStyleSplashScreen"))->click();
    // The import may end some time after the click, so the style is polled for up to 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!style->splashScreen().isEmpty(), 20000);
    QVERIFY(style->splashScreen().endsWith(QLatin1String(".png")));
    QCOMPARE(m_block->style()->getProperty(9), blockMedia);
}

void TestInspectorActions::clearPageMedia()
{
    // Property 65 holds the page's background media. The two pages get different names so that the
    // undo below can be seen to give each its own back.
    m_page->style()->setProperty(65, QStringLiteral("first.png"));
    m_second->style()->setProperty(65, QStringLiteral("second.png"));
    m_fixture.select({m_page->path(), m_second->path()});
    const int before = m_fixture.undoIndex();
    m_fixture.widget<QPushButton>(QStringLiteral("stylePageBackgroundMediaClear"))->click();
    // One command covers both pages, so a single undo restores them together.
    QCOMPARE(m_fixture.undoIndex() - before, 1);
    QCOMPARE(m_page->style()->getProperty(65), QString());
    QCOMPARE(m_second->style()->getProperty(65), QString());
    m_fixture.editor()->undoStack()->undo();
    QCOMPARE(m_page->style()->getProperty(65), QStringLiteral("first.png"));
    QCOMPARE(m_second->style()->getProperty(65), QStringLiteral("second.png"));
}

void TestInspectorActions::answerReset(QMessageBox::StandardButton answer)
{
    CEditorHooks::setMessageBoxHook([this, answer](QMessageBox &box) {
        m_boxTexts.append(box.text());
        // A plain answer is returned without showing the box. Escape is the exception: the box is
        // shown and sent the key, so its own choice of escape button decides the result.
        if (answer != QMessageBox::Escape)
            return int(answer);
        box.show();
        QTest::keyClick(&box, Qt::Key_Escape);
        return box.result();
    });
}

void TestInspectorActions::resetGeometry_data()
{
    // Both lists hold x, y, width and height in that order, which are properties 3 to 6.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    // A width of 1.5 is cut to 1, which leaves room only for an x of 0.
    QTest::newRow("too wide") << QStringList{"0.2", "0.1", "1.5", "0.5"} << QStringList{"0", "0.1", "1", "0.5"};
    // 0.8 + 0.4 passes the edge at 1, so x moves back to 1 - 0.4 = 0.6 and the width stays.
    QTest::newRow("past the right edge") << QStringList{"0.8", "0.1", "0.4", "0.5"}
                                         << QStringList{"0.6", "0.1", "0.4", "0.5"};
    // A height of 0 is raised to 0.01, so that the item does not vanish.
    QTest::newRow("no height") << QStringList{"0.1", "0.1", "0.5", "0"} << QStringList{"0.1", "0.1", "0.5", "0.01"};
}

void TestInspectorActions::resetGeometry()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    for (int i = 0; i < 4; ++i)
        m_block->setProperty(3 + i, before.at(i));
    // Not one of the four measures: this property has to return to the template's value, as
    // checked below.
    m_block->setProperty(13, QStringLiteral("0.7"));
    m_fixture.select({m_block->path()});
    answerReset(QMessageBox::Yes);
    const int undo = m_fixture.undoIndex();
    m_fixture.widget<QPushButton>(QStringLiteral("pushButtonResetWidgetGeometry"))->click();
    QCOMPARE(m_boxTexts,
             QStringList{"<h3>Reset settings</h3>This will reset selected item Geometry settings."});
    for (int i = 0; i < 4; ++i)
        QCOMPARE(m_block->getProperty(3 + i), after.at(i));
    QCOMPARE(m_block->getProperty(13), m_fixture.editor()->templateBlocks()->at(0)->getProperty(13));
    // The reset pushes no command, so it cannot be taken back from the undo stack.
    QCOMPARE(m_fixture.undoIndex(), undo);
}

void TestInspectorActions::resetStyleKeepsPlayback()
{
    CStyle *style = m_block->style();
    CStyle *project = InspectorTestFixture::magazine()->style();
    // 8 lies outside the range of rows this reset leaves alone, 35 and 45 inside it.
    style->setProperty(8, QStringLiteral("#123456"));
    style->setProperty(35, QStringLiteral("#654321"));
    style->setProperty(45, QStringLiteral("#abcdef"));
    // Rows 34 to 60 are recorded as a whole, so that a row the case did not set itself is covered
    // too.
    QStringList kept;
    for (int i = 34; i <= 60; ++i)
        kept.append(style->getProperty(i));
    m_fixture.select({m_block->path()});
    answerReset(QMessageBox::Yes);
    const int undo = m_fixture.undoIndex();
    m_fixture.widget<QPushButton>(QStringLiteral("pushButtonResetWidgetStyle"))->click();
    for (int i = 34; i <= 60; ++i)
        QCOMPARE(style->getProperty(i), kept.at(i - 34));
    // 33 and 61 are the direct neighbours of the kept range and catch a limit that is off by one.
    // 0 and the last row cover the ends.
    for (int i : {0, 8, 33, 61, style->propertiesCount() - 1})
        QCOMPARE(style->getProperty(i), project->getProperty(i));
    QCOMPARE(m_fixture.undoIndex(), undo);
}

void TestInspectorActions::resetContentKeeps_data()
{
    QTest::addColumn<QString>("kind");
    // The indexes of the settings that must survive the reset for this kind; the rest go back to
    // the template's values.
    QTest::addColumn<QList<int>>("kept");
    QTest::newRow("article text") << "Article" << QList<int>{0};
    QTest::newRow("controls") << "Controls" << QList<int>{0, 3, 4, 11, 12};
    QTest::newRow("map key") << "GoogleMaps" << QList<int>{1};
    // A variable has no widget settings to reset.
    QTest::newRow("string variable") << "VarString" << QList<int>{0};
}

void TestInspectorActions::resetContentKeeps()
{
    QFETCH(QString, kind);
    QFETCH(QList<int>, kept);
    CBlock *block = addBlock(m_second, kind);
    QVERIFY(block);
    CAbstractGeneratedClass *delegate = block->delegate();
    // The template blocks are looked up by the block's delegate type, which gives a block of the
    // same kind with untouched settings.
    const CAbstractGeneratedClass *defaults = m_fixture.editor()->templateBlocks()->at(block->delegateType())->delegate();
    // Each kept setting gets a value of its own: text, or the last choice of an enumeration.
    for (int index : kept) {
        const bool isText = delegate->propertyType(index) == QMetaType::QString;
        delegate->setProperty(index, isText ? QStringLiteral("mine %1").arg(index) : QStringLiteral("2"));
    }
    // Read back after setting, so the comparison uses the form in which the delegate keeps the
    // value.
    QMap<int, QString> values;
    for (int index : kept)
        values.insert(index, delegate->getProperty(index));
    m_fixture.select({block->path()});
    answerReset(QMessageBox::Yes);
    const int undo = m_fixture.undoIndex();
    // Found by name and called through the meta-object, so this test needs neither the panel's
    // header nor access to its method.
    QObject *panel = m_fixture.inspector()->findChild<QObject *>(QStringLiteral("CInspectorWidget"));
    QVERIFY(panel);
    QMetaObject::invokeMethod(panel, "resetWidget");
    QCOMPARE(m_boxTexts, QStringList{"<h3>Reset settings</h3>This will reset selected item content settings."});
    // Goes through all the settings, so one that is wrongly reset and one that is wrongly kept
    // both fail.
    for (int index = 0; index < delegate->propertiesCount(); ++index) {
        const QString expected = values.contains(index) ? values.value(index)
                                                         : const_cast<CAbstractGeneratedClass *>(defaults)->getProperty(index);
        QCOMPARE(delegate->getProperty(index), expected);
    }
    QCOMPARE(m_fixture.undoIndex(), undo);
}

void TestInspectorActions::resetVideoPlayback()
{
    CBlock *current = addBlock(m_second, QStringLiteral("Video"));
    CBlock *other = addBlock(m_second, QStringLiteral("Video"));
    CStyle *project = InspectorTestFixture::magazine()->style();
    // The opposite of the project's value, so that a reset to the project's value shows as a
    // change.
    const QString blurred = project->getProperty(39) == QLatin1String("true") ? "false" : "true";
    for (CBlock *block : {current, other}) {
        block->style()->setProperty(35, QStringLiteral("#010203"));
        block->style()->setProperty(39, blurred);
    }
    m_fixture.select({current->path(), other->path()});
    answerReset(QMessageBox::Yes);
    QMetaObject::invokeMethod(m_fixture.inspector()->findChild<QObject *>(QStringLiteral("CInspectorWidget")),
                              "resetWidget");
    // Row 35 goes back on both selected blocks, but row 39 below only on the current one, which is
    // the first selected.
    for (CBlock *block : {current, other})
        QCOMPARE(block->style()->getProperty(35), project->getProperty(35));
    QCOMPARE(current->style()->getProperty(39), project->getProperty(39));
    QCOMPARE(other->style()->getProperty(39), blurred);
}

void TestInspectorActions::resetStyleOfKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("styleIndex");
    QTest::addColumn<bool>("reset");
    // Rows 35 and 40 are tried on kinds that treat them in opposite ways: form controls reset 40
    // and keep 35, the PDF viewer the reverse. A text resets neither on the second block.
    QTest::newRow("form control's colour") << "Controls" << 40 << true;
    QTest::newRow("form control's playback") << "Controls" << 35 << false;
    QTest::newRow("pdf viewer's playback") << "PdfViewer" << 35 << true;
    QTest::newRow("pdf viewer's colour") << "PdfViewer" << 40 << false;
    QTest::newRow("text's playback") << "Article" << 35 << false;
}

// Besides its settings, a widget's reset returns the style rows of its kind to the project's: the playback
// bar of media, the colours of form controls. The second block shows it (the current one also gets the
// playback bar's rows back).
void TestInspectorActions::resetStyleOfKind()
{
    QFETCH(QString, kind);
    QFETCH(int, styleIndex);
    QFETCH(bool, reset);
    // New blocks for each row, so that no earlier reset affects their styles.
    CBlock *current = addBlock(m_second, kind);
    CBlock *other = addBlock(m_second, kind);
    CStyle *project = InspectorTestFixture::magazine()->style();
    other->style()->setProperty(styleIndex, QStringLiteral("#010203"));
    // If the project had this colour already, a reset and no reset would look the same.
    QVERIFY(other->style()->getProperty(styleIndex) != project->getProperty(styleIndex));
    m_fixture.select({current->path(), other->path()});
    answerReset(QMessageBox::Yes);
    QMetaObject::invokeMethod(m_fixture.inspector()->findChild<QObject *>(QStringLiteral("CInspectorWidget")),
                              "resetWidget");
    QCOMPARE(other->style()->getProperty(styleIndex),
             reset ? project->getProperty(styleIndex) : QStringLiteral("#010203"));
}

void TestInspectorActions::resetQuestion_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("kind");
    QTest::newRow("font, cancel") << "pushButtonResetFont" << int(QMessageBox::No) << "Font";
    QTest::newRow("interaction, escape") << "pushButtonResetWidgetInteraction" << int(QMessageBox::Escape)
                                         << "Interaction";
}

void TestInspectorActions::resetQuestion()
{
    QFETCH(QString, button);
    QFETCH(int, answer);
    QFETCH(QString, kind);
    // Both values are set for every row, so each answer is checked against the font and the
    // interaction setting alike. Neither may change when the question is turned down.
    m_block->style()->font()->setProperty(1, QStringLiteral("31"));
    m_block->setProperty(33, QStringLiteral("false"));
    m_fixture.select({m_block->path()});
    answerReset(QMessageBox::StandardButton(answer));
    m_fixture.widget<QPushButton>(button)->click();
    QCOMPARE(m_boxTexts, QStringList{QStringLiteral("<h3>Reset settings</h3>This will reset selected item ") + kind
                                     + QStringLiteral(" settings.")});
    QCOMPARE(m_block->style()->font()->getProperty(1), QStringLiteral("31"));
    QCOMPARE(m_block->getProperty(33), QStringLiteral("false"));
}

void TestInspectorActions::systemColourTable()
{
    CStyleMagazine *style = InspectorTestFixture::magazine()->magazineStyle();
    // Another case edits a colour in this shared style, so the table is filled from the defaults
    // first.
    style->setSystemColors(QString(CStyleMagazine::defaultSystemColors));
    auto *table = m_fixture.widget<QTableWidget>(QStringLiteral("tableSystemColor"));
    QCOMPARE(table->rowCount(), 35);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("label"));
    // The name stands in column 0 and the two colours in columns 1 and 3. Column 2 is a narrow
    // gap, as the widths below show.
    QCOMPARE(table->item(0, 1)->toolTip(), QStringLiteral("#ff000000"));
    QCOMPARE(table->item(0, 3)->toolTip(), QStringLiteral("#ffffffff"));
    QCOMPARE(table->item(0, 3)->background().color(), QColor(Qt::white));
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("secondaryLabel"));
    QCOMPARE(table->columnWidth(1), 40);
    QCOMPARE(table->columnWidth(2), 10);
    QCOMPARE(table->columnWidth(3), 40);
    // Counts the dialogs opened and turns each one down at once, so that a wrong one fails the
    // check instead of blocking the run.
    int dialogs = 0;
    CEditorHooks::setDialogHook([&dialogs](QDialog &) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    // Neither the name nor the gap is a colour, so a click on them must open nothing.
    m_fixture.inspector()->on_tableSystemColor_cellClicked(0, 0);
    m_fixture.inspector()->on_tableSystemColor_cellClicked(0, 2);
    QCOMPARE(dialogs, 0);
}

void TestInspectorActions::systemColourEdit()
{
    CStyleMagazine *style = InspectorTestFixture::magazine()->magazineStyle();
    style->setSystemColors(QString(CStyleMagazine::defaultSystemColors));
    const QStringList before = style->systemColors().split(QLatin1Char('|'));
    // The block's background names a system colour instead of holding a value, so it has to be
    // told when that colour changes.
    m_grouped->style()->setProperty(8, QStringLiteral("label"));
    // Made after the line above, so that setting the name is not counted.
    QSignalSpy resolved(m_grouped->style(), &CStyle::pageItemBackgroundColorChanged);
    auto *table = m_fixture.widget<QTableWidget>(QStringLiteral("tableSystemColor"));
    QRect placed;
    CEditorHooks::setDialogHook([&placed](QDialog &dialog) {
        // The geometry is noted before the typing, because Return closes the dialog.
        placed = dialog.geometry();
        auto *hex = dialog.findChild<QLineEdit *>(QStringLiteral("edit_hex"));
        if (!hex)
            return int(QDialog::Rejected);
        hex->selectAll();
        // The typed colour is taken at Return, which also closes the pop-up.
        QTest::keyClicks(hex, QStringLiteral("#80123456"));
        QTest::keyClick(hex, Qt::Key_Return);
        // The colour counts although the result is Rejected, since the dialog reports it at Return
        // and not through its result.
        return int(QDialog::Rejected);
    });
    m_fixture.inspector()->on_tableSystemColor_cellClicked(0, 3);
    QCOMPARE(placed.size(), QSize(400, 300));
    // QRect's bottomRight() lies one pixel inside the real corner, hence the added point. The
    // pop-up's lower right corner must touch the table's upper left one.
    QCOMPARE(placed.bottomRight() + QPoint(1, 1), table->mapToGlobal(QPoint(0, 0)));
    const QStringList after = style->systemColors().split(QLatin1Char('|'));
    // The entries are separated by "|" and their fields by ";": the name, then the two colours.
    // The click on column 3 changes the second colour only.
    QCOMPARE(after.first(), QStringLiteral("label;#ff000000;#80123456"));
    QCOMPARE(after.size(), 35);
    // Only the name and the two colours of the other entries are compared.
    for (int row = 1; row < after.size(); ++row)
        QCOMPARE(after.at(row).split(QLatin1Char(';')).mid(0, 3), before.at(row).split(QLatin1Char(';')).mid(0, 3));
    QVERIFY(resolved.count() >= 1);
    QCOMPARE(table->item(0, 3)->toolTip(), QStringLiteral("#80123456"));
}

void TestInspectorActions::helpLinks_data()
{
    QTest::addColumn<QString>("button");
    // The interaction button leads to different help for a page and for a block, so the row says
    // which one is selected.
    QTest::addColumn<bool>("pageCurrent");
    QTest::addColumn<QString>("target");
    QTest::newRow("border") << "pushButtonInfoWidgetStyleBorder" << false << "widget.html#border";
    QTest::newRow("interaction, page") << "pushButtonInfoWidgetInteraction" << true << "page.html#interaction";
    QTest::newRow("interaction, block") << "pushButtonInfoWidgetInteraction" << false << "widget.html#interaction";
    QTest::newRow("page icon") << "pushButtonInfoPageIcon" << true << "page.html#scrollbar";
    QTest::newRow("group scroll bar") << "pushButtonInfoBlockGroupStyleScrollbar" << false << "page.html#scrollbar";
    QTest::newRow("download") << "pushButtonInfoProjectDownload" << false << "project.html#download";
}

void TestInspectorActions::helpLinks()
{
    QFETCH(QString, button);
    QFETCH(bool, pageCurrent);
    QFETCH(QString, target);
    m_fixture.select({pageCurrent ? m_page->path() : m_block->path()});
    m_fixture.widget<QPushButton>(button)->click();
    // Comparing the whole list also shows that one click opened one address only.
    QCOMPARE(m_urls, QStringList{CContentController::docsDomain() + QStringLiteral("/api/") + target});
}

void TestInspectorActions::helpForTab()
{
    m_fixture.inspector()->showHelpForTab(QStringLiteral("font"));
    // Without a tab name the documentation's start page opens.
    m_fixture.inspector()->showHelpForTab(QString());
    m_fixture.inspector()->on_pushButtonInfoCode_clicked();
    const QString site = CContentController::docsDomain();
    QCOMPARE(m_urls, (QStringList{site + "/reference/inspector/font", site, site + "/reference/inspector/code"}));
}

void TestInspectorActions::tabButtons()
{
    auto *tabs = m_fixture.widget<QTabWidget>(QStringLiteral("mainTabWidget"));
    auto *geometry = m_fixture.widget<QToolButton>(QStringLiteral("tbGeometry"));
    // Passing through the first tab makes the next line a real change, whichever tab was open
    // before.
    tabs->setCurrentIndex(0);
    tabs->setCurrentIndex(1);
    QVERIFY(geometry->isChecked());
    tabs->setCurrentWidget(m_fixture.widget<QWidget>(QStringLiteral("tabUserCode")));
    // The user code tab leaves the buttons as they are, so the last one checked stays checked.
    QVERIFY(geometry->isChecked());
}

void TestInspectorActions::tabStatistics()
{
    QVERIFY(CAnalytics::init(QStringLiteral("UA-TEST")));
    // Requests recorded before this point are skipped by the count below.
    const int earlier = m_analytics.records().size();
    // Emits the signal through the meta-object, which saves working out where on the tab bar to
    // click. Index 1 is the geometry tab.
    QMetaObject::invokeMethod(m_fixture.widget<QTabWidget>(QStringLiteral("mainTabWidget")), "tabBarClicked",
                              Q_ARG(int, 1));
    const auto appviews = [this, earlier] {
        int hits = 0;
        const QList<CHttpTestServer::Request> records = m_analytics.records().mid(earlier);
        for (const CHttpTestServer::Request &request : records) {
            const QList<QByteArray> fields = request.body.split('&');
            // A hit needs both fields in the same request. The body is split at "&", so whole
            // fields are compared and a longer name that merely contains this one does not count.
            hits += fields.contains("t=appview") && fields.contains("cd=I_Geometry");
        }
        return hits;
    };
    // The request travels over the network layer in its own time, so the count is polled for up to
    // ten seconds.
    QTRY_COMPARE_WITH_TIMEOUT(appviews(), 1, 10000);
    // Turned off again, so that later cases send nothing.
    CAnalytics::close();
}

void TestInspectorActions::groupRelayout()
{
    m_group->setGroupLayout(CEnums::LayoutList);
    m_group->setLayoutOrientation(Qt::Horizontal);
    m_grouped->setX(0.9);
    // Moving a block by hand does not lay the group out again at once. Without this check the last
    // line could pass for the wrong reason.
    QCOMPARE(m_grouped->x(), 0.9);
    m_fixture.select({m_group->path()});
    auto *spacing = m_fixture.widget<QDoubleSpinBox>(QStringLiteral("layoutSpacing"));
    spacing->setValue(spacing->value() + 1);
    // The new position depends on the layout, so the case asks only that the block has left 0.9,
    // and allows time for a relayout that comes later.
    QTRY_VERIFY_WITH_TIMEOUT(m_grouped->x() != 0.9, 5000);
}

void TestInspectorActions::downloads()
{
    m_fixture.widget<QPushButton>(QStringLiteral("pushButtonOpenDownloads"))->click();
    // The folder goes through the same hook as web links, as a file address, so no file manager
    // opens.
    QCOMPARE(m_urls, QStringList{QUrl::fromLocalFile(CAppPaths::downloadsPath()).toString()});
}

// Supplies main(). The generated code included below must follow the class, which has no header of
// its own.
KESTROVA_WIDGETS_TEST_MAIN(TestInspectorActions)
#include "tst_inspector_actions.moc"

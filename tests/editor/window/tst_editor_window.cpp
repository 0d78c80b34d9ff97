// The main window on a test engine: its state after construction, the process-wide host, the editor
// settings object, the host interface (warnings, busy state, moves, commands, modules) and the start-up
// functions (locale and translations, media back-end, package argument), and the orientation group.
#include "cactiongroup.h"
#include "utilities/cappaths.h"
#include "cautosaver.h"
#include "tree/cblock.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorbinder.h"
#include "ceditorhooks.h"
#include "ceditorstartup.h"
#include "cfulldisk.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "cundocommand.h"
#include "imoduleobject.h"
#include "imodulewidget.h"
#include "ui_ceditor.h"
#include "widgetstestmain.h"

#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QUndoStack>

namespace {
// What a warning box showed.
struct ShownBox
{
    QString text;
    QString informative;
    // Filled in place of the informative text when that is too long; viewWarning() checks that the
    // other one is then empty.
    QString detailed;
    QString styleSheet;
    // Empty when the box has no Yes button.
    QString button;
};
}

// The tests share one engine and one project of at least three pages, and those that need a window
// build their own CEditor on it. QtTest runs the slots in the order they are declared, and
// construction() has to stay the first to build a window, since it expects settings no window has
// written yet. Nothing clears the settings between tests; cleanup() resets just the two hooks. The
// translation, media back-end and package tests call static start-up functions and need no window.
class TestEditorWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void construction();
    void hostPointers();
    void properties_data();
    void properties();
    void propertiesInterface();
    void propertiesInDocument();
    void settingsBinding();
    void binderEditor();
    void tablePathByName();
    void compatibilityEntry();
    void viewWarning_data();
    void viewWarning();
    void editorDisabled_data();
    void editorDisabled();
    void moveRefused_data();
    void moveRefused();
    void execCommand();
    void moduleCommands();
    void scaleAndMessages();
    void orientationGroup();

    void translation_data();
    void translation();
    void mediaPluginOrder_data();
    void mediaPluginOrder();
    void packageArgument_data();
    void packageArgument();
    void autosaveOnFullDisk();

private:
    ShownBox showWarning(const QString &informative);
};

void TestEditorWindow::initTestCase()
{
    // Default-built QSettings objects find their storage by these names, so they come before the
    // first use of the settings.
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova"));
    QCOMPARE(CContentController::initTest(CContentController::Editor), CContentController::InitOk);
    // The master page "0" and two pages after it.
    CMagazine *magazine = CContentController::instance()->project()->magazine();
    // The rows of moveRefused() name pages "1" and "2" by position, so both have to exist. The
    // loop adds just what is missing if the new project already has pages.
    while (magazine->pageCount() < 3)
        magazine->createPage();
}

void TestEditorWindow::cleanup()
{
    // The hooks hold lambdas that refer to locals of the test that set them, so they are dropped
    // after each test, also when it failed halfway.
    CEditorHooks::setMessageBoxHook({});
    CEditorHooks::setOpenUrlHook({});
}

void TestEditorWindow::construction()
{
    // The first window writes this key, as the end of this test checks, so a window built in an
    // earlier test would make this line fail.
    QVERIFY(!QSettings().contains(QStringLiteral("firstRun")));
    CEditor editor;
    CMagazine *magazine = editor.magazine();
    QCOMPARE(editor.currentBase(), static_cast<CBase *>(magazine));
    // The empty path stands for the project itself, which is also the current object of a new
    // window.
    QCOMPARE(editor.currentPath(), QString());
    QCOMPARE(editor.scale(), 1.0);
    QVERIFY(editor.rotateMagazine());
    // The preview starts with the default device size, the same 1920 and 1080 that
    // properties_data() lists as defaults.
    QCOMPARE(editor.previewWidth(), 1920);
    QCOMPARE(editor.previewHeight(), 1080);
    // A QUndoStack at its limit deletes its oldest command on each push, so at most 100 steps can
    // be undone.
    QCOMPARE(editor.undoStack()->undoLimit(), 100);
    QVERIFY(!editor.isPathSelected(QString()));
    QVERIFY(!editor.isPathHighlighted(QString()));
    QVERIFY(editor.selectedBlockPathsOfType(CBlock::Article).isEmpty());

    const QList<CBlock *> *blocks = editor.templateBlocks();
    QCOMPARE(blocks->size(), 27);
    for (int kind = 0; kind < blocks->size(); ++kind) {
        // A template's place in the list equals its type number. A new block type therefore has to
        // be added at the matching position, and the count above raised with it.
        QCOMPARE(int(blocks->at(kind)->delegateType()), kind);
        // The templates have no parent; they stand outside the project's tree.
        QVERIFY(!blocks->at(kind)->parent());
    }
    // The cast gives the window's object the base type that the project stores, so the two
    // pointers can be compared.
    QCOMPARE(magazine->getPluggedObject(QStringLiteral("editorProperties")),
             static_cast<CAbstractGeneratedClass *>(editor.properties()));
    // The window is not shown here, so isVisible() would be false for all of these; isHidden()
    // tells whether the widget itself was hidden.
    QVERIFY(editor.ui()->errorStatus->isHidden());
    QVERIFY(editor.ui()->fixErrorButton->isHidden());
    QVERIFY(editor.ui()->progressBarPreview->isHidden());
    QVERIFY(editor.ui()->frameQmlEditor->isHidden());
    QCOMPARE(editor.ui()->splitter->handleWidth(), 4);
    QCOMPARE(editor.ui()->buttonOpenWidgets->menu(), editor.ui()->menuWidgets);
    QCOMPARE(editor.ui()->buttonOpenWidgets->text(), QStringLiteral("Widgets"));
    QVERIFY(QSettings().value(QStringLiteral("firstRun")).toBool());
    // The QML side sees the window's properties by name.
    QCOMPARE(editor.property("properties").value<CEditorProperties *>(), editor.properties());
    QCOMPARE(editor.property("currentBase").value<CBase *>(), static_cast<CBase *>(magazine));
}

// The window is the process-wide host while it lives, and it leaves nothing behind when it goes.
void TestEditorWindow::hostPointers()
{
    // Also shows that the window of the test before this one cleared the pointer when it was
    // destroyed.
    QCOMPARE(CEditor::instance(), nullptr);
    CMagazine *magazine = CContentController::instance()->project()->magazine();
    // The second round proves that a new window can register again after the first has gone, on
    // the same project.
    for (int round = 0; round < 2; ++round) {
        auto editor = std::make_unique<CEditor>();
        QObject *object = editor.get();
        QCOMPARE(qobject_cast<IEditor *>(object), static_cast<IEditor *>(editor.get()));
        // The interface is a second base of the window, so its address may differ from that of the
        // QObject. Both the cast and the lookup by name have to give the interface part, which the
        // static_cast computes for comparison.
        QCOMPARE(object->qt_metacast("IEditor"), static_cast<void *>(static_cast<IEditor *>(editor.get())));
        QCOMPARE(CEditor::instance(), editor.get());
        QCOMPARE(magazine->getPluggedObject(QStringLiteral("editorProperties")),
                 static_cast<CAbstractGeneratedClass *>(editor->properties()));
        editor.reset();
        QCOMPARE(CEditor::instance(), nullptr);
        // The project outlives the window, so a settings object left plugged in would be a
        // dangling pointer in it.
        QCOMPARE(magazine->getPluggedObject(QStringLiteral("editorProperties")), nullptr);
    }
}

void TestEditorWindow::properties_data()
{
    // The index is the property's position in the table. "input" is the text handed to
    // setProperty() and "stored" the text read back, which differ where the text is converted.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("stored");
    QTest::newRow("pageLayout") << 0 << "pageLayout" << 2 << "1" << "3" << "3";
    // Case matters: "True" is not taken as true and is stored as false.
    QTest::newRow("compatibility") << 1 << "mobileOSCompatibilityMode" << 1 << "true" << "True" << "false";
    QTest::newRow("scale") << 2 << "scale" << 2 << "0" << "4" << "4";
    // Text that is not a number is accepted and becomes 0 instead of being refused.
    QTest::newRow("deviceWidth") << 3 << "deviceWidth" << 2 << "1920" << "x" << "0";
    QTest::newRow("deviceHeight") << 4 << "deviceHeight" << 2 << "1080" << "720" << "720";
    // The number comes back with six significant digits, so 2.6251234 reads as 2.62512.
    QTest::newRow("deviceDensity") << 5 << "deviceDensity" << 6 << "1" << "2.6251234" << "2.62512";
    QTest::newRow("deviceOs") << 6 << "deviceOs" << 2 << "0" << "2" << "2";
    QTest::newRow("devicePhone") << 7 << "devicePhone" << 1 << "true" << "false" << "false";
    QTest::newRow("deviceStatusBar") << 8 << "deviceStatusBar" << 2 << "20" << "24" << "24";
    QTest::newRow("deviceMockup") << 9 << "deviceMockup" << 10 << "" << "pixel.png" << "pixel.png";
    QTest::newRow("deviceImage") << 10 << "deviceImage" << 1 << "true" << "false" << "false";
}

// Each row: name, type, default, the text form of a set value, one change signal, and reset.
void TestEditorWindow::properties()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QString, defaultText);
    QFETCH(QString, input);
    QFETCH(QString, stored);
    CEditorProperties properties;
    QCOMPARE(properties.propertyName(index), name);
    QCOMPARE(properties.propertyType(index), type);
    QCOMPARE(properties.getProperty(index), defaultText);
    QVERIFY(!properties.xmlFilterProperty(index));
    const QMetaObject *meta = properties.getQObject()->metaObject();
    const QMetaProperty qtProperty = meta->property(meta->indexOfProperty(qPrintable(name)));
    QVERIFY(qtProperty.isValid());
    // The Qt property is read-only, so writing by name through the meta-object is not possible;
    // values change through the setters or through setProperty() with an index.
    QVERIFY(!qtProperty.isWritable());
    // The spy takes the signal from the property's own declaration, so a property with a missing
    // or wrong notify signal fails its row.
    QSignalSpy changes(&properties, qtProperty.notifySignal());
    QVERIFY(properties.setProperty(index, input));
    QCOMPARE(properties.getProperty(index), stored);
    // A signal is due only when the value really changes. Each row at present stores something
    // other than its default and so expects 1; a row that stores the default would expect 0.
    QCOMPARE(changes.count(), stored == defaultText ? 0 : 1);
    // The same text again is still accepted, but adds no signal.
    QVERIFY(properties.setProperty(index, input));
    QCOMPARE(changes.count(), stored == defaultText ? 0 : 1);
    properties.reset();
    QCOMPARE(properties.getProperty(index), defaultText);
    // The reset is the second real change: one signal for leaving the default and one for
    // returning to it.
    QCOMPARE(changes.count(), stored == defaultText ? 0 : 2);
}

void TestEditorWindow::propertiesInterface()
{
    CEditorProperties properties;
    QCOMPARE(properties.propertiesCount(), 11);
    // The valid indexes are 0 to 10. Outside them reading gives an empty name, the type -1 or an
    // empty value, and writing returns false.
    QCOMPARE(properties.propertyName(11), QString());
    QCOMPARE(properties.propertyType(11), -1);
    QCOMPARE(properties.getProperty(-1), QString());
    QVERIFY(!properties.setProperty(11, QStringLiteral("1")));
    // The page layout and the scale, both enumerations, report one and the same nonzero number
    // here; the plain boolean at index 1 reports 0.
    QCOMPARE(properties.propertyEnumType(0), properties.propertyEnumType(2));
    QVERIFY(properties.propertyEnumType(0) != 0);
    QCOMPARE(properties.propertyEnumType(1), 0);
    // A new object's scale is 0, and this is the key that belongs to it.
    QCOMPARE(properties.propertyEnumKey(2, false), QStringLiteral("ScaleToFit"));
    QSignalSpy scale(&properties, &CEditorProperties::scaleChanged);
    properties.setScale(CEditorProperties::Scale50);
    QCOMPARE(scale.count(), 1);
    QCOMPARE(scale.at(0).at(0).value<CEditorProperties::ScaleMode>(), CEditorProperties::Scale50);
}

// Plugged into the project root, the editor settings travel with the document.
void TestEditorWindow::propertiesInDocument()
{
    CEditor editor;
    // An unusual text, so that finding it in the XML can come only from this setting. The project
    // is shared, but the settings object leaves it together with the window.
    editor.properties()->setDeviceMockup(QStringLiteral("tablet-frame"));
    const QString xml = QString::fromUtf8(editor.project()->generateXmlContent());
    // On failure the first 400 characters of the XML are printed.
    QVERIFY2(xml.contains(QStringLiteral("editorProperties")), qPrintable(xml.left(400)));
    QVERIFY(xml.contains(QStringLiteral("tablet-frame")));
}

// The zoom box and the compatibility switch show the editor settings and write them back directly.
void TestEditorWindow::settingsBinding()
{
    CEditor editor;
    CEditorProperties *properties = editor.properties();
    QAction *compatible = editor.ui()->actionMobile_compatible;
    QVERIFY(compatible->isChecked());
    // The change is tried both ways: the setting moves the switch, then the switch moves the
    // setting.
    properties->setMobileOSCompatibilityMode(false);
    QVERIFY(!compatible->isChecked());
    compatible->setChecked(true);
    QVERIFY(properties->mobileOSCompatibilityMode());
    // Editor settings changed from the window bypass the undo stack.
    QCOMPARE(editor.undoStack()->count(), 0);

    QSpinBox *zoom = editor.ui()->spinBoxScale;
    QVERIFY(properties->setProperty(CEditorProperties::RowScale, QStringLiteral("150")));
    QCOMPARE(zoom->value(), 150);
    QSignalSpy scale(properties, &CEditorProperties::scaleChanged);
    zoom->setValue(250);
    QCOMPARE(properties->getProperty(CEditorProperties::RowScale), QStringLiteral("250"));
    // One signal shows that the box and the setting do not keep answering each other: the new
    // value goes from the box to the setting and stops there.
    QCOMPARE(scale.count(), 1);
}

// The widget-settings panel asks the window by name to announce a table's path to the scenes, which hear
// the window's signal.
void TestEditorWindow::tablePathByName()
{
    CEditor editor;
    QSignalSpy announced(&editor, &CEditor::applyTableDelegatePath);
    // The call goes to what mainWindow() returns and is matched by name and argument type, so the
    // slot has to take a uint; an int argument would not find it.
    QVERIFY(QMetaObject::invokeMethod(editor.mainWindow(), "applyTableDelegatePath", Q_ARG(uint, 7u)));
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.at(0).at(0).toUInt(), 7u);
}

// The binders read the selection of the window while it lives.
void TestEditorWindow::binderEditor()
{
    // A static pointer, set by the window and null again once the window is destroyed. A binder
    // therefore has an editor to ask only between these two points.
    QCOMPARE(CEditorBinder::m_editor, nullptr);
    auto editor = std::make_unique<CEditor>();
    QCOMPARE(CEditorBinder::m_editor, static_cast<IEditor *>(editor.get()));
    editor.reset();
    QCOMPARE(CEditorBinder::m_editor, nullptr);
}

// Edit > Editor preferences > "Mobile compatible" follows the setting and sets it without undo.
void TestEditorWindow::compatibilityEntry()
{
    CEditor editor;
    CEditorProperties *properties = editor.properties();
    QMenu *preferences = editor.ui()->menuPreferences;
    QAction *compatible = editor.ui()->actionMobile_compatible;
    QVERIFY(preferences->actions().contains(compatible));
    QVERIFY(compatible->isChecked());

    // popup() returns at once, while exec() would block here until the menu closed and the click
    // below would not be reached.
    preferences->popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(preferences));
    // The position of an entry is known only after the menu has been laid out, which is why the
    // test waits for it to be exposed first.
    QTest::mouseClick(preferences, Qt::LeftButton, {}, preferences->actionGeometry(compatible).center());
    QVERIFY(!compatible->isChecked());
    QVERIFY(!properties->mobileOSCompatibilityMode());
    QCOMPARE(editor.undoStack()->count(), 0);

    // The other direction: the setting changes in code and the open window's entry follows.
    properties->setMobileOSCompatibilityMode(true);
    QVERIFY(compatible->isChecked());
    QCOMPARE(editor.undoStack()->count(), 0);
}

ShownBox TestEditorWindow::showWarning(const QString &informative)
{
    ShownBox shown;
    // The hook receives the box in place of a user. Its texts are copied because the box does not
    // outlive the call, and the returned Yes is taken as the answer.
    CEditorHooks::setMessageBoxHook([&shown](QMessageBox &box) {
        QAbstractButton *yes = box.button(QMessageBox::Yes);
        shown = {box.text(), box.informativeText(), box.detailedText(), box.styleSheet(),
                 yes ? yes->text() : QString()};
        return int(QMessageBox::Yes);
    });
    // Declared after "shown", so the window is destroyed first and the hook can still write to the
    // result until then.
    CEditor editor;
    // Called by name, as the window's other parts do not need to be friends of the test; the two
    // arguments have to match the slot's types.
    QMetaObject::invokeMethod(&editor, "viewWarning", Q_ARG(QString, QStringLiteral("Title")),
                              Q_ARG(QString, informative));
    return shown;
}

void TestEditorWindow::viewWarning_data()
{
    QTest::addColumn<QString>("informative");
    QTest::addColumn<bool>("detailed");
    QTest::addColumn<QString>("styleSheet");
    // Fifty characters is the last length shown as informative text; one more moves the whole text
    // to the details.
    QTest::newRow("50 characters") << QString(50, QLatin1Char('a')) << false << QString();
    // An empty style sheet next to "detailed" means that the exact width is not checked, as it
    // depends on the font.
    QTest::newRow("51 characters") << QString(51, QLatin1Char('a')) << true << QString();
    // 2000 letters are wider than the limit in any usual font, so here the width is known: it is
    // cut to 1030 pixels.
    QTest::newRow("a very long line") << QString(2000, QLatin1Char('w')) << true
                                      << QStringLiteral("QMessageBoxDetailsText{min-width: 1030px;}");
}

void TestEditorWindow::viewWarning()
{
    QFETCH(QString, informative);
    QFETCH(bool, detailed);
    QFETCH(QString, styleSheet);
    const ShownBox shown = showWarning(informative);
    QCOMPARE(shown.text, QStringLiteral("Title"));
    QCOMPARE(shown.button, QStringLiteral("Ok"));
    QCOMPARE(shown.detailed, detailed ? informative : QString());
    QCOMPARE(shown.informative, detailed ? QString() : informative);
    // Three cases: an exact style sheet, a details width of unknown size, or no style sheet at all
    // for a short text.
    if (!styleSheet.isEmpty())
        QCOMPARE(shown.styleSheet, styleSheet);
    else if (detailed)
        QVERIFY(shown.styleSheet.startsWith(QStringLiteral("QMessageBoxDetailsText{min-width: ")));
    else
        QVERIFY(shown.styleSheet.isEmpty());
}

void TestEditorWindow::editorDisabled_data()
{
    QTest::addColumn<bool>("scriptingBefore");
    // The column says whether scripting is disabled beforehand, so "false" is the row where
    // scripts are on.
    QTest::newRow("scripts on") << false;
    QTest::newRow("scripts suspended") << true;
}

// Busy twice then idle: scripts are suspended while busy and come back as they were; one signal each way.
void TestEditorWindow::editorDisabled()
{
    QFETCH(bool, scriptingBefore);
    CEditor editor;
    editor.setScriptingDisabled(scriptingBefore);
    QSignalSpy busy(&editor, &CEditor::busyChanged);
    editor.setEditorDisabled(true);
    // The second call must not remember the suspended state as the earlier one. If it did, the row
    // with scripts on would end with scripts still disabled.
    editor.setEditorDisabled(true);
    QVERIFY(editor.busy());
    QVERIFY(editor.scriptingDisabled());
    QVERIFY(!editor.ui()->menuBar->isEnabled());
    QVERIFY(!editor.ui()->centralwidget->isEnabled());
    QVERIFY(!editor.ui()->dndWidget->isEnabled());
    editor.setEditorDisabled(false);
    // Going idle restores the remembered value; it does not simply switch scripts on.
    QCOMPARE(editor.scriptingDisabled(), scriptingBefore);
    QVERIFY(editor.ui()->menuBar->isEnabled());
    // Three calls but two changes, as the repeated one stays silent.
    QCOMPARE(busy.count(), 2);
    QCOMPARE(busy.at(0).at(0).toBool(), true);
    QCOMPARE(busy.at(1).at(0).toBool(), false);
}

void TestEditorWindow::moveRefused_data()
{
    // Paths count from 0 under the project, so "0" is the master page, and an empty parent is the
    // project itself. The row is the position asked for under that parent.
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<int>("row");
    QTest::newRow("the master page") << QStringList({"0"}) << QString() << 1;
    QTest::newRow("a page into the master page") << QStringList({"1"}) << "0" << 0;
    QTest::newRow("a page into a page") << QStringList({"2"}) << "1" << 0;
    // Row 0 is the master page's place, so no other page may be put there.
    QTest::newRow("row 0 of the project") << QStringList({"2"}) << QString() << 0;
    // No page "7" exists, so the target cannot be found and the move is refused.
    QTest::newRow("under a missing object") << QStringList({"1"}) << "7" << 0;
}

void TestEditorWindow::moveRefused()
{
    QFETCH(QStringList, paths);
    QFETCH(QString, parent);
    QFETCH(int, row);
    CEditor editor;
    // Starts as true, so a call that failed to write its result could not pass for a refusal.
    bool moved = true;
    QVERIFY(QMetaObject::invokeMethod(&editor, "moveItems", Q_RETURN_ARG(bool, moved),
                                      Q_ARG(QStringList, paths), Q_ARG(QString, parent), Q_ARG(int, row)));
    QVERIFY(!moved);
    // A refused move leaves no empty step for the user to undo.
    QCOMPARE(editor.undoStack()->count(), 0);
}

void TestEditorWindow::execCommand()
{
    CEditor editor;
    // Has to be registered before the call that prints it. The test also fails if the warning does
    // not appear, so this checks the message as well as hiding it.
    QTest::ignoreMessage(QtWarningMsg, "Error: execCommand(null)");
    editor.execCommand(nullptr);
    QCOMPARE(editor.undoStack()->count(), 0);
    auto *command = new CUndoCommand(QStringLiteral("Change"));
    editor.execCommand(command);
    QCOMPARE(editor.undoStack()->count(), 1);
    // The stack takes the command itself, not a copy, and deletes it later, so the test must not
    // delete it.
    QCOMPARE(editor.undoStack()->command(0), command);
}

// A module's command is on the host's stack as soon as its emit returns; the bases answer qobject_cast.
void TestEditorWindow::moduleCommands()
{
    CEditor editor;
    // Both modules are declared after the window, so they are destroyed before their host.
    IModuleObject object(&editor, nullptr);
    IModuleWidget widget(&editor, nullptr);
    QVERIFY(qobject_cast<IModule *>(&object));
    QVERIFY(qobject_cast<IModule *>(&widget));
    QCOMPARE(object.host, static_cast<IEditor *>(&editor));
    QCOMPARE(object.magazine(), editor.magazine());
    auto *first = new CUndoCommand(QStringLiteral("first"));
    emit object.execCommand(first);
    // Checked with no event loop in between: a queued connection would still show 0 here.
    QCOMPARE(editor.undoStack()->count(), 1);
    QCOMPARE(editor.undoStack()->command(0), first);
    auto *second = new CUndoCommand(QStringLiteral("second"));
    emit widget.execCommand(second);
    QCOMPARE(editor.undoStack()->count(), 2);
    QCOMPARE(editor.undoStack()->command(1), second);
}

void TestEditorWindow::scaleAndMessages()
{
    CEditor editor;
    QSignalSpy scale(&editor, &CEditor::scaleChanged);
    // A new window is already at 1.0, so setting it again is no change and gives no signal.
    editor.setScale(1.0);
    QCOMPARE(scale.count(), 0);
    editor.setScale(0.5);
    QCOMPARE(scale.count(), 1);
    // The window passes its scale on to the project.
    QCOMPARE(editor.magazine()->scale(), 0.5);

    editor.addMessage(QStringLiteral("Duplicated ids"));
    QVERIFY(!editor.ui()->errorStatus->isHidden());
    QVERIFY(!editor.ui()->fixErrorButton->isHidden());
    QCOMPARE(editor.ui()->errorStatus->text(), QStringLiteral("Duplicated ids"));
    // Removing the message also empties the label, so the old text cannot turn up again with the
    // next message.
    editor.removeMessage();
    QVERIFY(editor.ui()->errorStatus->isHidden());
    QVERIFY(editor.ui()->errorStatus->text().isEmpty());

    QUrl opened;
    CEditorHooks::setOpenUrlHook([&opened](const QUrl &url) {
        opened = url;
        return true;
    });
    editor.showHelpUrl(QStringLiteral("https://docs.example/help page.html"));
    QCOMPARE(opened.host(), QStringLiteral("docs.example"));
    // path() gives the decoded form, so the blank compares as a blank. A blank in the given text
    // must neither cut the address short nor be encoded twice.
    QCOMPARE(opened.path(), QStringLiteral("/help page.html"));

    editor.expandCodeEditor(true);
    QCOMPARE(editor.ui()->frameInspector->minimumWidth(), 800);
    editor.expandCodeEditor(false);
    QCOMPARE(editor.ui()->frameInspector->maximumWidth(), 300);
    // Collapsing restores both limits, so the inspector can again be between 240 and 300 pixels
    // wide.
    QCOMPARE(editor.ui()->frameInspector->minimumWidth(), 240);
    // The colours and their names are two lists read side by side, so they have to be equally
    // long.
    QCOMPARE(editor.getSystemColors().size(), editor.getSystemColorsNames().size());
    QVERIFY(!editor.getSystemColorsNames().isEmpty());
}

// The orientation buttons check their actions, which the window's group keeps exclusive; the group reports
// the checked one's position and only that.
void TestEditorWindow::orientationGroup()
{
    CEditor editor;
    Ui::CEditor *ui = editor.ui();
    auto *group = editor.findChild<CActionGroup *>();
    QVERIFY(group);
    // The order matters: an action's position in the group is the number it reports, so portrait
    // is 0 and landscape 1.
    QCOMPARE(group->actions(),
             (QList<QAction *>{ui->actionPortraitOrientation, ui->actionLandscapeOrientation}));
    QVERIFY(group->isExclusive());
    // Landscape is checked at first, so the table below has to begin with portrait. A first click
    // on landscape would change nothing and leave the spy empty.
    QVERIFY(ui->actionLandscapeOrientation->isChecked());
    QSignalSpy changes(group, &CActionGroup::checkedActionIdChanged);
    const struct
    {
        QToolButton *button;
        QAction *checked;
        QAction *unchecked;
        QToolButton *other;
        // The position in the group that has to be reported after the click.
        int id;
        // The size of the preview after the click: turning to portrait swaps the device's 1920 x
        // 1080.
        QSize preview;
    } clicks[] = {
        {ui->buttonDevicePortrait, ui->actionPortraitOrientation, ui->actionLandscapeOrientation,
         ui->buttonDeviceLandscape, 0, QSize(1080, 1920)},
        {ui->buttonDeviceLandscape, ui->actionLandscapeOrientation, ui->actionPortraitOrientation,
         ui->buttonDevicePortrait, 1, QSize(1920, 1080)},
    };
    for (const auto &click : clicks) {
        QTest::mouseClick(click.button, Qt::LeftButton);
        QVERIFY(click.checked->isChecked());
        QVERIFY(!click.unchecked->isChecked());
        QVERIFY(!click.other->isChecked());
        QCOMPARE(group->checkedActionId(), click.id);
        QVERIFY(!changes.isEmpty());
        // One click may give more than one signal, but each has to carry the newly checked
        // position. A report for the action being unchecked would show up here with the other
        // number.
        for (const QList<QVariant> &change : qAsConst(changes))
            QCOMPARE(change.at(0).toInt(), click.id);
        // Emptied so that the next click is judged by its own signals.
        changes.clear();
        QCOMPARE(QSize(editor.previewWidth(), editor.previewHeight()), click.preview);
    }
}

void TestEditorWindow::translation_data()
{
    QTest::addColumn<QLocale>("system");
    QTest::addColumn<QLocale>("chosen");
    QTest::addColumn<QString>("editorFile");
    QTest::addColumn<QString>("qtFile");
    // The fallback for the British and German rows too: a system language without its own
    // translation gets American English, and so does another kind of English.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("en_US") << english << english << "magazine_en.qm" << "qt_en_US";
    QTest::newRow("en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom) << english << "magazine_en.qm"
                           << "qt_en_US";
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << english << "magazine_en.qm"
                           << "qt_en_US";
    const QLocale russian(QLocale::Russian, QLocale::RussianFederation);
    // The editor's file is named by language alone, Qt's by language and country.
    QTest::newRow("ru_RU") << russian << russian << "magazine_ru.qm" << "qt_ru_RU";
}

void TestEditorWindow::translation()
{
    QFETCH(QLocale, system);
    QFETCH(QLocale, chosen);
    QFETCH(QString, editorFile);
    QFETCH(QString, qtFile);
    // The locale is passed in, so the rows give the same result on a machine of any language.
    const CEditorStartup::Translation translation = CEditorStartup::translationFor(system);
    QCOMPARE(translation.locale, chosen);
    QCOMPARE(translation.editorFile, editorFile);
    QCOMPARE(translation.qtFile, qtFile);
}

void TestEditorWindow::mediaPluginOrder_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QByteArray>("order");
    // With nothing stored the default is chosen and also written back, so the setting reads "Wmf"
    // afterwards.
    QTest::newRow("absent") << QVariant() << "Wmf" << QByteArray("w,d");
    QTest::newRow("DirectShow") << QVariant(QStringLiteral("DirectShow")) << "DirectShow" << QByteArray("d,w");
    // The comparison is exact: the lowercase spelling is not recognised and gets the default
    // order. It is left as stored, like the unknown name in the next row.
    QTest::newRow("directshow") << QVariant(QStringLiteral("directshow")) << "directshow" << QByteArray("w,d");
    QTest::newRow("D3D11") << QVariant(QStringLiteral("D3D11")) << "D3D11" << QByteArray("w,d");
}

void TestEditorWindow::mediaPluginOrder()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, after);
    QFETCH(QByteArray, order);
    QSettings settings;
    // The settings are not emptied between rows, so the value of the row before has to be removed,
    // above all for the row that needs it absent.
    settings.remove(QStringLiteral("videoBackend"));
    if (stored.isValid())
        settings.setValue(QStringLiteral("videoBackend"), stored);
    // Comes before the check of the stored value, since it is this call that may write the
    // default.
    QCOMPARE(CEditorStartup::mediaPluginOrder(settings), order);
    QCOMPARE(settings.value(QStringLiteral("videoBackend")).toString(), after);
}

void TestEditorWindow::packageArgument_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("package");
    // The ending is matched in any case, the first match wins over "c.oka", and the argument is
    // returned as it was typed.
    QTest::newRow("first package, any case") << QStringList({"Kestrova", "a.txt", "B.OKA", "c.oka"}) << "B.OKA";
    QTest::newRow("no argument: restore check") << QStringList({"Kestrova"}) << QString();
    // The first argument is the program's own name and is skipped, so its ending does not count.
    QTest::newRow("the program itself is not looked at") << QStringList({"x.oka", "notes.md"}) << QString();
    QTest::newRow("a document is not a package") << QStringList({"Kestrova", "magazine.mgp"}) << QString();
}

void TestEditorWindow::packageArgument()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, package);
    QCOMPARE(CEditorStartup::packageArgument(arguments), package);
}

void TestEditorWindow::autosaveOnFullDisk()
{
    // The older autosave stays whole; no saved(), and a warning naming the file and the reason.
    CFullDisk disk(1024 * 1024, CAppPaths::cachePath());
    CAutosaver autosaver;
    QSignalSpy saved(&autosaver, &CAutosaver::saved);
    // Saved while the disk still has room, to have an older file that the failed attempt could
    // damage.
    autosaver.autosave("<magazine/>");
    QCOMPARE(saved.count(), 1);
    QFile file(CAutosaver::autosaveFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Kept in memory for the comparison at the end, and read before the disk is filled.
    const QByteArray older = file.readAll();
    file.close();
    disk.fill();
    // The text has to match the printed warning exactly, including the quotes around the reason,
    // and has to be announced before the call.
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(QStringLiteral("autosave skipped: \"Unable to write %1: No space left on device\"")
                                        .arg(CAutosaver::autosaveFilePath())));
    autosaver.autosave("<magazine><children><page/></children></magazine>");
    // Still the one signal from the first save: the failed attempt does not report success.
    QCOMPARE(saved.count(), 1);
    // The file is opened anew by its path, so it also shows a file that was replaced and not just
    // written over.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), older);
}

KESTROVA_WIDGETS_TEST_MAIN(TestEditorWindow)
#include "tst_editor_window.moc"

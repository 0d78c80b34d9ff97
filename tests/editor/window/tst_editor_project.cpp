// The editor's project commands driven through its actions: open, edit, save as, the recent list and its
// File entries, the caption, the save question before New and on closing, failed opens and saves.
#include "addpagecommand.h"
#include "utilities/cappaths.h"
#include "ccachecontroller.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorhooks.h"
#include "cfulldisk.h"
#include "tree/cmagazine.h"
#include "properties/cobjectpropertyselector.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "csampleproject.h"
#include "utilities/cvariables.h"
#include "nestedpagesbox.h"
#include "ui_ceditor.h"
#include "widgetstestmain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QQuickView>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>

#include <algorithm>

namespace {
// Answers the next boxes by the text of the button to click, recording each box's text.
struct BoxAnswers
{
    QStringList answers;
    QStringList texts;
    QStringList titles;

    void install()
    {
        CEditorHooks::setMessageBoxHook([this](QMessageBox &box) {
            // The sample's page inside a page makes each opening warn; that warning is only confirmed.
            if (KestrovaTest::isNestedPagesBox(box))
                return int(QMessageBox::Ok);
            texts << box.text();
            titles << box.windowTitle();
            const QString answer = answers.isEmpty() ? QString() : answers.takeFirst();
            for (QAbstractButton *button : box.buttons()) {
                if (button->text() == answer)
                    return int(box.standardButton(button));
            }
            return int(QMessageBox::Ok);
        });
    }
};

const QString Dash = QString(QChar(0x2013));
}

class TestEditorProject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openEditSaveAsAndReopen();
    void saveAsExtension_data();
    void saveAsExtension();
    void saveWritesDesignValues();
    void untitledCaption();
    void recentList();
    void recentMenu();
    void goneRecentEntryLeavesTheList();
    void openRefusesNonPackage();
    void saveQuestionBeforeNew_data();
    void saveQuestionBeforeNew();
    void closeChangedTitledProject();
    void failedSaveKeepsProjectOpenAndChanged();
    void saveOnFullDisk_data();
    void saveOnFullDisk();
    void saveSiteOnFullCache();
    void closeUnchangedUntitledProject_data();
    void closeUnchangedUntitledProject();

private:
    void openThroughAction(CEditor &editor, const QString &path, int pages);
    void edit(CEditor &editor);
    void waitIdle(CEditor &editor);
    QString copyOfSample(const QString &name);

    QTemporaryDir m_folder;
    QString m_sample;
    int m_samplePages = 0;
    QString m_dialogAnswer;
    int m_dialogs = 0;
    BoxAnswers m_boxes;
};

void TestEditorProject::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.0.0101"));
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    QCOMPARE(CContentController::initTest(CContentController::Editor), CContentController::InitOk);
    m_sample = m_folder.filePath(QStringLiteral("sample.oka"));
    const KestrovaTest::ToolResult tool = KestrovaTest::runTool({QStringLiteral("sample"), m_sample});
    QVERIFY2(tool.exitCode == 0, qPrintable(tool.err));
    CMagazine magazine;
    magazine.resetMagazine();
    CSampleProject::build(&magazine);
    m_samplePages = magazine.pageCount();
    QVERIFY(m_samplePages > 1);
    CEditorHooks::setFileDialogHook([this](CEditorHooks::FileDialogKind, const QString &, const QString &,
                                           const QString &) {
        ++m_dialogs;
        return m_dialogAnswer;
    });
}

void TestEditorProject::init()
{
    QSettings().clear();
    m_dialogAnswer.clear();
    m_dialogs = 0;
    m_boxes = BoxAnswers();
    m_boxes.install();
}

void TestEditorProject::cleanup()
{
    CEditorHooks::setMessageBoxHook({});
}

QString TestEditorProject::copyOfSample(const QString &name)
{
    const QString path = m_folder.filePath(name);
    QFile::remove(path);
    if (!QFile::copy(m_sample, path))
        return QString();
    return path;
}

void TestEditorProject::waitIdle(CEditor &editor)
{
    QTRY_VERIFY_WITH_TIMEOUT(editor.cacheController()->currentOperation() == CCacheController::Idle
                                 && !editor.resetInProgress(),
                             30000);
}

void TestEditorProject::openThroughAction(CEditor &editor, const QString &path, int pages)
{
    m_dialogAnswer = path;
    editor.ui()->actionOpen->trigger();
    waitIdle(editor);
    QTRY_COMPARE_WITH_TIMEOUT(editor.magazine()->pageCount(), pages, 30000);
}

void TestEditorProject::edit(CEditor &editor)
{
    editor.execCommand(new AddPageCommand(editor.magazine()));
}

void TestEditorProject::openEditSaveAsAndReopen()
{
    const QString path = copyOfSample(QStringLiteral("open.oka"));
    CEditor editor;
    auto *view = new QQuickView;
    view->resize(640, 320);
    editor.setView(view);
    editor.show();
    // An opening is one busy time, from the reset to the end of the load: the window is not enabled
    // between its clean-ups and its import, and is enabled again at the end.
    QSignalSpy busy(&editor, &CEditor::busyChanged);
    // It turns busy before its progress dialog shows, so the paint the dialog's wait brings (a window's
    // first one when it opens a package at start) already shows it busy.
    bool dialogBeforeBusy = false;
    {
        QObject watch;
        connect(&editor, &CEditor::busyChanged, &watch, [&dialogBeforeBusy](bool nowBusy) {
            const QWidgetList windows = QApplication::topLevelWidgets();
            const auto shownDialog = [](const QWidget *window) {
                return qobject_cast<const QProgressDialog *>(window) && window->isVisible();
            };
            if (nowBusy)
                dialogBeforeBusy = std::any_of(windows.cbegin(), windows.cend(), shownDialog);
        });
        openThroughAction(editor, path, m_samplePages);
        QTRY_COMPARE(busy.count(), 2);
    }
    QVERIFY(!dialogBeforeBusy);
    QCOMPARE(busy.at(0).at(0).toBool(), true);
    QCOMPARE(busy.at(1).at(0).toBool(), false);
    QVERIFY(editor.ui()->centralwidget->isEnabled());
    QCOMPARE(editor.windowTitle(), path + QStringLiteral("[*] ") + Dash + QStringLiteral(" Kestrova"));
    QVERIFY(!editor.isWindowModified());

    edit(editor);
    QVERIFY(editor.isWindowModified());
    QDir(m_folder.path()).mkpath(QStringLiteral("d"));
    m_dialogAnswer = m_folder.filePath(QStringLiteral("d/x"));
    editor.ui()->actionSaveAs->trigger();
    waitIdle(editor);
    const QString saved = m_folder.filePath(QStringLiteral("d/x.oka"));
    QTRY_VERIFY(QFileInfo(saved).isFile());
    QVERIFY(!editor.isWindowModified());
    QVERIFY(m_boxes.texts.isEmpty());

    const QImage preview(CAppPaths::recentFilesPath() + QStringLiteral("x.png"));
    QVERIFY(!preview.isNull());
    QVERIFY(preview.width() <= 320 && preview.height() <= 320);
    QCOMPARE(qMax(preview.width(), preview.height()), 320);

    QAction *first = editor.ui()->menu_File->actions().at(
        editor.ui()->menu_File->actions().indexOf(editor.ui()->actionPrint) - 6);
    QCOMPARE(first->text(), QStringLiteral("&1 x.oka"));
    first->trigger();
    waitIdle(editor);
    QTRY_COMPARE_WITH_TIMEOUT(editor.magazine()->pageCount(), m_samplePages + 1, 30000);
    QVERIFY(editor.undoStack()->isClean());
    QCOMPARE(editor.windowTitle(), saved + QStringLiteral("[*] ") + Dash + QStringLiteral(" Kestrova"));
    QVERIFY(m_boxes.texts.isEmpty());
}

void TestEditorProject::saveAsExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("appended") << "plain" << "plain.oka";
    QTest::newRow("capitals kept") << "Y.OKA" << "Y.OKA";
}

void TestEditorProject::saveAsExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    CEditor editor;
    edit(editor);
    m_dialogAnswer = m_folder.filePath(typed);
    editor.ui()->actionSaveAs->trigger();
    waitIdle(editor);
    QTRY_VERIFY(QFileInfo(m_folder.filePath(written)).isFile());
    QCOMPARE(QSettings().value(QStringLiteral("recentFileList")).toStringList().value(0),
             m_folder.filePath(written));
}

// A save while a script has changed values writes the design values and leaves the engine on them.
void TestEditorProject::saveWritesDesignValues()
{
    CEditor editor;
    edit(editor);
    const int pages = editor.magazine()->pageCount();
    CPage *page = editor.magazine()->pageAt(pages - 1);
    page->setTitle(QStringLiteral("Designed"));
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ScriptValue);
    page->setTitle(QStringLiteral("Set by a script"));
    m_dialogAnswer = m_folder.filePath(QStringLiteral("design.oka"));
    editor.ui()->actionSaveAs->trigger();
    waitIdle(editor);
    QTRY_VERIFY(QFileInfo(m_dialogAnswer).isFile());
    QCOMPARE(CObjectPropertySelector::instance()->type(), CObjectPropertySelector::ActualValue);
    QCOMPARE(page->title(), QStringLiteral("Designed"));
    openThroughAction(editor, m_folder.filePath(QStringLiteral("design.oka")), pages);
    QCOMPARE(editor.magazine()->pageAt(pages - 1)->title(), QStringLiteral("Designed"));
}

void TestEditorProject::untitledCaption()
{
    CEditor editor;
    editor.show();
    QCOMPARE(editor.windowTitle(), QStringLiteral("Untitled project[*] ") + Dash + QStringLiteral(" Kestrova"));
    QVERIFY(editor.isWindowModified());
}

void TestEditorProject::recentList()
{
    CEditor editor;
    for (int i = 0; i < 31; ++i)
        editor.addRecentFile(QStringLiteral("/p/f%1.oka").arg(i));
    QStringList list = QSettings().value(QStringLiteral("recentFileList")).toStringList();
    QCOMPARE(list.size(), 30);
    QCOMPARE(list.first(), QStringLiteral("/p/f30.oka"));
    QCOMPARE(list.last(), QStringLiteral("/p/f1.oka"));
    editor.addRecentFile(QStringLiteral("/p/f10.oka"));
    list = QSettings().value(QStringLiteral("recentFileList")).toStringList();
    QCOMPARE(list.size(), 30);
    QCOMPARE(list.first(), QStringLiteral("/p/f10.oka"));
    QCOMPARE(list.count(QStringLiteral("/p/f10.oka")), 1);
    editor.removeRecentFile(QStringLiteral("/p/f10.oka"));
    QCOMPARE(QSettings().value(QStringLiteral("recentFileList")).toStringList().first(),
             QStringLiteral("/p/f30.oka"));
}

// At most five numbered entries before Print, the separator only with entries.
void TestEditorProject::recentMenu()
{
    CEditor editor;
    const QList<QAction *> actions = editor.ui()->menu_File->actions();
    const int print = actions.indexOf(editor.ui()->actionPrint);
    QAction *separator = actions.at(print - 1);
    QVERIFY(separator->isSeparator());
    QVERIFY(!separator->isVisible());
    for (int i = 0; i < 7; ++i)
        editor.addRecentFile(QStringLiteral("/p/g%1.oka").arg(i));
    QStringList shown;
    for (int i = print - 6; i < print - 1; ++i) {
        QVERIFY(actions.at(i)->isVisible());
        shown << actions.at(i)->text();
    }
    QCOMPARE(shown, QStringList({"&1 g6.oka", "&2 g5.oka", "&3 g4.oka", "&4 g3.oka", "&5 g2.oka"}));
    QCOMPARE(actions.at(print - 2)->data().toString(), QStringLiteral("/p/g2.oka"));
    QVERIFY(separator->isVisible());
}

void TestEditorProject::goneRecentEntryLeavesTheList()
{
    const QString gone = m_folder.filePath(QStringLiteral("gone.oka"));
    CEditor editor;
    editor.addRecentFile(gone);
    QAction *entry = editor.ui()->menu_File->actions().at(
        editor.ui()->menu_File->actions().indexOf(editor.ui()->actionPrint) - 6);
    entry->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes.titles.size(), 1, 30000);
    QCOMPARE(m_boxes.titles.first(), QStringLiteral("Unable to open project file"));
    QVERIFY(QSettings().value(QStringLiteral("recentFileList")).toStringList().isEmpty());
    QVERIFY(!entry->isVisible());
    // The failed opening has ended: the window is usable again.
    waitIdle(editor);
    QVERIFY(!editor.busy());
    QVERIFY(editor.ui()->centralwidget->isEnabled());
}

void TestEditorProject::openRefusesNonPackage()
{
    CEditor editor;
    edit(editor);
    editor.openMagazine(m_folder.filePath(QStringLiteral("notes.txt")));
    QCOMPARE(m_boxes.titles, QStringList{QStringLiteral("Unable to open project file")});
    QVERIFY(!editor.undoStack()->isClean());
    QVERIFY(!editor.resetInProgress());
    QVERIFY(QSettings().value(QStringLiteral("recentFileList")).toStringList().isEmpty());
}

void TestEditorProject::saveQuestionBeforeNew_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("dialogs");
    QTest::newRow("cancel") << "Cancel" << 0;
    QTest::newRow("no") << "No" << 0;
    QTest::newRow("yes, save-as cancelled") << "Yes" << 1;
}

// Every answer but No leaves the changed project as it was.
void TestEditorProject::saveQuestionBeforeNew()
{
    QFETCH(QString, answer);
    QFETCH(int, dialogs);
    CEditor editor;
    edit(editor);
    const int pages = editor.magazine()->pageCount();
    m_boxes.answers << answer;
    editor.ui()->actionNew->trigger();
    QCOMPARE(m_boxes.texts, QStringList{QStringLiteral("<h3>Do you want to save the changes?</h3>")});
    QCOMPARE(m_dialogs, dialogs);
    QCOMPARE(editor.magazine()->pageCount(), pages);
    QVERIFY(!editor.undoStack()->isClean());
}

void TestEditorProject::closeChangedTitledProject()
{
    const QString path = copyOfSample(QStringLiteral("close.oka"));
    CEditor editor;
    editor.show();
    openThroughAction(editor, path, m_samplePages);
    edit(editor);
    m_boxes.answers << QStringLiteral("Yes");
    QVERIFY(!editor.close());
    QVERIFY(editor.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!editor.isVisible(), 30000);
    QCOMPARE(m_boxes.texts.size(), 1);
    QVERIFY(QFileInfo(path).size() > 0);
    editor.show();
    openThroughAction(editor, path, m_samplePages + 1);
}

// A package that cannot be written (its folder is a file) leaves the project open, changed and untouched
// by a waiting close; a later good save keeps it open.
void TestEditorProject::failedSaveKeepsProjectOpenAndChanged()
{
    QFile blocker(m_folder.filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CEditor editor;
    editor.show();
    edit(editor);
    m_dialogAnswer = blocker.fileName() + QStringLiteral("/x.oka");
    m_boxes.answers << QStringLiteral("Yes");
    QVERIFY(!editor.close());
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes.titles.size(), 2, 30000);
    QCOMPARE(m_boxes.titles.at(1), QStringLiteral("Unable to save project file"));
    waitIdle(editor);
    QVERIFY(editor.isVisible());
    QVERIFY(!editor.undoStack()->isClean());
    QVERIFY(editor.isWindowModified());

    m_dialogAnswer = m_folder.filePath(QStringLiteral("good.oka"));
    editor.ui()->actionSaveAs->trigger();
    waitIdle(editor);
    QTRY_VERIFY(QFileInfo(m_dialogAnswer).isFile());
    QTest::qWait(50);
    QVERIFY(editor.isVisible());
    QCOMPARE(m_boxes.titles.size(), 2);
}

void TestEditorProject::saveOnFullDisk_data()
{
    // The package on a full disk, or the cache's document it is made from that cannot be written: one
    // warning naming the file and the reason, the older package as it was, the project still changed.
    QTest::addColumn<bool>("cacheDocument");
    QTest::newRow("package on a full disk") << false;
    QTest::newRow("cache document unwritable") << true;
}

void TestEditorProject::saveOnFullDisk()
{
    QFETCH(bool, cacheDocument);
    CFullDisk disk;
    const QString target = disk.filePath(QStringLiteral("full.oka"));
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("older package");
    old.close();
    const QString cached = CAppPaths::cachePath() + CVariables::magazineFilename();
    CEditor editor;
    editor.show();
    edit(editor);
    // A folder in the document's place stops it from being written.
    const auto restore = qScopeGuard([&] {
        disk.release();
        QDir(cached).removeRecursively();
    });
    if (cacheDocument) {
        QFile::remove(cached);
        QVERIFY(QDir().mkpath(cached + QStringLiteral("/blocker")));
    } else {
        disk.fill();
    }
    m_dialogAnswer = target;
    editor.ui()->actionSaveAs->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes.titles.size(), 1, 30000);
    waitIdle(editor);
    QCOMPARE(m_boxes.titles.at(0), QStringLiteral("Unable to save project file"));
    // Where the test cannot mount, the full disk is every save file's, and the cache's document, written
    // first, is the one that meets it.
    const QString failing = cacheDocument || !disk.isMounted() ? cached : target;
    const QString expected = QStringLiteral("Unable to write %1: %2")
                                 .arg(failing, cacheDocument ? QString() : QStringLiteral("No space left on device"));
    QVERIFY2(m_boxes.texts.at(0).contains(expected), qPrintable(m_boxes.texts.at(0)));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("older package"));
    QVERIFY(!editor.undoStack()->isClean());
    QVERIFY(editor.isWindowModified());
    QTest::qWait(50);
    QCOMPARE(m_boxes.titles.size(), 1);
}

// The sample's web site is packed into a zip in the cache on the way to the package. With less room in
// the cache than the site takes, Save (Ctrl+S) warns naming the zip and the reason, the package on disk
// stays byte for byte and the project stays changed (the title keeps its mark).
void TestEditorProject::saveSiteOnFullCache()
{
    CFullDisk disk(4 * 1024 * 1024, CAppPaths::cachePath());
    QVERIFY(disk.isValid());
    const auto restore = qScopeGuard([&] { disk.release(); });
    const QString path = copyOfSample(QStringLiteral("site.oka"));
    QFile package(path);
    QVERIFY(package.open(QIODevice::ReadOnly));
    const QByteArray before = package.readAll();
    package.close();
    // Not a first start: the start dialog a first start opens half a second later would take the typed
    // shortcut below whenever the open finished sooner.
    QSettings().setValue(QStringLiteral("firstRun"), true);
    CEditor editor;
    editor.show();
    openThroughAction(editor, path, m_samplePages);
    // A picture of the site that does not compress, larger than the room the cache will have.
    const QString site = CAppPaths::cachePath() + CSampleProject::siteFolder();
    QFile photo(site + QStringLiteral("/photo.bin"));
    QVERIFY(photo.open(QIODevice::WriteOnly));
    QByteArray noise(600 * 1024, Qt::Uninitialized);
    quint32 x = 12345;
    for (char &c : noise) {
        x = x * 1103515245u + 12345u;
        c = char(x >> 16);
    }
    QCOMPARE(photo.write(noise), qint64(noise.size()));
    photo.close();
    edit(editor);
    disk.fill(256 * 1024);
    QVERIFY(!QApplication::activeModalWidget());
    editor.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    // Through the window system, as a typed shortcut arrives.
    QTest::keyClick(editor.windowHandle(), Qt::Key_S, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes.titles.size(), 1, 30000);
    waitIdle(editor);
    QCOMPARE(m_boxes.titles.at(0), QStringLiteral("Unable to save project file"));
    const QString expected = QStringLiteral("Unable to write %1.zip: No space left on device").arg(site);
    QVERIFY2(m_boxes.texts.at(0).contains(expected), qPrintable(m_boxes.texts.at(0)));
    QVERIFY(package.open(QIODevice::ReadOnly));
    QVERIFY(package.readAll() == before);
    QVERIFY(!editor.undoStack()->isClean());
    QVERIFY(editor.isWindowModified());
    QVERIFY(editor.windowTitle().contains(QLatin1String("[*]")));
    QTest::qWait(50);
    QCOMPARE(m_boxes.titles.size(), 1);
}

void TestEditorProject::closeUnchangedUntitledProject_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("yes, dialog cancelled") << "Yes" << true;
    QTest::newRow("no") << "No" << true;
    QTest::newRow("cancel") << "Cancel" << false;
}

void TestEditorProject::closeUnchangedUntitledProject()
{
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    CEditor editor;
    editor.show();
    m_boxes.answers << answer;
    QCOMPARE(editor.close(), closes);
    QCOMPARE(m_boxes.texts.size(), 1);
    QCOMPARE(editor.isVisible(), !closes);
}

// The display is kept (gui, under xvfb-run): the preview image is grabbed from a real window.
int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QApplication app(argc, argv);
    QTest::setMainSourcePath(__FILE__);
    TestEditorProject test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_editor_project.moc"

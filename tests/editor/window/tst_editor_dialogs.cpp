// The start dialog and the About dialog: their forms, the recent grid, the templates as the display shows
// them (Xvfb), the blank template and the template package the build stages beside the test, the samples
// from a loopback site and the links they open.
#include "utilities/cappaths.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorhooks.h"
#include "cformabout.h"
#include "cformtemplates.h"
#include "chttptestserver.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "csampleproject.h"
#include "ui_ceditor.h"
#include "widgetstestmain.h"

#include <QBuffer>
#include <QDate>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>

// Checks the About and start dialogs, alone or opened from an editor, against settings, files and
// a local server that each test prepares. initTestCase() sets the application's identity and
// replaces link opening with a hook that fills m_opened. init() clears the settings, the recorded
// links and the fetched sample list, so a test has to write its settings before it creates the
// dialog. The template tests share showStartDialog() and templateButton() to get from a shown
// editor to one package's button.
class TestEditorDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aboutDialog();
    void aboutLinkOpensSite();
    void startDialogForm();
    void recentGrid();
    void blankTemplate();
    void templatesOnScreen_data();
    void templatesOnScreen();
    void templateCopy_data();
    void templateCopy();
    void templateWithoutPicture();
    void samplesFromSite();
    void samplesWithoutSiteFetchNothing();

private:
    // The start dialog of a shown editor, on screen.
    static CFormTemplates *showStartDialog(CEditor *editor);
    // The button of the templates tab that opens that package.
    static QPushButton *templateButton(CFormTemplates *form, const QString &package);
    // Whether the display shows the picture on the button: opaque points over the picture's middle half
    // match the button's area grabbed from the window on the display (within a pixel of placement).
    static bool showsPicture(QWidget *button, const QString &file);

    // Links the dialogs tried to open, in order, filled by the hook; init() empties it for each
    // test and data row.
    QList<QUrl> m_opened;
    // Holds the package files the tests write, and is shared by them, so a file left by one data
    // row is still there for the next.
    QTemporaryDir m_folder;
};

void TestEditorDialogs::initTestCase()
{
    // The names come first because a default QSettings takes its location from them. The version
    // is the one the About dialog is expected to show.
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.0.0101"));
    QCOMPARE(CContentController::initTest(CContentController::Editor), CContentController::InitOk);
    // Returns true to report the link as opened, so no browser is started. The hook captures this
    // test object and stays set for the whole run.
    CEditorHooks::setOpenUrlHook([this](const QUrl &url) {
        m_opened << url;
        return true;
    });
}

void TestEditorDialogs::init()
{
    QSettings().clear();
    m_opened.clear();
    // Without this, a list fetched by an earlier test would still be on disk when
    // samplesWithoutSiteFetchNothing() checks that there is none.
    QFile::remove(CAppPaths::appDataPath() + QStringLiteral("samples.txt"));
}

void TestEditorDialogs::cleanup()
{
    QSettings().clear();
}

void TestEditorDialogs::aboutDialog()
{
    CEditor editor;
    // Triggered twice on purpose: each trigger makes a dialog of its own, which remains a child of
    // the editor, hence the two found below.
    editor.ui()->actionAbout->trigger();
    editor.ui()->actionAbout->trigger();
    const QList<CFormAbout *> dialogs = editor.findChildren<CFormAbout *>();
    QCOMPARE(dialogs.size(), 2);
    CFormAbout *about = dialogs.first();
    QCOMPARE(about->size(), QSize(650, 300));
    // Equal minimum and maximum sizes mean the user cannot resize the dialog.
    QCOMPARE(about->minimumSize(), about->maximumSize());
    QCOMPARE(about->windowTitle(), QStringLiteral("About Kestrova"));
    QCOMPARE(about->findChild<QLabel *>(QStringLiteral("labelAppName"))->text(), QStringLiteral("<h3>Kestrova</h3>"));
    QCOMPARE(about->findChild<QLabel *>(QStringLiteral("labelAppVer"))->text(), QStringLiteral("Version 2.0.0101"));
    QVERIFY(about->findChild<QLabel *>(QStringLiteral("labelCopyRight"))
                ->text()
                .contains(QString::number(QDate::currentDate().year())));
    QVERIFY(!about->findChild<QLabel *>(QStringLiteral("label"))->pixmap(Qt::ReturnByValue).isNull());
}

void TestEditorDialogs::aboutLinkOpensSite()
{
    // Set before the dialog is created. The trailing slash is deliberate: the link text and the
    // opened address are expected without it.
    QSettings().setValue(QStringLiteral("siteHost"), QStringLiteral("http://127.0.0.1:9/"));
    CFormAbout about;
    auto *link = about.findChild<QLabel *>(QStringLiteral("label_2"));
    QVERIFY(link->text().contains(QStringLiteral("http://127.0.0.1:9")));
    // Emits the label's signal directly, with an address other than the site's. The site must open
    // all the same, so the dialog goes by its setting and not by the signal's argument.
    QMetaObject::invokeMethod(link, "linkActivated", Q_ARG(QString, QStringLiteral("http://elsewhere.invalid/")));
    QCOMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1:9"))});
}

void TestEditorDialogs::startDialogForm()
{
    CFormTemplates form;
    QCOMPARE(form.minimumSize(), QSize(830, 650));
    QCOMPARE(form.maximumSize(), QSize(830, 650));
    QCOMPARE(form.windowTitle(), QStringLiteral("Create new project"));
    auto *tabs = form.findChild<QTabWidget *>(QStringLiteral("tab"));
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Recents"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Templates"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Samples"));
    // The settings are empty here, so there are no recent files and the dialog starts on the
    // templates; recentGrid() covers the other case.
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tabTemplates"));
}

// Seventeen existing packages and a deleted one among them: sixteen cells, four to a row, no gap.
void TestEditorDialogs::recentGrid()
{
    QStringList files;
    for (int i = 0; i < 18; ++i) {
        const QString path = m_folder.filePath(QStringLiteral("r%1.oka").arg(i));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Entry 2 names a file that was never created, while r2.oka exists but is not listed.
        if (i != 2)
            files << path;
        else
            files << m_folder.filePath(QStringLiteral("deleted.oka"));
    }
    QSettings().setValue(QStringLiteral("recentFileList"), files);
    CFormTemplates form;
    auto *contents = form.findChild<QWidget *>(QStringLiteral("recentsViewWidgetContents"));
    auto *grid = qobject_cast<QGridLayout *>(contents->layout());
    QVERIFY(grid);
    const QList<QPushButton *> buttons = contents->findChildren<QPushButton *>();
    // Entries 0 to 15 without the missing entry 2 make fifteen buttons; entries 16 and 17 get
    // none.
    QCOMPARE(buttons.size(), 15);
    for (int cell = 0; cell < buttons.size(); ++cell) {
        // Buttons take the even grid rows, as each row of them is followed by a row of titles.
        // Cell 5 is at row 2, column 1.
        QLayoutItem *item = grid->itemAtPosition((cell / 4) * 2, cell % 4);
        QVERIFY(item && item->widget());
        // From the third cell on, the skipped file shifts the entries by one: cell 1 shows entry
        // 1, cell 2 shows entry 3, and cell 14 shows entry 15.
        const int entry = cell < 2 ? cell : cell + 1;
        QCOMPARE(item->widget()->property("okaFile").toString(), files.at(entry));
    }
    QCOMPARE(form.findChild<QTabWidget *>(QStringLiteral("tab"))->currentWidget()->objectName(),
             QStringLiteral("tabRecents"));
}

void TestEditorDialogs::blankTemplate()
{
    CEditor editor;
    editor.show();
    editor.ui()->actionNew->trigger();
    auto *form = editor.findChild<CFormTemplates *>();
    QVERIFY(form);
    QTRY_VERIFY(form->isVisible());
    QPushButton *blank = nullptr;
    // Searches the whole dialog, which works because the settings are empty and so no recent file
    // can carry the same package name.
    for (QPushButton *button : form->findChildren<QPushButton *>()) {
        if (button->property("okaFile").toString() == QLatin1String("_blank.oka"))
            blank = button;
    }
    QVERIFY2(blank, "the templates list names the blank project");
    blank->click();
    // The dialog is gone as soon as the click returns, whereas the project may load later, so the
    // page count below is waited for.
    QVERIFY(!form->isVisible());
    // Two pages: the master page at index 0 and the first ordinary page at index 1.
    QTRY_COMPARE_WITH_TIMEOUT(editor.magazine()->pageCount(), 2, 30000);
    QCOMPARE(editor.magazine()->pageAt(0)->title(), QStringLiteral("Navigation"));
    QCOMPARE(editor.magazine()->pageAt(1)->title(), QStringLiteral("Page 1"));
}

// Returns null when no dialog appeared or its window was not exposed in time, so callers verify
// the result. The dialog is found as a child of the editor and must not be used after the editor
// is gone.
CFormTemplates *TestEditorDialogs::showStartDialog(CEditor *editor)
{
    editor->show();
    editor->ui()->actionNew->trigger();
    auto *form = editor->findChild<CFormTemplates *>();
    if (form && !QTest::qWaitForWindowExposed(form))
        return nullptr;
    return form;
}

// Looks only inside the templates tab, because the buttons of recent files carry the same
// "okaFile" property. Returns null if no button has the package.
QPushButton *TestEditorDialogs::templateButton(CFormTemplates *form, const QString &package)
{
    auto *contents = form->findChild<QWidget *>(QStringLiteral("templateViewWidgetContents"));
    for (QPushButton *button : contents->findChildren<QPushButton *>()) {
        if (button->property("okaFile").toString() == package)
            return button;
    }
    return nullptr;
}

bool TestEditorDialogs::showsPicture(QWidget *button, const QString &file)
{
    const QImage picture = QImage(file).convertToFormat(QImage::Format_ARGB32);
    QWidget *window = button->window();
    // grabWindow() takes its area relative to the window, so the button's corner is mapped to the
    // window and not to the screen.
    const QPoint origin = button->mapTo(window, QPoint(0, 0));
    const QImage shot = QGuiApplication::primaryScreen()
                            ->grabWindow(window->winId(), origin.x(), origin.y(), button->width(),
                                         button->height())
                            .toImage();
    // The picture is assumed to sit centred on the button: one 180 pixels wide on a button of 200
    // starts at 10.
    const QPoint offset((button->width() - picture.width()) / 2, (button->height() - picture.height()) / 2);
    // Adds up the differences of the three colour channels. A difference of 7 in each gives 21 and
    // passes, 8 in each gives 24 and does not.
    const auto near = [](QColor a, QColor b) {
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 24;
    };
    int compared = 0;
    // Tests every seventh point of the middle half, leaving out the edges. For a height of 180
    // that is y from 45 to 129, thirteen rows.
    for (int y = picture.height() / 4; y < picture.height() * 3 / 4; y += 7) {
        for (int x = picture.width() / 4; x < picture.width() * 3 / 4; x += 7) {
            const QColor expected = picture.pixelColor(x, y);
            // A translucent point would show the button's colour mixed in, so it cannot be
            // compared with the file.
            if (expected.alpha() < 255)
                continue;
            bool found = false;
            // Accepts the colour at the point itself or at one of its eight neighbours, which
            // allows for a centring that rounds differently.
            for (int dy = -1; dy <= 1 && !found; ++dy) {
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = near(shot.pixelColor(offset + QPoint(x + dx, y + dy)), expected);
            }
            if (!found) {
                // The caller retries until the button is painted, so this warning can also appear
                // in a run that passes in the end.
                qWarning() << "picture differs at" << x << y << expected
                           << shot.pixelColor(offset + QPoint(x, y));
                return false;
            }
            ++compared;
        }
    }
    // Demands enough compared points for the match to mean something. A picture that failed to
    // load has no size, compares nothing and gives false here.
    return compared >= 10;
}

// The templates tab on the display: the blank project's picture in cell 0, the sample's in cell 1.
void TestEditorDialogs::templatesOnScreen_data()
{
    QTest::addColumn<QString>("package");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("cell");

    QTest::newRow("blank") << "_blank.oka" << "blank.png" << 0;
    QTest::newRow("sample") << "sample.oka" << "sample.png" << 1;
}

void TestEditorDialogs::templatesOnScreen()
{
    QFETCH(QString, package);
    QFETCH(QString, picture);
    QFETCH(int, cell);

    CEditor editor;
    CFormTemplates *form = showStartDialog(&editor);
    QVERIFY(form);
    QCOMPARE(form->findChild<QTabWidget *>(QStringLiteral("tab"))->currentWidget()->objectName(),
             QStringLiteral("tabTemplates"));
    QPushButton *button = templateButton(form, package);
    QVERIFY(button);
    auto *grid = qobject_cast<QGridLayout *>(
        form->findChild<QWidget *>(QStringLiteral("templateViewWidgetContents"))->layout());
    // Checks the place as well as the presence: both pictures belong in the first grid row, at the
    // column given by the data row.
    QCOMPARE(grid->itemAtPosition(0, cell)->widget(), button);
    const QString icons = CAppPaths::resourcesPath() + QStringLiteral("templates/icons/");
    // Exposure does not mean the button is already drawn, so the grab is repeated until it matches
    // or the wait runs out.
    QTRY_VERIFY(showsPicture(button, icons + picture));
}

// The build wrote the sample project as a template package into the resources staged beside the test;
// its button opens a copy "Kestrova Projects/sample_1.oka" with the sample's pages. When another project
// opens, the copy is deleted with its recent entry while it equals the template, and kept once a byte
// differs.
void TestEditorDialogs::templateCopy_data()
{
    QTest::addColumn<bool>("changed");
    QTest::newRow("unchanged") << false;
    QTest::newRow("changed") << true;
}

void TestEditorDialogs::templateCopy()
{
    QFETCH(bool, changed);

    const QString package = CAppPaths::resourcesPath() + QStringLiteral("templates/sample.oka");
    QVERIFY(QFileInfo(package).isFile());
    const QString other = m_folder.filePath(QStringLiteral("other.oka"));
    // QFile::copy() does not overwrite, and the second data row finds the file of the first in the
    // shared folder.
    QFile::remove(other);
    QVERIFY(QFile::copy(package, other));
    // Answers the Open dialog with the second package whatever it is asked, so actionOpen runs
    // without a user.
    CEditorHooks::setFileDialogHook([other](CEditorHooks::FileDialogKind, const QString &, const QString &,
                                            const QString &) { return other; });
    // Both projects are the sample, whose page inside a page makes each opening warn.
    CEditorHooks::setMessageBoxHook([](QMessageBox &) { return int(QMessageBox::Ok); });
    // Clears both hooks even when a failed check returns early. The editor is declared after this
    // guard and so is destroyed while the hooks are still set.
    const auto restoreHook = qScopeGuard([] {
        CEditorHooks::setFileDialogHook({});
        CEditorHooks::setMessageBoxHook({});
    });
    // Builds the same sample in memory, just for the page count the opened copy has to reach.
    CMagazine sample;
    sample.resetMagazine();
    CSampleProject::build(&sample);

    CEditor editor;
    CFormTemplates *form = showStartDialog(&editor);
    QVERIFY(form);
    QPushButton *button = templateButton(form, QStringLiteral("sample.oka"));
    QVERIFY(button);
    button->click();
    // Cleaned so that the path is spelled as in the recent list, where it is looked up as a plain
    // string.
    const QString copy =
        QDir::cleanPath(CAppPaths::documentsPath() + QStringLiteral("/Kestrova Projects/sample_1.oka"));
    QTRY_VERIFY(QFileInfo(copy).isFile());
    QTRY_COMPARE_WITH_TIMEOUT(editor.magazine()->pageCount(), sample.pageCount(), 30000);
    // The pages can all be there before the editor has finished its reset, and another project
    // should be opened only after that.
    QTRY_VERIFY(!editor.resetInProgress());
    QVERIFY(QSettings().value(QStringLiteral("recentFileList")).toStringList().contains(copy));
    if (changed) {
        // One appended byte makes the copy differ from the template. The file object closes at the
        // end of this block, so the byte is on disk before the other project opens.
        QFile file(copy);
        QVERIFY(file.open(QIODevice::Append));
        file.write("x");
    }

    editor.ui()->actionOpen->trigger();
    // The title begins with the path of the open project, which shows that the switch has happened
    // before the copy is looked for.
    QTRY_VERIFY(editor.windowTitle().startsWith(other));
    // The file and its recent entry share one fate: both gone for the unchanged copy, both kept
    // for the changed one.
    QCOMPARE(QFileInfo::exists(copy), changed);
    QCOMPARE(QSettings().value(QStringLiteral("recentFileList")).toStringList().contains(copy), changed);
    // Removes the copy kept by the changed row; for the unchanged row there is nothing left to
    // remove.
    QFile::remove(copy);
}

// A templates line without a picture gets its title but no button.
void TestEditorDialogs::templateWithoutPicture()
{
    QTemporaryDir resources;
    QVERIFY(QDir(resources.path()).mkpath(QStringLiteral("templates/icons")));
    QFile list(resources.filePath(QStringLiteral("templates/icons/templates.txt")));
    QVERIFY(list.open(QIODevice::WriteOnly));
    // A line holds title, picture and package, separated by semicolons. The folder contains
    // neither picture file, so the first line gets its button for naming a picture, not for having
    // a readable one.
    list.write("Blank project;blank.png;_blank.oka\nNo picture;;other.oka\n");
    // Writes the buffered text out before the dialog reads the list.
    list.close();
    // The path needs its closing slash, as file names are appended to it directly.
    CAppPaths::setResourcesPath(resources.path() + QLatin1Char('/'));
    // Declared after the temporary folder, so the path is reset before the folder is deleted, also
    // on an early return.
    const auto restorePath = qScopeGuard([] { CAppPaths::setResourcesPath(QString()); });
    CFormTemplates form;
    auto *contents = form.findChild<QWidget *>(QStringLiteral("templateViewWidgetContents"));
    const QList<QPushButton *> buttons = contents->findChildren<QPushButton *>();
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons.first()->property("okaFile").toString(), QStringLiteral("_blank.oka"));
    auto *grid = qobject_cast<QGridLayout *>(contents->layout());
    // The second line keeps its own column: no button at row 0, and its title below that at row 1.
    QVERIFY(!grid->itemAtPosition(0, 1));
    auto *label = qobject_cast<QLabel *>(grid->itemAtPosition(1, 1)->widget());
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("No picture"));
}

// Two lines from a loopback site: two buttons with the fetched images; only known web links open.
void TestEditorDialogs::samplesFromSite()
{
    CHttpTestServer server;
    QVERIFY(server.start());
    QString base = server.url();
    // Drops the trailing slash, so that joining with "/a.png" gives a single one.
    base.chop(1);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    CHttpTestServer::Reply image;
    image.body = png;
    image.contentType = "image/png";
    // Both replies and the site setting are in place before the dialog is created, since creating
    // it is what starts the fetch.
    server.setReply("GET", QStringLiteral("/a.png"), image);
    CHttpTestServer::Reply list;
    // The second line uses file addresses for both its picture and its link. It still gets a
    // button, but clicking that must open nothing.
    list.body = QStringLiteral("First;%1/a.png;%1/showcase/first\n"
                               "Second;file:///etc/samples.txt;file:///x/showcase/y\n")
                    .arg(base)
                    .toUtf8();
    server.setReply("GET", QStringLiteral("/assets/samples.txt"), list);
    QSettings().setValue(QStringLiteral("siteHost"), base);
    CFormTemplates form;
    auto *contents = form.findChild<QWidget *>(QStringLiteral("sampleViewWidgetContents"));
    QTRY_COMPARE_WITH_TIMEOUT(contents->findChildren<QPushButton *>().size(), 2, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(CAppPaths::appDataPath() + QStringLiteral("a.png")), 10000);
    const QList<QPushButton *> buttons = contents->findChildren<QPushButton *>();
    // The icon is offered 180 by 180 but reports the 40 by 30 of the served picture, which shows
    // that the fetched image arrived.
    QTRY_COMPARE(buttons.first()->icon().actualSize(QSize(180, 180)), QSize(40, 30));
    buttons.first()->click();
    buttons.last()->click();
    // Two clicks, one recorded link: the one from the first line.
    QCOMPARE(m_opened, QList<QUrl>{QUrl(base + QStringLiteral("/showcase/first"))});
}

void TestEditorDialogs::samplesWithoutSiteFetchNothing()
{
    CFormTemplates form;
    auto *contents = form.findChild<QWidget *>(QStringLiteral("sampleViewWidgetContents"));
    // Lets the event loop run for a moment, so that a fetch started by the dialog would have a
    // chance to show up in the checks below.
    QTest::qWait(50);
    QVERIFY(contents->findChildren<QPushButton *>().isEmpty());
    QVERIFY(!QFileInfo::exists(CAppPaths::appDataPath() + QStringLiteral("samples.txt")));
}

KESTROVA_WIDGETS_TEST_MAIN(TestEditorDialogs)
#include "tst_editor_dialogs.moc"

// The start dialog and the About dialog: their forms, the recent grid, the blank template, the samples
// from a loopback site and the links they open.
#include "cappaths.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorhooks.h"
#include "cformabout.h"
#include "cformtemplates.h"
#include "chttptestserver.h"
#include "cmagazine.h"
#include "cpage.h"
#include "ui_ceditor.h"
#include "widgetstestmain.h"

#include <QBuffer>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>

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
    void samplesFromSite();
    void samplesWithoutSiteFetchNothing();

private:
    QList<QUrl> m_opened;
    QTemporaryDir m_folder;
};

void TestEditorDialogs::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.0.0101"));
    QCOMPARE(CContentController::initTest(CContentController::Editor), CContentController::InitOk);
    CEditorHooks::setOpenUrlHook([this](const QUrl &url) {
        m_opened << url;
        return true;
    });
}

void TestEditorDialogs::init()
{
    QSettings().clear();
    m_opened.clear();
    QFile::remove(CAppPaths::appDataPath() + QStringLiteral("samples.txt"));
}

void TestEditorDialogs::cleanup()
{
    QSettings().clear();
}

void TestEditorDialogs::aboutDialog()
{
    CEditor editor;
    editor.ui()->actionAbout->trigger();
    editor.ui()->actionAbout->trigger();
    const QList<CFormAbout *> dialogs = editor.findChildren<CFormAbout *>();
    QCOMPARE(dialogs.size(), 2);
    CFormAbout *about = dialogs.first();
    QCOMPARE(about->size(), QSize(650, 300));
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
    QSettings().setValue(QStringLiteral("siteHost"), QStringLiteral("http://127.0.0.1:9/"));
    CFormAbout about;
    auto *link = about.findChild<QLabel *>(QStringLiteral("label_2"));
    QVERIFY(link->text().contains(QStringLiteral("http://127.0.0.1:9")));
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
    QCOMPARE(buttons.size(), 15);
    for (int cell = 0; cell < buttons.size(); ++cell) {
        QLayoutItem *item = grid->itemAtPosition((cell / 4) * 2, cell % 4);
        QVERIFY(item && item->widget());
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
    for (QPushButton *button : form->findChildren<QPushButton *>()) {
        if (button->property("okaFile").toString() == QLatin1String("_blank.oka"))
            blank = button;
    }
    QVERIFY2(blank, "the templates list names the blank project");
    blank->click();
    QVERIFY(!form->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(editor.magazine()->pageCount(), 2, 30000);
    QCOMPARE(editor.magazine()->pageAt(0)->title(), QStringLiteral("Navigation"));
    QCOMPARE(editor.magazine()->pageAt(1)->title(), QStringLiteral("Page 1"));
}

// Two lines from a loopback site: two buttons with the fetched images; only known web links open.
void TestEditorDialogs::samplesFromSite()
{
    CHttpTestServer server;
    QVERIFY(server.start());
    QString base = server.url();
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
    server.setReply("GET", QStringLiteral("/a.png"), image);
    CHttpTestServer::Reply list;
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
    QTRY_COMPARE(buttons.first()->icon().actualSize(QSize(180, 180)), QSize(40, 30));
    buttons.first()->click();
    buttons.last()->click();
    QCOMPARE(m_opened, QList<QUrl>{QUrl(base + QStringLiteral("/showcase/first"))});
}

void TestEditorDialogs::samplesWithoutSiteFetchNothing()
{
    CFormTemplates form;
    auto *contents = form.findChild<QWidget *>(QStringLiteral("sampleViewWidgetContents"));
    QTest::qWait(50);
    QVERIFY(contents->findChildren<QPushButton *>().isEmpty());
    QVERIFY(!QFileInfo::exists(CAppPaths::appDataPath() + QStringLiteral("samples.txt")));
}

KESTROVA_WIDGETS_TEST_MAIN(TestEditorDialogs)
#include "tst_editor_dialogs.moc"

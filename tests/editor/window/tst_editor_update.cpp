// The update check against a loopback update service and product site: the one request, no request without
// a host, the question for a newer editor and its answers, the sample and component versions with their
// downloads, the reply's length limit and the components list's lines.
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorhooks.h"
#include "chttptestserver.h"
#include "cupdater.h"
#include "ui_ceditor.h"
#include "widgetstestmain.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QSettings>

// Each test gets two fresh local servers, one for the update service and one for the product site,
// and cleared settings that point to them. Hooks stand in for message boxes and the browser: they
// record what the editor shows or opens and give the answer the test has chosen.
class TestEditorUpdate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void oneRequestWhenEnabled();
    void noHostSendsNothing();
    void newerVersionAsksOnce();
    void sameVersionStoresListVersions();
    void untickingSwitchesTheCheckOff();
    void whatsNewAndDownload_data();
    void whatsNewAndDownload();
    void replyCutAt128Bytes();
    void componentsList();

private:
    // The editor with the check on; its request is answered with reply.
    void startEditor(std::unique_ptr<CEditor> &editor, const QByteArray &reply);
    QStringList requestsTo(const QString &path) const;

    CHttpTestServer *m_updates = nullptr;
    CHttpTestServer *m_site = nullptr;
    QStringList m_boxes;
    // The buttons of the last box and whether its check box was ticked.
    QStringList m_buttons;
    bool m_ticked = false;
    QList<QUrl> m_opened;
    // The caption of the button to press. Empty matches no caption, so the box is answered with
    // Cancel.
    QString m_answer;
    bool m_untick = false;
};

void TestEditorUpdate::initTestCase()
{
    // These names choose the store that a plain QSettings() opens, so they are set before the
    // first one is used.
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.0.0101"));
    QCOMPARE(CContentController::initTest(CContentController::Editor), CContentController::InitOk);
}

void TestEditorUpdate::init()
{
    m_updates = new CHttpTestServer(this);
    m_site = new CHttpTestServer(this);
    QVERIFY(m_updates->start());
    QVERIFY(m_site->start());
    QSettings settings;
    // A skipVersion, a list version or a switched-off check left by the previous test would keep
    // the next editor from asking or fetching.
    settings.clear();
    settings.setValue(QStringLiteral("checkUpdateHost"), m_updates->url(QStringLiteral("/")));
    settings.setValue(QStringLiteral("siteHost"), m_site->url(QStringLiteral("/")));
    m_boxes.clear();
    m_opened.clear();
    m_answer.clear();
    m_untick = false;
    CEditorHooks::setMessageBoxHook([this](QMessageBox &box) {
        m_boxes << box.text();
        m_buttons.clear();
        for (QAbstractButton *button : box.buttons())
            m_buttons << button->text();
        // The tick is recorded before m_untick clears it, so m_ticked tells how the box was first
        // shown.
        m_ticked = box.checkBox() && box.checkBox()->isChecked();
        if (m_untick && box.checkBox())
            box.checkBox()->setChecked(false);
        // The editor gets the standard button behind the caption, as if it had been clicked.
        for (QAbstractButton *button : box.buttons()) {
            if (button->text() == m_answer)
                return int(box.standardButton(button));
        }
        return int(QMessageBox::Cancel);
    });
    CEditorHooks::setOpenUrlHook([this](const QUrl &url) {
        m_opened << url;
        return true;
    });
}

// The editors are locals of the tests, so they are gone before the servers are deleted. The hooks
// capture this object and must not outlast it.
void TestEditorUpdate::cleanup()
{
    CEditorHooks::setMessageBoxHook({});
    CEditorHooks::setOpenUrlHook({});
    delete m_updates;
    delete m_site;
}

// The editor is handed out through a parameter because the QTRY macros return without a value,
// which needs a void function.
void TestEditorUpdate::startEditor(std::unique_ptr<CEditor> &editor, const QByteArray &reply)
{
    // The reply is set first, as constructing the editor is enough to send the request.
    m_updates->setReply(200, reply);
    editor = std::make_unique<CEditor>();
    QTRY_COMPARE_WITH_TIMEOUT(m_updates->requests().size(), 1, 10000);
}

QStringList TestEditorUpdate::requestsTo(const QString &path) const
{
    // filter() matches part of a string, so a path also finds everything below it: "/c/" gives all
    // requests under that folder.
    return m_site->requests().filter(QStringLiteral("GET ") + path);
}

void TestEditorUpdate::oneRequestWhenEnabled()
{
    std::unique_ptr<CEditor> editor;
    // The same editor version and two empty list versions leave the editor nothing to ask or fetch
    // after the check.
    startEditor(editor, "2.0.0101;;");
    const CHttpTestServer::Request request = m_updates->records().first();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.path, QStringLiteral("/scripts/updates.php"));
    QCOMPARE(request.query, QStringLiteral("version=2.0.0101.20"));
    QCOMPARE(request.header("User-Agent"), QByteArray("Varnholmskade"));
    QVERIFY(editor->ui()->actionUpdates->isChecked());
    // Time for an unwanted second request to show up.
    QTest::qWait(1500);
    QCOMPARE(m_updates->requests().size(), 1);
}

void TestEditorUpdate::noHostSendsNothing()
{
    QSettings().setValue(QStringLiteral("checkUpdateHost"), QString());
    // Constructed directly, since startEditor() waits for a request that must not come here. The
    // action is still ticked, so it is the empty host that holds the request back.
    CEditor editor;
    QVERIFY(editor.ui()->actionUpdates->isChecked());
    QTest::qWait(1500);
    QVERIFY(m_updates->requests().isEmpty());
}

void TestEditorUpdate::newerVersionAsksOnce()
{
    // Set before the editor starts, because the box can open as soon as the reply is in.
    m_answer = QStringLiteral("Skip version");
    std::unique_ptr<CEditor> editor;
    startEditor(editor, "2.0.0102;5;7");
    QTRY_COMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first(),
             QStringLiteral("<h3>A newer version is available. Do you want to download update?</h3>"));
    // The order of a box's buttons depends on the platform's layout, so they are sorted before
    // comparing.
    m_buttons.sort();
    QCOMPARE(m_buttons, (QStringList{"Download", "Skip version", "What's new?"}));
    QVERIFY(m_ticked);
    QCOMPARE(QSettings().value(QStringLiteral("skipVersion")).toString(), QStringLiteral("2.0.0102"));
    QVERIFY(editor->ui()->actionUpdates->isChecked());

    // Checked again: the skipped version asks no more.
    editor->ui()->actionUpdates->setChecked(false);
    // Switching the check off and on sends a second request, which gets the same reply as the
    // first.
    editor->ui()->actionUpdates->setChecked(true);
    QTRY_COMPARE_WITH_TIMEOUT(m_updates->requests().size(), 2, 10000);
    QTest::qWait(200);
    QCOMPARE(m_boxes.size(), 1);
}

// The same editor version asks nothing; the list versions are stored and both lists fetched from the site.
void TestEditorUpdate::sameVersionStoresListVersions()
{
    std::unique_ptr<CEditor> editor;
    // The reply's fields are the editor version, the samples version and the components version: 5
    // goes to samples_version and 7 to custom_version.
    startEditor(editor, "2.0.0101;5;7");
    QTRY_COMPARE(requestsTo(QStringLiteral("/assets/samples.txt")).size(), 1);
    QTRY_COMPARE(requestsTo(QStringLiteral("/assets/custom.txt")).size(), 1);
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("samples_version")).toString(), QStringLiteral("5"));
    QCOMPARE(settings.value(QStringLiteral("custom_version")).toString(), QStringLiteral("7"));
    QVERIFY(m_boxes.isEmpty());

    // The stored versions are not fetched again.
    editor->ui()->actionUpdates->setChecked(false);
    editor->ui()->actionUpdates->setChecked(true);
    QTRY_COMPARE_WITH_TIMEOUT(m_updates->requests().size(), 2, 10000);
    QTest::qWait(300);
    QCOMPARE(requestsTo(QStringLiteral("/assets/samples.txt")).size(), 1);
    QCOMPARE(requestsTo(QStringLiteral("/assets/custom.txt")).size(), 1);
}

void TestEditorUpdate::untickingSwitchesTheCheckOff()
{
    m_untick = true;
    std::unique_ptr<CEditor> editor;
    // No answer is set, so the box is cancelled. Clearing the tick alone has to switch the check
    // off, and no version is stored as skipped.
    startEditor(editor, "2.0.0102;5;7");
    QTRY_COMPARE(m_boxes.size(), 1);
    QVERIFY(!editor->ui()->actionUpdates->isChecked());
    QCOMPARE(QSettings().value(QStringLiteral("checkUpdate")).toBool(), false);
    // The updater may be deleted only once the event loop runs, hence the wait.
    QTRY_VERIFY(!editor->findChild<CUpdater *>());
    QVERIFY(QSettings().value(QStringLiteral("skipVersion")).toString().isEmpty());
}

void TestEditorUpdate::whatsNewAndDownload_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("opened");
    QTest::newRow("What's new?") << "What's new?" << CContentController::docsDomain() + "/updates/releases.html";
    // Just the path, as the data is built before init() has created the site server. The test adds
    // the server's address to values that start with a slash.
    QTest::newRow("Download") << "Download" << "/download/";
}

void TestEditorUpdate::whatsNewAndDownload()
{
    QFETCH(QString, answer);
    QFETCH(QString, opened);
    if (opened.startsWith(QLatin1Char('/')))
        opened = m_site->url(opened);
    m_answer = answer;
    std::unique_ptr<CEditor> editor;
    startEditor(editor, "2.0.0200;5;7");
    QTRY_COMPARE(m_opened.size(), 1);
    QCOMPARE(m_opened.first().toString(), opened);
    QVERIFY(QSettings().value(QStringLiteral("skipVersion")).toString().isEmpty());
}

void TestEditorUpdate::replyCutAt128Bytes()
{
    // These are 11 bytes, so a limit of 128 leaves room for 117 of the 200 nines, and ";more" is
    // cut off completely.
    const QByteArray head = "2.0.0101;5;";
    std::unique_ptr<CEditor> editor;
    startEditor(editor, head + QByteArray(200, '9') + ";more");
    QTRY_VERIFY(QSettings().contains(QStringLiteral("custom_version")));
    QCOMPARE(QSettings().value(QStringLiteral("custom_version")).toString(),
             QString(128 - head.size(), QLatin1Char('9')));
}

// Only http(s) lines whose last segment is a bare component name are fetched; every line loses its last
// character, meant to be the line feed, so a last line without one loses a letter.
void TestEditorUpdate::componentsList()
{
    const QString base = m_site->url(QStringLiteral("/c/"));
    const QByteArray list =
        QString(base + "one.okc\n" + "ftp://127.0.0.1/two.okc\n" + base + "notes.txt\n" + base + "four.okc")
            .toUtf8();
    CHttpTestServer::Reply reply;
    reply.body = list;
    m_site->setReply("GET", QStringLiteral("/assets/custom.txt"), reply);
    std::unique_ptr<CEditor> editor;
    startEditor(editor, "2.0.0101;5;7");
    QTRY_COMPARE(requestsTo(QStringLiteral("/c/one.okc")).size(), 1);
    QTest::qWait(300);
    // Compares all requests under /c/, not just those expected, so a fetch of any other line would
    // fail here. The wait before it gives such a fetch time to arrive.
    QCOMPARE(requestsTo(QStringLiteral("/c/")), QStringList{QStringLiteral("GET /c/one.okc")});
}

KESTROVA_WIDGETS_TEST_MAIN(TestEditorUpdate)
#include "tst_editor_update.moc"

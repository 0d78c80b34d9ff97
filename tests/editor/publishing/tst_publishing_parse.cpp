// The Parse query dialog against a loopback Parse server: the class list from the schemas, the form a
// query fills, the parameters that keep OK disabled, a run without the cache, and accepting and rejecting
// through the dialog hook.
#include "cdatadialoghost.h"
#include "ceditorhooks.h"
#include "chttptestserver.h"
#include "blockdata/cparse.h"
#include "parsequerydialog.h"
#include "widgetstestmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrlQuery>

namespace {
using DataDialogTest::child;
// The status keeps the default of Reply, so a test that wants an error answer changes it on the
// returned copy, as run() does with 403.
CHttpTestServer::Reply json(const QByteArray &body)
{
    CHttpTestServer::Reply reply;
    reply.body = body;
    reply.contentType = "application/json";
    return reply;
}

// Malformed text gives a null document and so an empty object: a typo in a literal shows up as a
// failed comparison, not as a parse error.
QJsonObject object(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

bool okEnabled(ParseQueryDialog &dialog)
{
    return child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->isEnabled();
}

// Fills only these three fields. The cache check box and the cache file name keep what they had,
// which acceptAndReject() relies on. setEditText changes the text of the combo box without
// selecting an item, so classes outside its list can be given too.
void type(ParseQueryDialog &dialog, const QString &name, const QString &className, const QString &parameters)
{
    child<QLineEdit>(dialog, "nameEdit")->setText(name);
    child<QComboBox>(dialog, "classCombo")->setEditText(className);
    child<QPlainTextEdit>(dialog, "queryEdit")->setPlainText(parameters);
}

// Each call builds an equal, independent value, so a test can load one into the dialog and compare
// the outcome with another.
CParseQuery sampleQuery()
{
    CParseQuery query;
    query.name = QStringLiteral("Top games");
    query.className = QStringLiteral("Game");
    query.query = object(R"({"where":{"score":{"$gt":10}},"order":"-score","limit":5})");
    query.useCache = true;
    query.cacheFileName = QStringLiteral("games");
    return query;
}
}

class TestPublishingParse : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void classList();
    void setQueryFillsForm();
    void parameters_data();
    void parameters();
    void run();
    void acceptAndReject();

private:
    // Declared before m_parse, so that destruction in reverse order also ends the client before
    // the server it talks to.
    std::unique_ptr<CHttpTestServer> m_server;
    std::unique_ptr<CParse> m_parse;
};

void TestPublishingParse::init()
{
    m_server = std::make_unique<CHttpTestServer>();
    QVERIFY(m_server->start());
    m_server->setDefaultReply(json(R"({"results":[]})"));
    // Player comes without a fields entry, and classList() still expects it to be offered.
    m_server->setReply("GET", QStringLiteral("/schemas"),
                       json(R"({"results":[{"className":"Game","fields":{}},{"className":"Player"}]})"));
    m_server->setReply("GET", QStringLiteral("/classes/Game"),
                       json(R"({"results":[{"objectId":"a"},{"objectId":"b"}]})"));
    m_parse = std::make_unique<CParse>();
    // The base is the server's root, so the paths requested are the ones registered above, such as
    // /classes/Game.
    m_parse->setAppUrl(m_server->url(QString()));
    m_parse->setAppId(QStringLiteral("app"));
}

void TestPublishingParse::cleanup()
{
    // The hook is static state. It is cleared here because cleanup also runs after a failed check,
    // and a leftover hook would reach the dialogs of the next test.
    CEditorHooks::setDialogHook({});
    m_parse.reset();
    m_server.reset();
}

// The classes the schemas name are offered; what was typed meanwhile stays.
void TestPublishingParse::classList()
{
    ParseQueryDialog dialog(m_parse.get());
    auto *classes = child<QComboBox>(dialog, "classCombo");
    // Typed before the event loop runs, so the schema answer, which comes in during the wait
    // below, finds text already in the field.
    classes->setEditText(QStringLiteral("Typed"));
    QTRY_COMPARE_WITH_TIMEOUT(classes->count(), 2, 10000);
    QCOMPARE(classes->itemText(0), QStringLiteral("Game"));
    QCOMPARE(classes->itemText(1), QStringLiteral("Player"));
    // Inserting into an empty combo box makes its first item current, which would turn the text
    // into "Game" if the dialog did not keep what was typed.
    QCOMPARE(classes->currentText(), QStringLiteral("Typed"));
    // Without a client the class is only typed.
    ParseQueryDialog offline(nullptr);
    QCOMPARE(child<QComboBox>(offline, "classCombo")->count(), 0);
    QVERIFY(!child<QPushButton>(offline, "runButton")->isEnabled());
}

void TestPublishingParse::setQueryFillsForm()
{
    ParseQueryDialog dialog(nullptr);
    dialog.setQuery(sampleQuery());
    QCOMPARE(child<QLineEdit>(dialog, "nameEdit")->text(), QStringLiteral("Top games"));
    QCOMPARE(child<QComboBox>(dialog, "classCombo")->currentText(), QStringLiteral("Game"));
    const QString text = child<QPlainTextEdit>(dialog, "queryEdit")->toPlainText();
    // Compared as parsed objects, since the layout of the text in the editor does not matter here.
    QCOMPARE(QJsonDocument::fromJson(text.toUtf8()).object(), sampleQuery().query);
    QVERIFY(child<QCheckBox>(dialog, "useCacheCheck")->isChecked());
    QCOMPARE(child<QLineEdit>(dialog, "cacheFileEdit")->text(), QStringLiteral("games"));
    QVERIFY(okEnabled(dialog));
}

// Each refused row has a single cause: the first three pair a good class with bad parameters, the
// dot rows pair a bad class with parameters that are fine by themselves. The class becomes a path
// segment after /classes/, where "." and ".." would be read as steps in the path. Blank text is no
// JSON, yet it counts as having no parameters.
void TestPublishingParse::parameters_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<bool>("valid");
    QTest::newRow("unfinished") << "Game" << R"({"where":)" << false;
    QTest::newRow("array") << "Game" << "[1, 2]" << false;
    QTest::newRow("number") << "Game" << "7" << false;
    QTest::newRow("dot class") << "." << "{}" << false;
    QTest::newRow("dot-dot class") << ".." << "" << false;
    QTest::newRow("blank") << "Game" << "  " << true;
    QTest::newRow("object") << "Game" << R"({"limit": 3})" << true;
}

// Parameters that are not a JSON object keep OK disabled with the reason shown, and the form keeps them.
void TestPublishingParse::parameters()
{
    QFETCH(QString, className);
    QFETCH(QString, parameters);
    QFETCH(bool, valid);
    ParseQueryDialog dialog(nullptr);
    // Starting from a valid query makes the refused rows show OK going from enabled to disabled,
    // and gives query() an earlier value to keep.
    dialog.setQuery(sampleQuery());
    type(dialog, QStringLiteral("q"), className, parameters);
    QCOMPARE(okEnabled(dialog), valid);
    QCOMPARE(child<QLabel>(dialog, "errorLabel")->text().isEmpty(), valid);
    // Called directly, past the disabled button, so the dialog itself has to refuse: in the
    // invalid rows result() must not become Accepted and query() must still hold "Top games", not
    // the typed "q".
    dialog.accept();
    QCOMPARE(dialog.result() == QDialog::Accepted, valid);
    QCOMPARE(child<QPlainTextEdit>(dialog, "queryEdit")->toPlainText(), parameters);
    if (!valid)
        QCOMPARE(dialog.query().name, sampleQuery().name);
}

// Run sends the typed parameters, shows the number of objects and leaves the query cache alone.
void TestPublishingParse::run()
{
    ParseQueryDialog dialog(m_parse.get());
    type(dialog, QStringLiteral("q"), QStringLiteral("Game"), R"({"where":{"score":1},"limit":2})");
    // With the cache asked for in the form, the empty files() below shows that Run passes it by.
    child<QCheckBox>(dialog, "useCacheCheck")->setChecked(true);
    child<QPushButton>(dialog, "runButton")->click();
    auto *result = child<QLabel>(dialog, "resultLabel");
    QTRY_COMPARE_WITH_TIMEOUT(result->text(), QStringLiteral("2 object(s)"), 10000);
    CHttpTestServer::Request request;
    // The server also records the schema request of the dialog, so the query is picked out by its
    // path.
    for (const CHttpTestServer::Request &record : m_server->records()) {
        if (record.path == QLatin1String("/classes/Game"))
            request = record;
    }
    QCOMPARE(request.method, QByteArray("GET"));
    const QUrlQuery query(request.query);
    // The nested object travels as compact JSON text inside one percent-encoded parameter, hence
    // the full decoding. The limit, a number in the form, arrives as the plain text "2".
    QCOMPARE(query.queryItemValue(QStringLiteral("where"), QUrl::FullyDecoded), QStringLiteral(R"({"score":1})"));
    QCOMPARE(query.queryItemValue(QStringLiteral("limit")), QStringLiteral("2"));
    QVERIFY(m_parse->files().isEmpty());
    // An error answer is shown as such.
    type(dialog, QStringLiteral("q"), QStringLiteral("Missing"), QString());
    CHttpTestServer::Reply failure = json(R"({"code":119,"error":"Permission denied"})");
    failure.status = 403;
    m_server->setReply("GET", QStringLiteral("/classes/Missing"), failure);
    child<QPushButton>(dialog, "runButton")->click();
    // The label may still show the earlier count right after the click, so the wait is for the new
    // prefix.
    QTRY_VERIFY_WITH_TIMEOUT(result->text().startsWith(QLatin1String("Error")), 10000);
}

// exec goes through the hook: accepted gives the typed query, rejected leaves the earlier one.
void TestPublishingParse::acceptAndReject()
{
    ParseQueryDialog dialog(nullptr);
    dialog.setQuery(sampleQuery());
    // The hook takes the place of the modal loop: exec() hands it the dialog and returns what it
    // returns. The cast holds because only a ParseQueryDialog is executed in this test.
    CEditorHooks::setDialogHook([](QDialog &shown) {
        auto &parseDialog = static_cast<ParseQueryDialog &>(shown);
        type(parseDialog, QStringLiteral("Players"), QStringLiteral("Player"), R"({"keys":"name"})");
        child<QLineEdit>(shown, "cacheFileEdit")->setText(QStringLiteral("players"));
        // A disabled button ignores click(), so this passes only if the typed query was found
        // valid.
        child<QDialogButtonBox>(shown, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        return shown.result();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    const CParseQuery accepted = dialog.query();
    QCOMPARE(accepted.name, QStringLiteral("Players"));
    QCOMPARE(accepted.className, QStringLiteral("Player"));
    // The parameters are replaced as a whole: where, order and limit of the sample are gone.
    QCOMPARE(accepted.query, object(R"({"keys":"name"})"));
    QCOMPARE(accepted.cacheFileName, QStringLiteral("players"));
    // Still true from sampleQuery(), as the hook does not touch the check box.
    QVERIFY(accepted.useCache);
    QCOMPARE(dialog.query.className, accepted.className);

    CEditorHooks::setDialogHook([](QDialog &shown) {
        // A class with blank parameters is valid, so it is Cancel alone that keeps "Other" out of
        // the query.
        type(static_cast<ParseQueryDialog &>(shown), QStringLiteral("x"), QStringLiteral("Other"), QString());
        child<QDialogButtonBox>(shown, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
        return shown.result();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    // The earlier query is the one last accepted, Player, not the Game that setQuery() loaded.
    QCOMPARE(dialog.query().className, QStringLiteral("Player"));
    QCOMPARE(dialog.query().name, QStringLiteral("Players"));
}

KESTROVA_WIDGETS_TEST_MAIN(TestPublishingParse)
#include "tst_publishing_parse.moc"

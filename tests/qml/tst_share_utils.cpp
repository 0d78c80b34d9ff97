// The share facade over a recording platform back end, and the on-screen keyboard layout files.
#include "ccontentcontroller.h"
#include "csceneharness.h"
#include "csignalrecorder.h"
#include "platformshareutils.h"
#include "shareutils.h"
#include "testmain.h"

#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QXmlStreamReader>

namespace {
// A back end that records each call as "name(args)" and answers with preset values.
class RecordingBackEnd : public PlatformShareUtils
{
public:
    // One list for all methods, so a single comparison checks arguments, number and order of the
    // calls.
    QStringList calls;
    // The answer to getAppFirebaseUrl, set by the test before it asks.
    QString firebaseUrl;

    void share(const QString &text, const QUrl &url) override
    {
        calls << QStringLiteral("share(%1,%2)").arg(text, url.toString());
    }
    void sendFile(const QString &path, const QString &title, const QString &mime, int id) override
    {
        // The three texts are filled in together, so a "%" within one of them is not taken for a
        // marker; the id then takes the remaining %4. Sending "/tmp/a.png", "t", "image/png" and 7
        // records "sendFile(/tmp/a.png,t,image/png,7)".
        calls << QStringLiteral("sendFile(%1,%2,%3,%4)").arg(path, title, mime).arg(id);
    }
    void setStatusBarVisibility(bool visible) override
    {
        // The flag is written as a number: 1 for true, 0 for false.
        calls << QStringLiteral("setStatusBarVisibility(%1)").arg(visible);
    }
    void setStatusBarColor(float r, float g, float b, float a) override
    {
        calls << QStringLiteral("setStatusBarColor(%1,%2,%3,%4)").arg(r).arg(g).arg(b).arg(a);
    }
    void setOrientation(int orientation) override
    {
        calls << QStringLiteral("setOrientation(%1)").arg(orientation);
    }
    // Accepts a single type, so a test can see both answers come through the facade.
    bool checkMimeTypeView(const QString &mimeType) override { return mimeType == QLatin1String("image/png"); }
    QString getAppFirebaseUrl() override { return firebaseUrl; }
    QString deviceName() override { return QStringLiteral("phone"); }
    bool getDarkMode() override { return true; }
};

// One key of a layout as "labels;ratio;dark;opac;checkable" (absent attributes empty).
QString keyText(const QXmlStreamAttributes &attributes)
{
    // An absent attribute still adds an empty part, so each value keeps its position: labels "q|1"
    // with ratio 1 alone gives "q|1;1;;;".
    QStringList parts;
    for (const char *name : {"labels", "ratio", "dark", "opac", "checkable"})
        parts << attributes.value(QLatin1String(name)).toString();
    return parts.join(QLatin1Char(';'));
}

// The rows of a layout file, each a list of key texts; an error text when the file is not a layout.
QList<QStringList> readLayout(const QString &path, QString *error)
{
    QList<QStringList> rows;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open ") + path;
        return rows;
    }
    QXmlStreamReader xml(&file);
    // The first token is the start of the document, and documentEncoding() is what the XML
    // declaration names. It is empty without a declaration, so such a file is refused too.
    if (xml.readNext() != QXmlStreamReader::StartDocument
        || xml.documentEncoding().compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0) {
        *error = QStringLiteral("no UTF-8 declaration");
        return rows;
    }
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("Keyboard")) {
        *error = QStringLiteral("root is not Keyboard");
        return rows;
    }
    // Returns false at the end tag of Keyboard and also on broken XML, so the loop ends either
    // way; hasError() below tells the two apart.
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("Row")) {
            // Passes over an unknown element with all its children, so that their start tags are
            // not taken for rows.
            xml.skipCurrentElement();
            continue;
        }
        QStringList keys;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("Key"))
                keys << keyText(xml.attributes());
            // Moves on to the end tag of the key. Without it the next readNextStartElement() would
            // meet that end tag, return false and end the row after its first key.
            xml.skipCurrentElement();
        }
        // A row without keys is added as an empty list, so the row numbers still match the file.
        rows << keys;
    }
    // On broken XML the rows read so far are returned along with the error, so callers must look
    // at the error first. It is written only on failure and has to be empty beforehand.
    if (xml.hasError())
        *error = xml.errorString();
    return rows;
}
}

// The slots share no members. Those about the facade each build a back end and a ShareUtils over
// it, the keyboard slots only read resources, and desktopPublishesNoShareUtils alone starts the
// engine.
class TestShareUtils : public QObject
{
    Q_OBJECT

private slots:
    void forwardsToBackEnd();
    void firebaseUrlCleanUp_data();
    void firebaseUrlCleanUp();
    void backEndResultsReEmitted();
    void withoutBackEnd();
    void desktopPublishesNoShareUtils();
    void keyboardLayouts_data();
    void keyboardLayouts();
};

void TestShareUtils::forwardsToBackEnd()
{
    RecordingBackEnd backEnd;
    // The facade is declared after the back end and so destroyed first; it never outlives it here.
    ShareUtils share(&backEnd);
    // The slot passes on the opposite of its argument, the plain method the argument itself: true
    // is recorded as 0 for this call and as 1 for the next.
    share.setStatusBarVisibilitySlot(true);
    share.setStatusBarVisibility(true);
    share.share(QStringLiteral("Kestrova Application"), QUrl(QStringLiteral("http://127.0.0.1/site")));
    share.sendFile(QStringLiteral("/tmp/a.png"), QStringLiteral("t"), QStringLiteral("image/png"), 7);
    share.setStatusBarColor(0.5f, 0, 1, 1);
    share.setOrientation(2);
    QCOMPARE(backEnd.calls, QStringList({QStringLiteral("setStatusBarVisibility(0)"),
                                         QStringLiteral("setStatusBarVisibility(1)"),
                                         QStringLiteral("share(Kestrova Application,http://127.0.0.1/site)"),
                                         QStringLiteral("sendFile(/tmp/a.png,t,image/png,7)"),
                                         QStringLiteral("setStatusBarColor(0.5,0,1,1)"),
                                         QStringLiteral("setOrientation(2)")}));
    QVERIFY(share.checkMimeTypeView(QStringLiteral("image/png")));
    QVERIFY(!share.checkMimeTypeView(QStringLiteral("text/plain")));
    QCOMPARE(share.deviceName(), QStringLiteral("phone"));
    QVERIFY(share.getDarkMode());
    // The recording back end defines no font, so the name is not one of its preset answers;
    // withoutBackEnd gets the same one with no back end at all.
    QCOMPARE(share.getSystemFont(), QStringLiteral("Roboto"));
}

// The clean-up removes each "undefined", matching case, and trims blanks at both ends: " undefined
// " leaves nothing, "undefinedaundefined" leaves "a", and "Undefined" stays as it is.
void TestShareUtils::firebaseUrlCleanUp_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("undefined with blanks") << " undefined " << "";
    QTest::newRow("plain address") << "https://db.example.invalid" << "https://db.example.invalid";
    QTest::newRow("blanks trimmed") << "\t https://db.example.invalid \n" << "https://db.example.invalid";
    QTest::newRow("case kept") << "Undefined" << "Undefined";
    QTest::newRow("every occurrence") << "undefinedaundefined" << "a";
    QTest::newRow("empty") << "" << "";
}

void TestShareUtils::firebaseUrlCleanUp()
{
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    RecordingBackEnd backEnd;
    backEnd.firebaseUrl = answer;
    ShareUtils share(&backEnd);
    QCOMPARE(share.getAppFirebaseUrl(), expected);
}

void TestShareUtils::backEndResultsReEmitted()
{
    RecordingBackEnd backEnd;
    ShareUtils share(&backEnd);
    CSignalRecorder recorder;
    // Must come before the calls, as a recorder sees only signals emitted after it began to watch.
    recorder.watch(&share);
    share.onShareError(3, QStringLiteral("x"));
    share.onShareEditDone(1);
    share.onShareFinished(2);
    share.onShareNoAppAvailable(4);
    QTest::ignoreMessage(QtInfoMsg, "shareutils emit fileurlreceived");
    share.onFileUrlReceived(QStringLiteral("file:///a"));
    share.onFileReceivedAndSaved(QStringLiteral("file:///b"));
    // The back end's own signals reach the facade through the same slots.
    emit backEnd.shareFinished(9);
    emit backEnd.shareError(5, QStringLiteral("y"));
    // The last two records come from the back end's signals, which the facade connected to when it
    // was built. A signal connected twice would show up here as a double record.
    QCOMPARE(recorder.records(), QStringList({QStringLiteral("shareError(3,x)"), QStringLiteral("shareEditDone(1)"),
                                              QStringLiteral("shareFinished(2)"),
                                              QStringLiteral("shareNoAppAvailable(4)"),
                                              QStringLiteral("fileUrlReceived(file:///a)"),
                                              QStringLiteral("fileReceivedAndSaved(file:///b)"),
                                              QStringLiteral("shareFinished(9)"),
                                              QStringLiteral("shareError(5,y)")}));
}

void TestShareUtils::withoutBackEnd()
{
    // A facade whose back end is gone answers with nothing instead of crashing.
    auto backEnd = std::make_unique<RecordingBackEnd>();
    // A preset address makes the empty answer below meaningful: it shows that the destroyed back
    // end was not asked.
    backEnd->firebaseUrl = QStringLiteral("https://db.example.invalid");
    ShareUtils share(backEnd.get());
    // The test owns the back end and the facade only refers to it, so the facade has to notice the
    // destruction by itself.
    backEnd.reset();
    share.setStatusBarVisibility(true);
    QCOMPARE(share.getAppFirebaseUrl(), QString());
    // The back end would have said true, so false is the facade's own answer.
    QVERIFY(!share.getDarkMode());
    QCOMPARE(share.getSystemFont(), QStringLiteral("Roboto"));
}

void TestShareUtils::desktopPublishesNoShareUtils()
{
    QVERIFY(CSceneHarness::startEngine(CContentController::Viewer));
    QQmlContext *context = CContentController::instance()->qmlEngine()->rootContext();
    // Shows that the context has been filled, so the missing shareUtils below can't be explained
    // by an empty context.
    QVERIFY(context->contextProperty(QStringLiteral("controller")).value<QObject *>());
    // An invalid variant means that nothing was set under this name, which is different from a
    // null object.
    QVERIFY(!context->contextProperty(QStringLiteral("shareUtils")).isValid());
}

void TestShareUtils::keyboardLayouts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<QStringList>>("rows");
    const QString d = QStringLiteral("1.5");
    // Builds keys of ratio 1 with no other attribute: "q|1" becomes "q|1;1;;;", the form that
    // keyText gives.
    auto plain = [](const QStringList &labels) {
        QStringList keys;
        for (const QString &label : labels)
            keys << label + QStringLiteral(";1;;;");
        return keys;
    };
    // Reads as ratio 1.5, dark 1.5, no opac, checkable true. The shift key at the end of the same
    // row has ratio 1 and is therefore written out.
    const QString shiftWide = QStringLiteral("Aa!shift;1.5;1.5;;true");
    // This key stands twice in the last row, before the space key and at the end.
    const QString moreKey = QStringLiteral("|%`~;1;1.5;;");
    QTest::newRow("us") << "keyboard_us.xml"
                        << QList<QStringList>{
                               plain({"q|1", "w|2", "e|3", "r|4", "t|5", "y|6", "u|7", "i|8", "o|9", "p|0"})
                                   << QStringLiteral("Del!backspace;2;1.5;;"),
                               QStringList{QStringLiteral("|%`~;0.25;;1;")}
                                   + plain({"a|%`~", "s|^|", "d|*\\", "f|{+", "g|}-", "h|[=", "j|]_", "k|()",
                                            "l|'\"", ".|?"})
                                   << QStringLiteral("Enter!enter;1.7;1.5;;"),
                               QStringList{shiftWide}
                                   + plain({"z|@", "x|$", "c|!", "v|;", "b|:", "n|<", "m|>", "_|>", "-|>", "@|>"})
                                   << QStringLiteral("Aa!shift;1;1.5;;true"),
                               {QStringLiteral("123!sourceName:keyboard/keyboard_num.xml;1;1.5;;"), moreKey,
                                QStringLiteral(" ;7.35;;;"), QString::fromUtf8("←!left;1;1.5;;"),
                                QString::fromUtf8("→!right;1;1.5;;"), moreKey}};
    // The two layouts name each other in their last rows through sourceName, so renaming one file
    // means changing the other and both tables here.
    QTest::newRow("num") << "keyboard_num.xml"
                         << QList<QStringList>{
                                plain({"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}),
                                plain({"@", "#", "%", "+", "-", "*", "/", "=", "(", ")"}),
                                plain({"=", "^", ",", "!", "?", ":", ";", "\\"})
                                    << QStringLiteral("Del!backspace;2;") + d + QStringLiteral(";;"),
                                {QStringLiteral("abc!sourceName:keyboard/keyboard_us.xml;1.25;1.5;;"),
                                 QStringLiteral(" ;5;;;"), QStringLiteral(".|,!?@;1;;;"),
                                 QStringLiteral("Enter!enter;1.7;1.5;;")}};
}

void TestShareUtils::keyboardLayouts()
{
    QFETCH(QString, file);
    QFETCH(QList<QStringList>, rows);
    QString error;
    // The layouts are read from the resources built into the program, so a file left out of them
    // fails as "cannot open".
    const QList<QStringList> read = readLayout(QStringLiteral(":/resources/keyboard/") + file, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Must precede the loop, which would read past the end if the file had fewer rows than
    // expected.
    QCOMPARE(read.size(), rows.size());
    // Comparing row by row narrows a mismatch to one row of keys.
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(read.at(i), rows.at(i));
}

KESTROVA_TEST_MAIN(TestShareUtils)
#include "tst_share_utils.moc"

// The path-safety helper: names from files and the network stay inside their folder.
#include "utilities/csafepath.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Qt Test runs initTestCase() before any other slot, so the links exist and m_folder is set by the
// time resolve_data() builds a row from it. A slot ending in _data supplies the rows for the slot
// of the same name without the suffix.
class TestSafePath : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void resolve_data();
    void resolve();
    void symbolicLinks_data();
    void symbolicLinks();
    void unusedFilePath();

private:
    QTemporaryDir m_root;
    QString m_folder;
};

void TestSafePath::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_folder = m_root.filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkpath(m_folder + QStringLiteral("/sub")));
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("outside"))));
    // QFile::link() takes the target first and the link name second. The three links differ in
    // where they end: a sibling of the folder, a sub-folder within it, and a name that is never
    // created.
    QVERIFY(QFile::link(m_root.filePath(QStringLiteral("outside")), m_folder + QStringLiteral("/out")));
    QVERIFY(QFile::link(m_folder + QStringLiteral("/sub"), m_folder + QStringLiteral("/in")));
    QVERIFY(QFile::link(m_root.filePath(QStringLiteral("missing")), m_folder + QStringLiteral("/dangling")));
}

void TestSafePath::resolve_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // relative to the folder; empty when refused

    QTest::newRow("bare name") << "image.png" << "image.png";
    QTest::newRow("sub-folder") << "sub/image.png" << "sub/image.png";
    QTest::newRow("missing sub-folder") << "new/deeper/a.txt" << "new/deeper/a.txt";
    QTest::newRow("dot segment") << "./sub/./a.txt" << "sub/a.txt";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("absolute") << "/etc/passwd" << "";
    // Points at a place inside the folder and is still refused: an absolute name is not accepted
    // for where it happens to lead.
    QTest::newRow("absolute inside") << (m_folder + "/image.png") << "";
    QTest::newRow("backslash root") << "\\evil" << "";
    QTest::newRow("drive letter") << "C:/evil.png" << "";
    QTest::newRow("parent") << "../evil" << "";
    QTest::newRow("parent deeper") << "sub/../../evil" << "";
    // Would reduce to "image.png" inside the folder, yet it is refused as well, so the expected
    // column must stay empty here.
    QTest::newRow("parent staying inside") << "sub/../image.png" << "";
    QTest::newRow("windows parent") << "..\\evil" << "";
    QTest::newRow("folder itself") << "." << "";
    // The explicit length 3 keeps the zero byte and the "b" behind it. Without it the text would
    // end at the zero byte and the row would test the plain name "a".
    QTest::newRow("nul") << QString::fromUtf8("a\0b", 3) << "";
}

void TestSafePath::resolve()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QString error;
    const QString path = CSafePath::resolve(m_folder, name, &error);
    if (expected.isEmpty()) {
        QVERIFY2(path.isEmpty(), qPrintable(path));
        QVERIFY(!error.isEmpty());
    } else {
        // The result is compared as text, so resolve() has to hand back the folder exactly as it
        // was passed in, with "." segments removed only from the name.
        QCOMPARE(path, m_folder + QLatin1Char('/') + expected);
        QVERIFY(CSafePath::isInside(m_folder, path));
    }
}

void TestSafePath::symbolicLinks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");

    // As text this lies inside the folder, but "out" is a link to the sibling "outside", so a file
    // written there would land outside.
    QTest::newRow("link leading outside") << "out/evil.txt" << false;
    QTest::newRow("link itself leading outside") << "out" << false;
    QTest::newRow("dangling link") << "dangling" << false;
    QTest::newRow("link staying inside") << "in/a.txt" << true;
}

void TestSafePath::symbolicLinks()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QCOMPARE(!CSafePath::resolve(m_folder, name).isEmpty(), accepted);
}

// Names after the time of day: the first is the plain name, then "_2", "_3", ... past files that exist and
// names already handed out whose files are not written yet.
void TestSafePath::unusedFilePath()
{
    const QDir folder(m_root.filePath(QStringLiteral("pictures")));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    QFile existing(folder.filePath(QStringLiteral("101500.jpg")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    const QString stem = QStringLiteral("101500");
    // 101500.jpg is on disk, so the first call gives _2. No file is created for that answer, and
    // the next call must still go on to _3.
    QCOMPARE(CSafePath::unusedFilePath(folder.path(), stem, QStringLiteral("jpg")),
             folder.filePath(QStringLiteral("101500_2.jpg")));
    QCOMPARE(CSafePath::unusedFilePath(folder.path(), stem, QStringLiteral("jpg")),
             folder.filePath(QStringLiteral("101500_3.jpg")));
    // The extension belongs to the name being compared: 101500.png is free although the stem is
    // taken with "jpg", so counting starts again at the plain name.
    QCOMPARE(CSafePath::unusedFilePath(folder.path(), stem, QStringLiteral("png")),
             folder.filePath(QStringLiteral("101500.png")));
    QCOMPARE(CSafePath::unusedFilePath(folder.path(), QStringLiteral("101501"), QStringLiteral("jpg")),
             folder.filePath(QStringLiteral("101501.jpg")));
}

KESTROVA_TEST_MAIN(TestSafePath)
#include "tst_safepath.moc"

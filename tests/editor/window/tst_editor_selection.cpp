// Selection and the current object in the running editor (gui, under xvfb-run) with the sample opened
// through File > Open: clicks on the project tree, the derived lists, the current objects, highlights in
// the view and the controls that follow the selection.
#include "cbase.h"
#include "ceditor.h"
#include "ceditorsamplefixture.h"
#include "testmain.h"

#include <QApplication>

class TestEditorSelection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void sampleOpened();

private:
    std::unique_ptr<CEditorSampleFixture> m_fixture;
};

void TestEditorSelection::initTestCase()
{
    m_fixture = std::make_unique<CEditorSampleFixture>();
    if (!m_fixture->start() && QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs a display (run under xvfb-run)");
    QVERIFY2(m_fixture->editor(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->openSample(), qPrintable(m_fixture->error()));
}

void TestEditorSelection::cleanupTestCase()
{
    m_fixture.reset();
}

void TestEditorSelection::sampleOpened()
{
    CBase *clip = m_fixture->object(QStringLiteral("Clip"));
    QVERIFY(clip);
    CBase *group = m_fixture->object(QStringLiteral("Media"), QStringLiteral("Details"));
    QVERIFY(group);
    QCOMPARE(group->type(), CEnums::BlockGroup);
    QCOMPARE(m_fixture->path(QStringLiteral("Clip")), clip->path());
    QVERIFY(m_fixture->row(QStringLiteral("Clip")).isValid());
    QVERIFY(m_fixture->document().startsWith("<?xml"));
    QVERIFY(CEditorSampleFixture::lineDiff(m_fixture->document(), m_fixture->document()).isEmpty());
    QCOMPARE(CEditorSampleFixture::lineDiff("a\nb\nc\nd", "a\nx\nc\nd\ne"),
             (QStringList{QStringLiteral("-b"), QStringLiteral("+x"), QStringLiteral("+e")}));
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QApplication app(argc, argv);
    QTest::setMainSourcePath(__FILE__);
    TestEditorSelection test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_editor_selection.moc"

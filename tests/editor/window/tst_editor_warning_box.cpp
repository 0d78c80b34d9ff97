// The editor's warning box without a main window: a short informative text stays informative, a long one
// goes to the details, which are made wide enough for its widest line up to the limit.
#include "cwarningbox.h"
#include "ceditorhooks.h"
#include "widgetstestmain.h"

#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace {
// The width the details ask for in the box's style sheet; 0 when none.
int detailsWidth(const QMessageBox &box)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("min-width: (\\d+)px")).match(box.styleSheet());
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}
}

class TestEditorWarningBox : public QObject
{
    Q_OBJECT

private slots:
    void informativeOrDetails_data();
    void informativeOrDetails();
    void shownThroughTheHook();
};

void TestEditorWarningBox::informativeOrDetails_data()
{
    QTest::addColumn<QString>("informative");
    QTest::addColumn<bool>("details");
    QTest::addColumn<int>("maxWidth");
    QTest::newRow("short") << QStringLiteral("Check the file.") << false << 0;
    QTest::newRow("fifty characters stay") << QString(50, QLatin1Char('x')) << false << 0;
    QTest::newRow("long, in lines") << QStringLiteral("line one\n").repeated(10) << true << 1030;
    QTest::newRow("one very long line") << QString(5000, QLatin1Char('w')) << true << 1030;
}

void TestEditorWarningBox::informativeOrDetails()
{
    QFETCH(QString, informative);
    QFETCH(bool, details);
    QFETCH(int, maxWidth);
    QMessageBox box;
    CWarningBox::prepare(box, QStringLiteral("Could not read"), informative);
    QCOMPARE(box.text(), QStringLiteral("Could not read"));
    QCOMPARE(box.icon(), QMessageBox::Warning);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("Ok"));
    QCOMPARE(box.detailedText(), details ? informative : QString());
    QCOMPARE(box.informativeText(), details ? QString() : informative);
    if (details) {
        QVERIFY(detailsWidth(box) > 30);
        QVERIFY(detailsWidth(box) <= maxWidth);
    } else {
        QCOMPARE(detailsWidth(box), 0);
    }
}

void TestEditorWarningBox::shownThroughTheHook()
{
    QStringList shown;
    CEditorHooks::setMessageBoxHook([&shown](QMessageBox &box) {
        shown.append(box.text());
        return int(QMessageBox::Yes);
    });
    CWarningBox::show(nullptr, QStringLiteral("Stop"), QStringLiteral("why"));
    CEditorHooks::setMessageBoxHook({});
    QCOMPARE(shown, QStringList{QStringLiteral("Stop")});
}

KESTROVA_WIDGETS_TEST_MAIN(TestEditorWarningBox)
#include "tst_editor_warning_box.moc"

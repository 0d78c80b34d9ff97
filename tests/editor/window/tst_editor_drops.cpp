// The window's side of the media intake on the window's form without a main window: which dropped files a
// block's kind takes and the file query they go with, text files appended to a text block (or none when one
// cannot be read), the local files of a drop on the view, and the two questions with their answers kept.
#include "stubeditorhost.h"
#include "ceditordataprocessor.h"
#include "ceditordrops.h"
#include "ceditorhooks.h"
#include "kinds/article/carticledelegate.h"
#include "pageedits.h"
#include "tree/cblock.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "ui_ceditor.h"
#include "widgetstestmain.h"

#include <QCheckBox>
#include <QMainWindow>
#include <QMessageBox>
#include <QSaveFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

namespace {
// Exercises CEditorDrops against a stub host and a form set up on a bare QMainWindow, so no
// CEditor is built. A test makes a Drops, hands it a comma-joined text of URLs or lets it ask a
// question, and reads the outcome from signal spies, the article's text, QSettings or the data
// processor. Questions are answered by Boxes through a global hook, so a Boxes object has to live
// across the call that asks.
struct Host : StubEditorHost
{
    CProject doc{nullptr, true};
    QMainWindow window;
    // Declared after the window because its initialiser takes the window's address; destruction
    // runs in reverse, so the processor goes first.
    CEditorDataProcessor processor{&window, nullptr};
    bool nothingSelected = true;
    // Inside a const method the members are const while the interface hands out mutable pointers,
    // hence the casts. They are valid because Drops holds its Host as a non-const member.
    CProject *project() const override { return const_cast<CProject *>(&doc); }
    CMagazine *magazine() const override { return const_cast<CProject &>(doc).magazine(); }
    CEditorDataProcessor *dataProcessor() const override
    {
        return const_cast<CEditorDataProcessor *>(&processor);
    }
    QWidget *mainWindow() override { return &window; }
    // The empty path stands for "nothing selected": "" gives true while the flag is set, and
    // "/block" gives false whatever the flag says.
    bool isPathSelected(const QString &path) const override { return path.isEmpty() && nothingSelected; }
};

struct Drops
{
    Host host;
    Ui::CEditor form;
    // Last member, so it is destroyed first, while the host and form it points to still exist.
    std::unique_ptr<CEditorDrops> drops;
    Drops()
    {
        // setupUi fills the form's pointers, so it has to run before CEditorDrops is given the
        // form.
        form.setupUi(&host.window);
        drops = std::make_unique<CEditorDrops>(&host, &form);
    }
};

// The drop text of the files: their URLs joined by ",".
QString dropText(const QStringList &files)
{
    QStringList urls;
    for (const QString &file : files)
        urls.append(file.contains(QLatin1String("://")) ? file : QUrl::fromLocalFile(file).toString());
    return urls.join(QLatin1Char(','));
}

// Every message box is answered with the answer (its remember box checked when asked) and counted.
struct Boxes
{
    int count = 0;
    Boxes(int answer, bool remember)
    {
        // The hook captures this object's address, so the object must stay in place until the
        // destructor clears the hook.
        CEditorHooks::setMessageBoxHook([this, answer, remember](QMessageBox &box) {
            ++count;
            // checkBox() is null for a box without one. The tick is set before the answer is
            // returned, so the asking code finds it when it looks.
            if (box.checkBox())
                box.checkBox()->setChecked(remember);
            return answer;
        });
    }
    ~Boxes() { CEditorHooks::setMessageBoxHook(nullptr); }
};

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // QSaveFile puts the file at its path only on commit, so a short write leaves no partial file
    // there.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}
}

class TestEditorDrops : public QObject
{
    Q_OBJECT

private slots:
    void filesOnBlock_data();
    void filesOnBlock();
    void textFilesOnTextBlock_data();
    void textFilesOnTextBlock();
    void filesOnView();
    void videoQuestion_data();
    void videoQuestion();
    void groupingQuestion();
};

void TestEditorDrops::filesOnBlock_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<int>("query");
    // The unsuitable text file sits between the pictures, so the row also shows that the remaining
    // files keep their order.
    QTest::newRow("gallery: pictures")
        << int(CBlock::Gallery) << QStringList{"/d/a.png", "/d/b.txt", "/d/c.jpg"}
        << QStringList{"/d/a.png", "/d/c.jpg"} << int(fileQueryForNewBlock(CBlock::Gallery));
    // The query follows the PDF in first place, and the picture behind it is still handed over in
    // the same list.
    QTest::newRow("gallery: a PDF first makes pages")
        << int(CBlock::Gallery) << QStringList{"/d/a.pdf", "/d/b.png"} << QStringList{"/d/a.pdf", "/d/b.png"}
        << int(CEditorDataProcessor::QueriedDelegatePdfFile);
    // The web address ends in .mp3 and would pass by extension alone; it is left out because it is
    // not a local file.
    QTest::newRow("audio: no pictures, no web addresses")
        << int(CBlock::Audio) << QStringList{"/d/a.png", "http://host/b.mp3", "/d/c.mp3"}
        << QStringList{"/d/c.mp3"} << int(fileQueryForNewBlock(CBlock::Audio));
    QTest::newRow("video") << int(CBlock::Video) << QStringList{"/d/a.mp4"} << QStringList{"/d/a.mp4"}
                           << int(fileQueryForNewBlock(CBlock::Video));
    // The query column is not compared in rows with nothing taken, since the test returns before
    // reaching it.
    QTest::newRow("a PDF block takes none") << int(CBlock::Pdf) << QStringList{"/d/a.pdf", "/d/b.png"}
                                            << QStringList() << 0;
    QTest::newRow("a web block takes none") << int(CBlock::Web) << QStringList{"/d/a.png"} << QStringList()
                                            << 0;
}

// Files the kind does not take are left out; with none left nothing goes to the intake.
void TestEditorDrops::filesOnBlock()
{
    QFETCH(int, kind);
    QFETCH(QStringList, dropped);
    QFETCH(QStringList, taken);
    Drops d;
    QSignalSpy handed(d.drops.get(), &CEditorDrops::filesDroppedOnBlock);
    d.drops->dropFilesOnBlock(dropText(dropped), kind, {QStringLiteral("/block")});
    if (taken.isEmpty()) {
        QCOMPARE(handed.count(), 0);
        return;
    }
    // Checked before at(0) is read, because a failed comparison leaves the function and an empty
    // spy has no first entry.
    QCOMPARE(handed.count(), 1);
    QTEST(int(handed.at(0).at(0).value<CEditorDataProcessor::QueriedFileType>()), "query");
    QCOMPARE(handed.at(0).at(1).toStringList(), QStringList{QStringLiteral("/block")});
    QCOMPARE(handed.at(0).at(2).toStringList(), taken);
}

void TestEditorDrops::textFilesOnTextBlock_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("text");
    // The files hold "one" and "|two", so "start|" grows to "start|one" and then "start|one|two";
    // the drop adds no separator of its own.
    QTest::newRow("both appended in order") << QStringList{"one.txt", "two.json"} << "start|one|two";
    // missing.txt is not created by the test. The readable one.txt before it must not be appended
    // either, so reading has to succeed for the whole list before the text changes.
    QTest::newRow("one unreadable: none") << QStringList{"one.txt", "missing.txt"} << "start|";
    QTest::newRow("other kinds left out") << QStringList{"one.txt", "picture.png"} << "start|one";
}

void TestEditorDrops::textFilesOnTextBlock()
{
    QFETCH(QStringList, files);
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(QStringLiteral("one.txt")), "one"));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("two.json")), "|two"));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("picture.png")), "png"));
    Drops d;
    CPage *page = d.host.magazine()->createPage();
    auto *block = qobject_cast<CBlock *>(page->createChild(CEnums::Block, QStringLiteral("Article")));
    auto *article = qobject_cast<CArticleDelegate *>(block->delegate());
    QVERIFY(article);
    article->setText(QStringLiteral("start|"));
    QStringList paths;
    for (const QString &file : qAsConst(files))
        paths.append(dir.filePath(file));
    QSignalSpy handed(d.drops.get(), &CEditorDrops::filesDroppedOnBlock);
    d.drops->dropFilesOnBlock(dropText(paths), CBlock::Article, {block->path()});
    QTEST(article->text(), "text");
    // Text files go straight into the article, so the media intake must not be told of them as
    // well.
    QCOMPARE(handed.count(), 0);
}

// The intake gets the local files in order; with nothing selected no page is shown here, so none is chosen.
void TestEditorDrops::filesOnView()
{
    Drops d;
    QSignalSpy dropped(d.drops.get(), &CEditorDrops::filesDropped);
    QSignalSpy selections(d.drops.get(), &CEditorDrops::selectionWanted);
    // The names are out of alphabetical order and one has a space, so sorting them or damaging the
    // path on its way through the URL would show.
    d.drops->dropFiles(dropText({QStringLiteral("/d/b.png"), QStringLiteral("http://host/x.png"),
                                 QStringLiteral("/d/a b.mp4")}));
    QCOMPARE(dropped.count(), 1);
    QCOMPARE(dropped.at(0).at(0).toStringList(), QStringList({"/d/b.png", "/d/a b.mp4"}));
    QCOMPARE(selections.count(), 0);
}

void TestEditorDrops::videoQuestion_data()
{
    QTest::addColumn<bool>("askedBefore");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("remember");
    QTest::addColumn<int>("boxes");
    // An invalid QVariant means that the key "mp4" is absent, which differs from a stored false.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("convertChecked");
    QTest::newRow("yes, remembered") << false << int(QMessageBox::Yes) << true << 1 << QVariant(true) << true;
    QTest::newRow("no, remembered") << false << int(QMessageBox::No) << true << 1 << QVariant(false) << false;
    QTest::newRow("yes, once") << false << int(QMessageBox::Yes) << false << 1 << QVariant() << false;
    QTest::newRow("a remembered answer asks nothing") << true << int(QMessageBox::Yes) << true << 0
                                                      << QVariant() << false;
}

// A remembered answer is stored and shown on the action "Convert"; one given once is not.
void TestEditorDrops::videoQuestion()
{
    QFETCH(bool, askedBefore);
    QFETCH(int, answer);
    QFETCH(bool, remember);
    QSettings settings;
    // Clears what the previous row stored; a leftover "dontAskMp4" would suppress the question in
    // the next one.
    settings.clear();
    if (askedBefore)
        settings.setValue(QStringLiteral("dontAskMp4"), true);
    Drops d;
    Boxes boxes(answer, remember);
    d.drops->askVideoConversion();
    QTEST(boxes.count, "boxes");
    QTEST(settings.value(QStringLiteral("mp4")), "stored");
    QTEST(d.form.actionConvert->isChecked(), "convertChecked");
    QCOMPARE(settings.value(QStringLiteral("dontAskMp4")).toBool(), askedBefore || remember);
}

void TestEditorDrops::groupingQuestion()
{
    Drops d;
    // Both answers go to the same Drops, so the No has to switch off the grouping that the Yes
    // switched on.
    for (const int answer : {int(QMessageBox::Yes), int(QMessageBox::No)}) {
        // Made anew in each round: the count starts at 0, and the old hook is removed before the
        // next one is set.
        Boxes boxes(answer, false);
        d.drops->askGrouping();
        QCOMPARE(boxes.count, 1);
        QCOMPARE(d.host.processor.blockGrouping(), answer == QMessageBox::Yes);
    }
}

KESTROVA_WIDGETS_TEST_MAIN(TestEditorDrops)
#include "tst_editor_drops.moc"

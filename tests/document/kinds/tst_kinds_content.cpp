// The content kinds: text, image gallery, PDF page and component. Their own defaults and exceptions to
// the property pattern, their script actions on a block, the gallery's item list through the block's
// data processor, and what documents and kestrova-tool show of them. Rows in general are walked by
// tst_generated_tables.
#include "kinds/article/carticledelegate.h"
#include "kinds/article/carticledelegatescriptadaptor.h"
#include "tree/cblock.h"
#include "kinds/component/ccomponentdelegate.h"
#include "kinds/component/ccomponentdelegatescriptadaptor.h"
#include "kinds/cdelegatesinfo.h"
#include "kinds/gallery/cgallerydelegate.h"
#include "kinds/gallery/cgallerydelegatescriptadaptor.h"
#include "blockdata/cgenericmapmodel.h"
#include "tree/cmagazine.h"
#include "blockdata/cblockprocessor.h"
#include "tree/cpage.h"
#include "kinds/pdf/cpdfdelegate.h"
#include "csampleproject.h"
#include "csignalrecorder.h"
#include "cxmldata.h"
#include "kindtesthelpers.h"
#include "testmain.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>

using KindTest::adaptorOf;
using KindTest::delegateOf;
using KindTest::setMode;

class TestKindsContent : public QObject
{
    Q_OBJECT

private slots:
    // Script actions leave the shared selector in script mode; the next test has to start in
    // design mode for its setters to reach the design values.
    void cleanup() { setMode(CObjectPropertySelector::ActualValue); }

    void textUnescape_data();
    void textUnescape();
    void textAppendAndClear();
    void textReturnToDesign();
    void textDebugLines();
    void pdfRows();
    void pdfFiles_data();
    void pdfFiles();
    void componentRows();
    void componentActions();
    void galleryDefaults();
    void galleryNavigation_data();
    void galleryNavigation();
    void galleryListActions();
    void galleryProcessorResets();
    void galleryDocument();
    void toolRows();
    void samplePackage();
};

namespace {

// A gallery block whose item list holds the files, in design mode.
void fillGallery(CBlock &block, const QStringList &files)
{
    // The file goes into column 4 of the item list, the column galleryListActions() reads back.
    // The two numbers and the two texts before it stay at zero and empty.
    for (const QString &file : files)
        block.processor()->mapModel()->addData(0, 0, QString(), QString(), file);
}
}

void TestKindsContent::textUnescape_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("text");
    // The C++ literal is four characters, a backslash and n, then a backslash and t; they become
    // two.
    QTest::newRow("line feed and tab") << "\\n\\t" << "\n\t";
    // The argument is two backslashes and n. The line feed pass runs first and takes the second
    // backslash with the n, leaving one backslash and a line feed. Reading from left to right
    // would give a backslash and the letter n.
    QTest::newRow("doubled backslash") << "\\\\n" << "\\\n";
    QTest::newRow("carriage return") << "a\\rb" << "a\rb";
    // A backslash before an unknown letter and a single one at the end both stay as they are.
    QTest::newRow("unknown escape") << "\\x\\" << "\\x\\";
}

// SetText unescapes in three passes; AppendText on an empty text gives the same.
void TestKindsContent::textUnescape()
{
    QFETCH(QString, argument);
    QFETCH(QString, text);
    CBlock block(CBlock::Article, nullptr);
    auto *adaptor = adaptorOf<CArticleDelegateScriptAdaptor>(block);
    emit adaptor->actionSetText(argument);
    QCOMPARE(delegateOf<CArticleDelegate>(block)->text(), text);
    // The text must be empty again, or the append would add to what SetText left.
    emit adaptor->actionClearText();
    emit adaptor->actionAppendText(argument);
    QCOMPARE(delegateOf<CArticleDelegate>(block)->text(), text);
}

// The text event comes on every set, append and clear; the block's change event only for a change.
void TestKindsContent::textAppendAndClear()
{
    CBlock block(CBlock::Article, nullptr);
    auto *article = delegateOf<CArticleDelegate>(block);
    auto *adaptor = adaptorOf<CArticleDelegateScriptAdaptor>(block);
    // One recorder watches both objects, so the list also shows the order between them; the prefix
    // tells the block's event from the adaptor's.
    CSignalRecorder rec;
    rec.watch(adaptor, {QStringLiteral("eventTextChanged"), QStringLiteral("eventScroll"),
                        QStringLiteral("eventScrollStop")});
    rec.watch(block.scriptAdaptor(), {QStringLiteral("eventChanged")}, QStringLiteral("block."));
    // The text is already empty, so the text event comes alone, without a change of the block.
    emit adaptor->actionClearText();
    QCOMPARE(rec.takeRecords(), QStringList({"eventTextChanged()"}));
    QCOMPARE(CObjectPropertySelector::instance()->type(), CObjectPropertySelector::ScriptValue);
    emit adaptor->actionAppendText(QStringLiteral("one"));
    // Appending nothing is also no change: it adds a text event but no block event.
    emit adaptor->actionAppendText(QString());
    emit adaptor->actionAppendText(QStringLiteral("\\ntwo"));
    QCOMPARE(article->text(), QStringLiteral("one\ntwo"));
    // The first and third append give two records each, the block's change before the text event,
    // and the empty one in the middle gives one, five in all.
    QCOMPARE(rec.takeRecords(), QStringList({"block.eventChanged()", "eventTextChanged()",
                                             "eventTextChanged()", "block.eventChanged()",
                                             "eventTextChanged()"}));
    emit adaptor->actionScrollBottom();
    QCOMPARE(rec.takeRecords(), QStringList({"eventScroll()", "eventScrollStop()"}));
}

void TestKindsContent::textReturnToDesign()
{
    CBlock block(CBlock::Article, nullptr);
    auto *article = delegateOf<CArticleDelegate>(block);
    // Set in design mode, this is the value that must survive the script's change below.
    article->setText(QStringLiteral("design"));
    emit adaptorOf<CArticleDelegateScriptAdaptor>(block)->actionSetText(QStringLiteral("script"));
    QCOMPARE(article->text(), QStringLiteral("script"));
    // Created after the script's change, so the spy sees only the return to design mode.
    QSignalSpy changed(article, &CArticleDelegate::textChanged);
    setMode(CObjectPropertySelector::ActualValue);
    QCOMPARE(changed.count(), 1);
    // The signal carries the value that is now valid, so a view bound to it shows the design text
    // without asking again.
    QCOMPARE(changed.first().first().toString(), QStringLiteral("design"));
    QCOMPARE(article->getProperty(CArticleDelegate::RowText), QStringLiteral("design"));
}

// Only the text kind switches the debug lines of its adaptor's category on.
void TestKindsContent::textDebugLines()
{
    // The rule comes before the block is made, because setting rules evaluates all categories
    // again and would undo a switch made earlier. With the category off by rule, the expected line
    // can only appear if the kind turns it on.
    QLoggingCategory::setFilterRules(QStringLiteral("core.scripting.adaptor.delegate.debug=false"));
    CBlock block(CBlock::Article, nullptr);
    // Must stand before the action. The test fails if the announced message does not arrive, so
    // this is the actual check.
    QTest::ignoreMessage(QtDebugMsg, "doActionSetText \"a\"");
    emit adaptorOf<CArticleDelegateScriptAdaptor>(block)->actionSetText(QStringLiteral("a"));
    QLoggingCategory::setFilterRules(QString());
}

void TestKindsContent::pdfRows()
{
    CPdfDelegate pdf;
    QCOMPARE(pdf.propertiesCount(), 4);
    QStringList texts;
    for (int i = 0; i < pdf.propertiesCount(); ++i)
        texts << pdf.getProperty(i);
    // Rows are read as texts, enumerations as their numbers: row 1 is Qt::Horizontal as "1", and
    // row 3 is "2", the value whose key is checked below.
    QCOMPARE(texts, QStringList({"", "1", "0", "2"}));
    // 2 is Qt::Vertical, so setting a row by its text has to reach the typed getter.
    QVERIFY(pdf.setProperty(1, QStringLiteral("2")));
    QCOMPARE(pdf.orientation(), int(Qt::Vertical));
    // Four rows end at index 3. Index 4 is refused when set and has the type -1.
    QVERIFY(!pdf.setProperty(4, QStringLiteral("x")));
    QCOMPARE(pdf.propertyType(4), -1);
    QCOMPARE(pdf.propertyEnumType(2), CAbstractGeneratedClass::NoEnumType);
    QCOMPARE(pdf.propertyEnumType(3), CAbstractGeneratedClass::EnumType);
    QCOMPARE(pdf.propertyEnumKey(3, true), QStringLiteral("CEnums::PreserveAspectCrop"));
    // False means the row is not held back from the document; the gallery returns true for its
    // current image.
    QVERIFY(!pdf.xmlFilterProperty(0));
    // The adaptor has nothing of its own.
    CBlock block(CBlock::Pdf, nullptr);
    const QMetaObject *adaptor = block.delegate()->scriptAdaptor()->metaObject();
    // methodOffset() counts the inherited methods. The two numbers are equal only when the class
    // declares no signal, slot or invokable method itself.
    QCOMPARE(adaptor->methodCount(), adaptor->methodOffset());
}

void TestKindsContent::pdfFiles_data()
{
    QTest::addColumn<QString>("images");
    QTest::addColumn<QStringList>("files");
    // Splitting an empty text gives one empty name, not an empty list. Code that walks files() has
    // to expect it.
    QTest::newRow("empty") << "" << QStringList({""});
    QTest::newRow("two lines") << "a\nb" << QStringList({"a", "b"});
    // The line feed at the end is kept as a second, empty name.
    QTest::newRow("trailing line feed") << "a\n" << QStringList({"a", ""});
}

void TestKindsContent::pdfFiles()
{
    QFETCH(QString, images);
    QFETCH(QStringList, files);
    CPdfDelegate pdf;
    pdf.setImagesList(images);
    QCOMPARE(pdf.files(), files);
}

void TestKindsContent::componentRows()
{
    CComponentDelegate component;
    QCOMPARE(component.propertiesCount(), 7);
    QStringList texts;
    for (int i = 0; i < component.propertiesCount(); ++i)
        texts << component.getProperty(i);
    // The third row is the bool isComponentEditable, which starts as true; the last row's default
    // is the text 0, not an empty one.
    QCOMPARE(texts, QStringList({"", "", "true", "0", "0", "", "0"}));
    // The text 1 is accepted for the bool row but reads as false, so the component is no longer
    // editable afterwards.
    QVERIFY(component.setProperty(2, QStringLiteral("1")));
    QVERIFY(!component.isComponentEditable());
    QVERIFY(!component.setProperty(7, QStringLiteral("1")));
    QCOMPARE(component.propertyType(7), -1);
    // A component without files gives a truly empty list, unlike the PDF page with its one empty
    // name.
    QCOMPARE(component.files(), QStringList());
}

// Init raises its event and changes nothing; Next and the row actions raise nothing (the view acts).
void TestKindsContent::componentActions()
{
    CBlock block(CBlock::Component, nullptr);
    auto *adaptor = adaptorOf<CComponentDelegateScriptAdaptor>(block);
    CSignalRecorder rec;
    rec.watch(adaptor, {QStringLiteral("eventInit"), QStringLiteral("eventUpdate"), QStringLiteral("eventLoad"),
                        QStringLiteral("eventSave"), QStringLiteral("eventStart"), QStringLiteral("eventPause"),
                        QStringLiteral("eventStop")});
    // The delegate and the block are recorded along with the adaptor, so the single record after
    // Init also shows that neither of them reported a change.
    rec.watch(delegateOf<CComponentDelegate>(block));
    rec.watch(block.scriptAdaptor(), {QStringLiteral("eventChanged")}, QStringLiteral("block."));
    emit adaptor->actionInit();
    QCOMPARE(rec.takeRecords(), QStringList({"eventInit()"}));
    emit adaptor->actionNext();
    emit adaptor->actionSetThree(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
    emit adaptor->actionAddRow(QStringLiteral("k"), QStringLiteral("v"));
    QCOMPARE(rec.takeRecords(), QStringList());
    // No view is attached here, so the row actions leave the block's item list as empty as it was.
    QCOMPARE(block.processor()->mapModel()->count(), 0);
    emit adaptor->actionStop();
    QCOMPARE(rec.takeRecords(), QStringList({"eventStop()"}));
}

void TestKindsContent::galleryDefaults()
{
    CGalleryDelegate gallery;
    QCOMPARE(gallery.propertiesCount(), 22);
    QCOMPARE(gallery.orientation(), int(Qt::Horizontal));
    QCOMPARE(gallery.fillMode(), CEnums::PreserveAspectFit);
    // Both sides are cast to int because QCOMPARE needs two values of the same type.
    QCOMPARE(int(gallery.verticalAlignment()), int(Qt::AlignBottom));
    QCOMPARE(gallery.bookPageColor(), QStringLiteral("systemFill"));
    QCOMPARE(gallery.labelsBackgroundColor(), QStringLiteral("secondarySystemFill"));
    QCOMPARE(gallery.iconsMode(), 2);
    QVERIFY(gallery.isSnapOneItem() && gallery.showControls() && !gallery.isTwoImagesBook());
    // Row 0 is the current image, which follows the navigation and is kept out of the document.
    // The loop makes sure no other row is lost on saving.
    QVERIFY(gallery.xmlFilterProperty(0));
    for (int i = 1; i < gallery.propertiesCount(); ++i)
        QVERIFY(!gallery.xmlFilterProperty(i));
    QCOMPARE(gallery.files(), QStringList());
}

void TestKindsContent::galleryNavigation_data()
{
    QTest::addColumn<int>("images");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("events");
    // The direction is found by comparing the new index with the old one, not from the action.
    // Going forward from 2 wraps to 0, a smaller index, and is therefore reported as backward.
    const QStringList backward = {"eventItemIndex()", "eventListedBackward()"};
    const QStringList forward = {"eventItemIndex()", "eventListedForward()"};
    QTest::newRow("forward from the last") << 3 << 2 << "ListForward" << 0 << backward;
    QTest::newRow("backward from the first") << 3 << 0 << "ListBackward" << 2 << forward;
    QTest::newRow("forward") << 3 << 0 << "ListForward" << 1 << forward;
    // With one image the index wraps onto itself, so nothing changes and no event is raised.
    QTest::newRow("forward, one image") << 1 << 0 << "ListForward" << 0 << QStringList();
    QTest::newRow("backward, one image") << 1 << 0 << "ListBackward" << 0 << QStringList();
    // Going back from 0 leads to the count less one: 2 with three images, but -1 with none. As -1
    // is below 0, the event is the backward one.
    QTest::newRow("backward, empty") << 0 << 0 << "ListBackward" << -1 << backward;
    // -1 plus one is 0, which is taken although the list is empty; there is just no image for it.
    QTest::newRow("forward, empty, from -1") << 0 << -1 << "ListForward" << 0 << forward;
    // An index given directly is not limited to the list; 99 is stored as it is and leaves the
    // current image empty.
    QTest::newRow("index 99") << 3 << 0 << "ItemIndex 99" << 99 << forward;
    QTest::newRow("index unchanged") << 3 << 1 << "ItemIndex 1" << 1 << QStringList();
}

// Moving through the list: the index wraps around, an index past the list has no image.
void TestKindsContent::galleryNavigation()
{
    QFETCH(int, images);
    QFETCH(int, from);
    QFETCH(QString, action);
    QFETCH(int, index);
    QFETCH(QStringList, events);
    CBlock block(CBlock::Gallery, nullptr);
    // Cuts the three names down to the number the row asks for; 0 leaves an empty list.
    const QStringList files = QStringList({"a.png", "b.png", "c.png"}).mid(0, images);
    // The list is filled before the index is set, because a change of the list puts the gallery
    // back on its first image.
    fillGallery(block, files);
    auto *gallery = delegateOf<CGalleryDelegate>(block);
    gallery->setItemIndex(from);
    auto *adaptor = adaptorOf<CGalleryDelegateScriptAdaptor>(block);
    CSignalRecorder rec;
    rec.watch(adaptor, {QStringLiteral("eventItemIndex"), QStringLiteral("eventListedForward"),
                        QStringLiteral("eventListedBackward")});
    // A row's action is a name, and for ItemIndex the number follows after a space: "ItemIndex 99"
    // emits actionItemIndex(99).
    if (action == QLatin1String("ListForward"))
        emit adaptor->actionListForward();
    else if (action == QLatin1String("ListBackward"))
        emit adaptor->actionListBackward();
    else
        emit adaptor->actionItemIndex(action.section(QLatin1Char(' '), 1).toInt());
    QCOMPARE(rec.records(), events);
    QCOMPARE(gallery->itemIndex(), index);
    // The image is compared only where the index moved, because rows without events start from an
    // index set directly. An index of -1 or 99 must give an empty image.
    if (!events.isEmpty())
        QCOMPARE(gallery->currentImage(), index >= 0 && index < images ? files.at(index) : QString());
}

void TestKindsContent::galleryListActions()
{
    CBlock block(CBlock::Gallery, nullptr);
    fillGallery(block, {"a.png", "b.png", "c.png"});
    auto *gallery = delegateOf<CGalleryDelegate>(block);
    auto *adaptor = adaptorOf<CGalleryDelegateScriptAdaptor>(block);
    CGenericMapModel *list = block.processor()->mapModel();
    emit adaptor->actionItemIndex(2);
    QCOMPARE(gallery->currentImage(), QStringLiteral("c.png"));

    // The image is added at the end as row 3, and the change of the list moves the gallery from
    // index 2 back to 0 and a.png, not to the new image.
    emit adaptor->actionAddImage(QStringLiteral("d.png"));
    QCOMPARE(list->count(), 4);
    QCOMPARE(list->getData(3, 4).toString(), QStringLiteral("d.png"));
    QCOMPARE(list->getData(3, 0).toDouble(), 0.0);
    QCOMPARE(gallery->itemIndex(), 0);
    QCOMPARE(gallery->currentImage(), QStringLiteral("a.png"));
    // An empty name is ignored, so the count stays at 4.
    emit adaptor->actionAddImage(QString());
    QCOMPARE(list->count(), 4);

    // a.png is already in the list and showing, so the list is left alone.
    emit adaptor->actionSetImage(QStringLiteral("a.png"));
    QCOMPARE(list->count(), 4);
    // A name the list does not hold replaces the whole list: four entries become one.
    emit adaptor->actionSetImage(QStringLiteral("e.png"));
    QCOMPARE(list->count(), 1);
    QCOMPARE(gallery->currentImage(), QStringLiteral("e.png"));

    gallery->setCurrentLabel(QStringLiteral("label"));
    // Clearing empties the list only. The image and label on show stay until something else sets
    // them.
    emit adaptor->actionClearImages();
    QCOMPARE(list->count(), 0);
    QCOMPARE(gallery->currentImage(), QStringLiteral("e.png"));
    QCOMPARE(gallery->currentLabel(), QStringLiteral("label"));

    // Back in design mode the navigation is the design one again; the list keeps the script's change.
    setMode(CObjectPropertySelector::ActualValue);
    // Filling the list in design mode had made a.png the design value of the current image, and it
    // comes back with the mode. The list has no separate script copy, so it stays empty.
    QCOMPARE(gallery->currentImage(), QStringLiteral("a.png"));
    QCOMPARE(list->count(), 0);
}

// Every change the item list reports puts the gallery on its first image; clearing reports none.
void TestKindsContent::galleryProcessorResets()
{
    CBlock block(CBlock::Gallery, nullptr);
    auto *gallery = delegateOf<CGalleryDelegate>(block);
    CGenericMapModel *list = block.processor()->mapModel();
    fillGallery(block, {"a.png", "b.png"});
    // Index and image are moved off the first entry by hand, so that the reset caused by the next
    // change can be seen.
    gallery->setItemIndex(1);
    gallery->setCurrentImage(QStringLiteral("b.png"));
    // Moving an entry changes neither its file nor the count, yet it is reported as a change and
    // resets the gallery to a.png.
    list->moveItem(1, 0.5, 0.5);
    QCOMPARE(gallery->itemIndex(), 0);
    QCOMPARE(gallery->currentImage(), QStringLiteral("a.png"));
    gallery->setItemIndex(1);
    // After clearing the index stays at 1 although the list is empty, because no change was
    // reported.
    list->clearModel();
    QCOMPARE(gallery->itemIndex(), 1);
    // The processor must give the same delegate through its C++ getter and through the property of
    // that name.
    QCOMPARE(block.processor()->galleryDelegate(), gallery);
    QCOMPARE(block.processor()->property("galleryDelegate").value<CGalleryDelegate *>(), gallery);

    // A block of another kind keeps its delegate as it is.
    CBlock text(CBlock::Article, nullptr);
    QSignalSpy changed(delegateOf<CArticleDelegate>(text), &CArticleDelegate::textChanged);
    fillGallery(text, {"a.png"});
    QCOMPARE(changed.count(), 0);
    // Both pointers are compared as QObject pointers, since their declared classes differ.
    QVERIFY(static_cast<QObject *>(text.processor()->articleDelegate()) == text.delegate());
}

// A gallery's document never holds the current image; enumerations are written as keys.
void TestKindsContent::galleryDocument()
{
    if (qEnvironmentVariableIsEmpty("KESTROVA_TOOL"))
        QSKIP("KESTROVA_TOOL names the tool under CTest");
    CMagazine magazine;
    magazine.resetMagazine();
    magazine.createPage();
    auto *block = qobject_cast<CBlock *>(magazine.createPage()->createChild(CEnums::Block,
                                                                            QStringLiteral("Gallery")));
    // The cast gives null if no block was created or the child is of another class, and the next
    // line uses the pointer.
    QVERIFY(block);
    // Gives the row a real value, so that its absence from the document comes from the filter and
    // not from an empty text.
    delegateOf<CGalleryDelegate>(*block)->setCurrentImage(QStringLiteral("shown.png"));
    const KestrovaTest::ToolResult run = KindTest::dumpXml(magazine);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY(!run.out.contains(QLatin1String("currentImage")));
    QVERIFY(!run.out.contains(QLatin1String("shown.png")));
    QVERIFY(run.out.contains(QLatin1String("<verticalAlignment>Qt::AlignBottom</verticalAlignment>")));
    QVERIFY(run.out.contains(QLatin1String("<fillMode>CEnums::PreserveAspectFit</fillMode>")));
    QVERIFY(run.out.contains(QLatin1String("<orientation>Qt::Horizontal</orientation>")));
}

// `kinds TYPE` prints a new delegate's rows; TYPE is a type string as `kinds` prints it, or a number.
void TestKindsContent::toolRows()
{
    if (qEnvironmentVariableIsEmpty("KESTROVA_TOOL"))
        QSKIP("KESTROVA_TOOL names the tool under CTest");
    const KestrovaTest::ToolResult byName = KestrovaTest::runTool({QStringLiteral("kinds"),
                                                                   QStringLiteral("gallery")});
    QCOMPARE(byName.exitCode, 0);
    const QStringList lines = byName.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line per row, the same 22 as propertiesCount() in galleryDefaults().
    QCOMPARE(lines.size(), 22);
    QVERIFY(lines.contains(QStringLiteral("0 currentImage 10 \"\" unwritten")));
    // 64 is the value of Qt::AlignBottom, and 2 is the type number of an int.
    QVERIFY(lines.contains(QStringLiteral("20 verticalAlignment 2 \"64\" enum")));
    QVERIFY(lines.contains(QStringLiteral("10 bookPageColor 10 \"systemFill\"")));
    // 1 is the number of the gallery kind, so both ways of naming it must print the same text.
    QCOMPARE(KestrovaTest::runTool({QStringLiteral("kinds"), QStringLiteral("1")}).out, byName.out);
    const KestrovaTest::ToolResult component = KestrovaTest::runTool({QStringLiteral("kinds"),
                                                                      QStringLiteral("component")});
    // The line feeds on both sides make this match a whole line and not a part of another one.
    QVERIFY(component.out.contains(QLatin1String("\n6 errorMsg 10 \"0\"\n")));

    // Wrong type strings, numbers outside the kinds, and a kind still without a settings object.
    QStringList wrong = {"text", "Gallery", "27", "-1"};
    // Adds the first kind that has no settings object. If all kinds have one, the list keeps its
    // four entries and the test still holds.
    for (int kind = 0; kind < CBlock::DelegateTypeCount; ++kind) {
        if (!CDelegatesInfo::hasDelegate(kind)) {
            wrong << CDelegatesInfo::typeToString(kind);
            break;
        }
    }
    for (const QString &type : qAsConst(wrong)) {
        const KestrovaTest::ToolResult run = KestrovaTest::runTool({QStringLiteral("kinds"), type});
        QVERIFY2(run.exitCode != 0, qPrintable(type));
        // The error output has to be a single line and the normal output empty, so a script that
        // reads the rows never gets half a result.
        QVERIFY2(run.out.isEmpty(), qPrintable(type));
        QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
    }

    // The four classes are offered to QML.
    const QString types = KestrovaTest::runTool({QStringLiteral("qml"), QStringLiteral("types")}).out;
    for (const char *name : {"CArticleDelegate", "CGalleryDelegate", "CPdfDelegate", "CComponentDelegate"}) {
        // The multiline option lets the pattern take in the one line with the name, and the word
        // boundaries stop it from matching inside a longer class name.
        const QRegularExpression line(QStringLiteral("^.*\\b%1\\b.*$").arg(QLatin1String(name)),
                                      QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = line.match(types);
        QVERIFY2(match.hasMatch(), name);
        // The class has to be listed without the mark pending, which is looked for in its own line
        // only; other types may still carry it.
        QVERIFY2(!match.captured().contains(QLatin1String("pending")), qPrintable(match.captured()));
    }
}

// The sample's last page holds the new kinds; its package carries their pictures and page images.
void TestKindsContent::samplePackage()
{
    CMagazine sample;
    sample.resetMagazine();
    CSampleProject::build(&sample);
    QStringList titles;
    // findChildren() searches the whole tree, so blocks nested in other blocks are found too.
    for (CBlock *block : sample.findChildren<CBlock *>())
        titles << block->title();
    QVERIFY(titles.contains(QStringLiteral("Album")) && titles.contains(QStringLiteral("Pages"))
            && titles.contains(QStringLiteral("Counter")));

    // The skip stands after the check of the sample's blocks, so that part also runs where the
    // tool is not named.
    if (qEnvironmentVariableIsEmpty("KESTROVA_TOOL"))
        QSKIP("KESTROVA_TOOL names the tool under CTest");
    QTemporaryDir folder;
    const QString package = folder.filePath(QStringLiteral("sample.oka"));
    KestrovaTest::ToolResult run = KestrovaTest::runTool({QStringLiteral("sample"), package});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    run = KestrovaTest::runTool({QStringLiteral("pkg"), QStringLiteral("list"), package});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QStringList names;
    // Takes the third field and all that follows it, so a file name with spaces stays whole.
    for (const QString &line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        names << line.section(QLatin1Char(' '), 2);
    // Gallery pictures and PDF page images must all be in the package; a missing one is reported
    // together with the names that were found.
    for (const QString &file : CSampleProject::galleryImages() + CSampleProject::pdfPages())
        QVERIFY2(names.contains(file), qPrintable(file + " in " + names.join(' ')));
}

KESTROVA_TEST_MAIN(TestKindsContent)
#include "tst_kinds_content.moc"

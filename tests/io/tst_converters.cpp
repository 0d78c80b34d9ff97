// Documents of older formats: the conversion chain, the legacy reader of formats 9 and 10, special
// data, run-time values, the converters to formats 13 to 25, the script fix-ups and the bar flags.
// Every old document is made by COldDocument.
#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "blockdata/cchartmodel.h"
#include "blockdata/cdatabasesmodel.h"
#include "kinds/cdelegatesinfo.h"
#include "blockdata/cgenericmapmodel.h"
#include "tree/cmagazine.h"
#include "blockdata/cblockprocessor.h"
#include "colddocument.h"
#include "ctokenizercomparison.h"
#include "tree/cpage.h"
#include "blockdata/cparse.h"
#include "blockdata/cparsequeriesmodel.h"
#include "tree/cproject.h"
#include "adaptors/cscriptadaptor.h"
#include "rules/cscriptargument.h"
#include "rules/cscriptentry.h"
#include "styles/cstyle.h"
#include "cxmldata.h"
#include "testmain.h"

#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QXmlStreamWriter>
#include <QSet>
#include <QTemporaryDir>

using KestrovaTest::runTool;
using KestrovaTest::ToolResult;

namespace {
// The conversion chain: step names and the format each runs below, in chain order.
struct Step
{
    // Compared as text with what conversionSteps() reports and with the "steps" line of doc info,
    // so a step renamed in the reader has to be renamed here as well.
    const char *name;
    // An exclusive bound. A step with 17 runs for formats up to 16 and is left out from 17 on,
    // which is why readMagazineV10 has 11: it serves formats 9 and 10.
    int below;
    // True for the two steps that split or retitle articles. They are expected from loadFromFile()
    // and a plain doc info, and not from loadFromData() with false or from doc info with
    // --package.
    bool article;
};
// The order counts, because chainSteps() compares whole lists. The bounds do not simply rise:
// convertV16 with 17 stands before readMagazineV10 with 11. Format 24 meets just the last row,
// format 17 meets fifteen rows or thirteen without the article steps, and format 9 meets all
// twenty-one.
const Step chain[] = {
    {"convertV16", 17, false},
    {"readMagazineV10", 11, false},
    {"convertStyleBlockOpacityV12", 13, false},
    {"convertDioramaV13", 14, false},
    {"fixupScriptsV15", 16, false},
    {"startPage", 17, false},
    {"convertV17", 18, false},
    {"convertCharts", 18, false},
    {"convertControls", 18, false},
    {"convertArticleImages", 18, true},
    {"convertArticleTitles", 18, true},
    {"getNeedImportTopBar", 18, false},
    {"getNeedImportBottomBar", 18, false},
    {"convertGroupsGeometry", 19, false},
    {"convertV18", 19, false},
    {"convertV19", 20, false},
    {"convertV20", 21, false},
    {"fixupScriptsV20", 21, false},
    {"convertV22", 23, false},
    {"convertForEasyBlocks", 24, false},
    {"convertV24", 25, false},
};

// Works out the list a load must report by filtering the chain in its order. With format 17 and no
// articles it begins with convertV17 and skips convertArticleImages and convertArticleTitles. With
// format 25 no bound is above the format and the list is empty.
QStringList expectedSteps(int format, bool articles)
{
    QStringList steps;
    for (const Step &step : chain) {
        if (format < step.below && (articles || !step.article))
            steps.append(QLatin1String(step.name));
    }
    return steps;
}

// Reads the id from the stored XML, not from a loaded object, so the tests can compare the two. A
// missing element or text that is no number gives 0, since the lookups run on null elements and
// toUInt() then fails.
uint idOf(const QDomElement &object)
{
    return object.firstChildElement(QStringLiteral("properties"))
        .firstChildElement(QStringLiteral("id"))
        .text()
        .toUInt();
}

// Gives a property as text, whatever its type: a boolean reads "true" and an enum reads as its
// number, which is why callers compare with QString::number(). An unknown name yields a text that
// names it, so a failed comparison shows which property is gone instead of an empty string.
QString value(CAbstractGeneratedClass *object, const char *name)
{
    const int index = object->propertyIndexByName(QLatin1String(name));
    if (index < 0)
        return QStringLiteral("<no property %1>").arg(QLatin1String(name));
    return object->getProperty(index);
}

// Loads a document into the registered project, as a package's document is loaded.
bool load(CProject *project, const COldDocument &document)
{
    // The false leaves the article steps out, so articles keep their pictures and block counts
    // stay as written. Tests that need those steps call loadFromData() with true or loadFromFile()
    // themselves.
    return project->loadFromData(document.file(), false);
}

// Returns the full path, or a null string when writing fails, in which case the tool called with
// it gets no usable file. The folder goes away with the QTemporaryDir, so the caller must keep
// that object alive as long as the path is in use.
QString writeTo(const QTemporaryDir &dir, const COldDocument &document, const QString &name)
{
    const QString path = dir.filePath(name);
    return document.write(path) ? path : QString();
}

// The lines of `doc info` after the summary, by their label ("steps", "page", ...).
QStringList infoValues(const QString &out, const QString &label)
{
    // Collects the rest of each line that starts with exactly two spaces, the label and a colon,
    // in output order. Because the match begins at the line start, the label "page" does not pick
    // up a "start page" line. A label that is absent gives an empty list, one that repeats gives
    // several values.
    QStringList values;
    const QString prefix = QStringLiteral("  %1: ").arg(label);
    for (const QString &line : out.split(QLatin1Char('\n'))) {
        if (line.startsWith(prefix))
            values.append(line.mid(prefix.size()));
    }
    return values;
}

// The property name is itself an argument of the rule, so tests read it back through
// propertyName().value(). With no value given the rule assigns the constant 1, which is enough
// where a test looks at the target or the name alone.
CScriptEntry setPropertyRule(const CScriptObject &target, const QString &name,
                             const CScriptArgument &newValue = CScriptArgument::createConstArg(1))
{
    CScriptEntry entry(CScriptEntry::SetProperty);
    entry.setTarget(target);
    entry.setPropertyName(CScriptArgument::createConstArg(name));
    entry.setPropertyValue(newValue);
    return entry;
}

// The target goes into the entry and again into the action's own object reference, so both name
// the same object. The action types set how many arguments the action has; without them it takes
// none, and callers that want values set them afterwards by index.
CScriptEntry connectionRule(const CScriptObject &source, const QString &event, const CScriptObject &target,
                            const QString &action, const QStringList &actionTypes = QStringList(),
                            CScriptMethod::Animation animation = CScriptMethod::NotAnimated)
{
    CScriptEntry entry(CScriptEntry::Connection);
    entry.setSource(source);
    entry.setEvent(CScriptMethod(event, QStringList(), CScriptMethod::NotAnimated));
    entry.setTarget(target);
    CScriptMethod method(action, actionTypes, animation);
    method.objectSpecRef() = target;
    entry.setAction(method);
    return entry;
}

// Names the block by the id it has in the document, so the block must already be added when a rule
// is built. A kind of -1 means no kind is given. The converters of form controls look at kind and
// sub-object, so rules meant for them pass both.
CScriptObject blockObject(const QDomElement &block, CEnums::SubObject subObject = CEnums::BaseSubObject,
                          int kind = -1)
{
    return CScriptObject(CEnums::Block, kind, subObject, idOf(block));
}

// The numbers are stored as text, as the old formats hold them. The element is passed by value but
// is a handle to the shared DOM node, so the document itself changes.
void setGeometry(COldDocument *document, const QDomElement &item, const QRectF &rect)
{
    document->setProperty(item, QStringLiteral("x"), QString::number(rect.x()));
    document->setProperty(item, QStringLiteral("y"), QString::number(rect.y()));
    document->setProperty(item, QStringLiteral("width"), QString::number(rect.width()));
    document->setProperty(item, QStringLiteral("height"), QString::number(rect.height()));
}

// Works for blocks and groups alike. An item inside a converted group reports fractions of that
// group and not page units, so a rectangle of 0, 0, 0.25, 0.5 is a quarter of the group's width
// and half its height.
QRectF geometryOf(CPageItem *item)
{
    return QRectF(item->x(), item->y(), item->width(), item->height());
}

// Old documents, one per converter family, holding what those converters read under the names of
// their format. The tests below check their conversion; convertedFilesReload converts them with the tool.

// Format 17: a margin inherited from the magazine, a gallery's spacing, a video, a form control, rules
// on the form control and on a block's row number, and the floating-blocks switch.
COldDocument sizesDocument(bool floatingBlocksDisabled)
{
    // Builds one page whose blocks are looked up by position in sizesAndControls(): 0 the article,
    // 1 the gallery, 2 the video, 3 the form control. Adding a block anywhere but at the end
    // shifts those indexes.
    COldDocument document(17);
    const QDomElement root = document.root();
    // Set on the project alone. The article stores no margin, so the converted 0.1 on the article
    // shows that the converter resolves the inherited 10 first and divides it by 100 afterwards.
    document.setProperty(root, {QStringLiteral("style")}, QStringLiteral("blockMarginLeft"),
                         QStringLiteral("10"));
    if (floatingBlocksDisabled)
        document.setProperty(root, {QStringLiteral("magazineStyle")}, QStringLiteral("floatingBlocks"),
                             QStringLiteral("CStyleMagazine::FloatingBlocksDisabled"));
    const QDomElement page = document.addPage(root, QStringLiteral("P"));
    const QDomElement article = document.addBlock(page, QStringLiteral("Article"), QStringLiteral("article"));
    const QDomElement gallery = document.addBlock(page, QStringLiteral("Gallery"));
    document.setDelegateProperty(gallery, QStringLiteral("listSpacing"), QStringLiteral("8"));
    const QDomElement video = document.addBlock(page, QStringLiteral("Video"));
    const QDomElement control = document.addBlock(page, QStringLiteral("Controls"));
    // Two values are stored to show which one survives: the control's text becomes the first.
    document.appendElement(control, QStringLiteral("value"), QStringLiteral("first value"));
    document.appendElement(control, QStringLiteral("value"), QStringLiteral("second value"));
    // Stored as not fixed, so a block that is fixed after the load owes it to the floating-blocks
    // switch. With the switch absent the same blocks must stay as they are.
    for (const QDomElement &block : {article, gallery, video, control})
        document.setProperty(block, QStringLiteral("fixed"), QStringLiteral("false"));
    // The delegate sub-object together with the Controls kind marks the source as the form control
    // inside the block. The click rule is expected to lose both after the load, and the
    // value-changed rule to keep both.
    const CScriptObject formControl = blockObject(control, CEnums::DelegateSubObject, CBlock::Controls);
    const CScriptObject target = blockObject(article, CEnums::BaseSubObject, CBlock::Article);
    const QString clicked = connectionRule(formControl, "eventClicked", target, "actionShow").toString();
    document.addRule(article, clicked);
    document.addRule(article,
                     connectionRule(formControl, "eventValueChanged", target, "actionShow").toString());
    // The name dbRowNum occurs twice in this rule, as the property set on the gallery and as the
    // property read from the control. The two are renamed differently, to dbRowId and
    // currentRowId, so a plain replacement of the text would not pass.
    document.addRule(article, setPropertyRule(blockObject(gallery), QStringLiteral("dbRowNum"),
                                              CScriptArgument::createPropertyArg(idOf(control),
                                                                                 CEnums::BaseSubObject,
                                                                                 QStringLiteral("dbRowNum")))
                                  .toString());
    // The same rule text as the article's first one, but owned by the page. It is the
    // counter-example: after the load it must still say eventClicked.
    document.addRule(page, clicked);
    return document;
}

// Format 17: a line chart of 3 rows and 2 series, a pie of 4 slices and bar charts of 2 categories with
// 25 and 5 values, after an article; a rule of the page and one of the root on the line chart, and one of
// the chart itself.
COldDocument chartsDocument()
{
    // Page order matters to charts(): the article is block 0, then come the line chart, the pie,
    // the bars with 25 values and the bars with 5. Each converted chart has to turn up at the
    // position of the block it replaces.
    COldDocument document(17);
    const QDomElement page = document.addPage(document.root(), QStringLiteral("P"));
    const QDomElement article = document.addBlock(page, QStringLiteral("Article"), QStringLiteral("before"));
    // Returns the specialData element and not the block, since the callers mostly fill in data.
    // The block itself is that element's parent, which is how the line chart's block is found
    // again below.
    const auto addChart = [&](const QString &title, int type) {
        const QDomElement chart = document.addBlock(page, QStringLiteral("Charts"), title);
        document.setDelegateProperty(chart, QStringLiteral("chartType"), QString::number(type));
        return document.element(chart, {QStringLiteral("specialData")});
    };
    const QDomElement line = addChart(QStringLiteral("line"), CChartModel::LineChart);
    const QDomElement lineBlock = line.parentNode().toElement();
    setGeometry(&document, lineBlock, QRectF(0.1, 0.2, 0.3, 0.4));
    document.setDelegateProperty(lineBlock, QStringLiteral("legendVisible"), QStringLiteral("false"));
    document.setDelegateProperty(lineBlock, QStringLiteral("lineWidth"), QStringLiteral("5"));
    // The colours only have to be told apart: "north" gives "#0000no" and "south" gives "#0000so".
    // They are not valid colours, and the test expects them unchanged, so the conversion has to
    // carry them over as text.
    for (const char *name : {"north", "south"})
        document.appendElement(line, QStringLiteral("lineName"), QLatin1String(name))
            .setAttribute(QStringLiteral("color"),
                          QStringLiteral("#0000%1").arg(QLatin1String(name).left(2)));
    // Each row has three cells, a leading number and one value per series. Row 1 is 10, n1, s1,
    // and charts() expects the same three at the start of the second database row.
    for (int row = 0; row < 3; ++row) {
        const QDomElement cells = document.appendElement(line, QStringLiteral("dataRow"));
        for (const QString &cell : {QString::number(row * 10), QStringLiteral("n%1").arg(row),
                                    QStringLiteral("s%1").arg(row)})
            document.appendElement(cells, QStringLiteral("value"), cell);
    }
    // A pie keeps value, label and colour as attributes of one element per slice. The values run
    // from 1 to 4 and the colours from "#000000" to "#000003", so a slice that lands in the wrong
    // row shows.
    const QDomElement pie = addChart(QStringLiteral("pie"), CChartModel::PieChart);
    for (int i = 0; i < 4; ++i) {
        QDomElement slice = document.appendElement(pie, QStringLiteral("slice"));
        slice.setAttribute(QStringLiteral("value"), QString::number(i + 1));
        slice.setAttribute(QStringLiteral("label"), QStringLiteral("slice %1").arg(i));
        slice.setAttribute(QStringLiteral("color"), QStringLiteral("#00000%1").arg(i));
    }
    // The counts lie on both sides of what two categories can hold at ten cells each, which is 20:
    // with 25 there are values to drop, with 5 there are cells to leave empty.
    for (int count : {25, 5}) {
        const QDomElement bars = addChart(QStringLiteral("bars %1").arg(count), CChartModel::HBarChart);
        for (const char *name : {"first", "second"}) {
            document.appendElement(bars, QStringLiteral("set")).setAttribute(QStringLiteral("name"),
                                                                              QLatin1String(name));
            document.appendElement(bars, QStringLiteral("category"), QLatin1String(name));
        }
        // The values form one flat list that is dealt out to the categories in turn. With two
        // categories the even numbers go to "first" and the odd ones to "second".
        for (int i = 0; i < count; ++i)
            document.appendElement(bars, QStringLiteral("value"), QString::number(i));
    }
    // Three rules cover three ways a rule can touch a replaced block: a page's rule pointing at
    // it, the root's rule pointing at it, and a rule the block owns. The first two need a new
    // target id, the third has to move to the new block.
    const CScriptObject chart = blockObject(lineBlock);
    document.addRule(page, setPropertyRule(chart, QStringLiteral("visible")).toString());
    document.addRule(document.root(), setPropertyRule(chart, QStringLiteral("visible")).toString());
    document.addRule(lineBlock, setPropertyRule(blockObject(article), QStringLiteral("visible")).toString());
    return document;
}

// Format 17: articles 400 x 300 at (10, 20) with a picture on top, on the right and none, and empty ones
// whose title may become their text; the project's expanding option and title switch.
COldDocument articlesDocument(const QString &expanding = QString(),
                              const QString &magazineShowsTitle = QString())
{
    // Builds five articles in a fixed order that articles() and articleTitles() rely on: 0 with a
    // picture on top, 1 with one on the right, 2 without, 3 and 4 empty. Blocks made by the
    // conversion follow at 5 and 6.
    COldDocument document(17);
    const QDomElement root = document.root();
    // A null text leaves the property out altogether, which is a case of its own in
    // articleTitles(): a project without an expanding option ends up with articles that cannot be
    // maximized.
    if (!expanding.isNull())
        document.setProperty(root, {QStringLiteral("magazineStyle")}, QStringLiteral("blockExpandingOptions"),
                             expanding);
    // Stored in every case, empty when the caller gives nothing. An empty switch counts as titles
    // shown, as the "tap" row of articleTitles_data() expects.
    document.setProperty(root, {QStringLiteral("style")}, QStringLiteral("blockShowTitle"),
                         magazineShowsTitle);
    // The project's header font has three values that are easy to recognise. An empty article that
    // takes its title as text must also take these for its body font, which is how titled() knows
    // it.
    const QStringList header{QStringLiteral("style"), QStringLiteral("style-font-block-header")};
    document.setProperty(root, header, QStringLiteral("family"), QStringLiteral("Serif"));
    document.setProperty(root, header, QStringLiteral("size"), QStringLiteral("30"));
    document.setProperty(root, header, QStringLiteral("color"), QStringLiteral("#ff0000"));
    const QDomElement page = document.addPage(root, QStringLiteral("P"));
    // The proportion 0.25 is the picture's share of the side it stands on. On top it takes 0.25 of
    // the height, 300 * 0.25 = 75; on the right it takes 0.25 of the width, 400 * 0.25 = 100. The
    // placement is written even where there is no file, so it is the file name that decides
    // whether a picture is split off.
    const auto addArticle = [&](const QString &title, const QString &placement, const QString &file) {
        const QDomElement article = document.addBlock(page, QStringLiteral("Article"), title);
        setGeometry(&document, article, QRectF(10, 20, 400, 300));
        document.setProperty(article, QStringLiteral("maximizable"), QStringLiteral("true"));
        document.setDelegateProperty(article, QStringLiteral("richText"), QStringLiteral("words"));
        document.setDelegateProperty(article, QStringLiteral("pictureFile"), file);
        document.setDelegateProperty(article, QStringLiteral("proportions"), QStringLiteral("0.25"));
        document.setDelegateProperty(article, QStringLiteral("picturePlacement"), placement);
        return article;
    };
    addArticle(QStringLiteral("top"), QStringLiteral("Qt::AlignTop"), QStringLiteral("top.png"));
    addArticle(QStringLiteral("right"), QStringLiteral("Qt::AlignRight"), QStringLiteral("right.png"));
    addArticle(QStringLiteral("no picture"), QStringLiteral("Qt::AlignTop"), QString());
    const QStringList showTitle{QStringLiteral("style")};
    // Both articles have no text and differ in the title switch alone: the first says "true"
    // itself, the second stores the literal "Inherited" and so depends on the project. The
    // switch's text is part of the title, which lets the test tell the two apart.
    for (const char *own : {"true", "Inherited"}) {
        const QDomElement empty = document.addBlock(page, QStringLiteral("Article"),
                                                   QStringLiteral("title %1").arg(QLatin1String(own)));
        document.setProperty(empty, showTitle, QStringLiteral("blockShowTitle"), QLatin1String(own));
        document.setProperty(empty, QStringLiteral("maximizable"), QStringLiteral("true"));
    }
    return document;
}

// Format 18: groups of two blocks, of one block of no width and with a content scale; a control's image
// padding in a project 1,000 pixels wide; the magazine's rule on eventBind; a gallery's item images.
COldDocument groupsDocument()
{
    // Page items 0 to 2 are the groups, followed by a control, a component and a gallery. The
    // groups are fetched with itemAt(), the other blocks by counting back from blocksCount(), so
    // new blocks must not be added after the gallery.
    COldDocument document(18);
    const QDomElement root = document.root();
    // The padding of 20 set on the control below turns into a fraction of this width: 20 / 1000 =
    // 0.02.
    document.setProperty(root, QStringLiteral("width"), QStringLiteral("1000"));
    document.setProperty(root, {QStringLiteral("style")}, QStringLiteral("blockGroupScrollSize"),
                         QStringLiteral("0.15"));
    const QDomElement page = document.addPage(root, QStringLiteral("P"));
    const QDomElement pair = document.addGroup(page, QStringLiteral("pair"));
    document.setProperty(pair, {QStringLiteral("style")}, QStringLiteral("blockGroupScrollSize"),
                         QStringLiteral("0.8"));
    // The two blocks span x from 100 to 300 and y from 100 to 200, so the group becomes 200 x 100
    // at (100, 100). The first block is then 50 / 200 = 0.25 wide and 50 / 100 = 0.5 high, and the
    // second starts at 0.5, 0.5.
    setGeometry(&document, document.addBlock(pair, QStringLiteral("Article")), QRectF(100, 100, 50, 50));
    setGeometry(&document, document.addBlock(pair, QStringLiteral("Article")), QRectF(200, 150, 100, 50));
    // With a width of 0 the group's own width is 0 too, and dividing the block's width by it would
    // give no number. This case checks that the result is 0 instead.
    const QDomElement thin = document.addGroup(page, QStringLiteral("thin"));
    setGeometry(&document, document.addBlock(thin, QStringLiteral("Article")), QRectF(10, 10, 0, 20));
    const QDomElement scaled = document.addGroup(page, QStringLiteral("scaled"));
    document.setProperty(scaled, QStringLiteral("contentWidth"), QStringLiteral("2"));
    document.setProperty(scaled, QStringLiteral("contentHeight"), QStringLiteral("1"));
    document.setProperty(scaled, {QStringLiteral("style")}, QStringLiteral("blockGroupScrollSize"),
                         QStringLiteral("0.3"));
    // Together the two blocks span 20 x 20, so each is 0.5 x 0.5 of the group. The content width
    // of 2 then doubles x and width, which makes the second block start at x = 1, while the
    // content height of 1 leaves y and height at 0.5.
    setGeometry(&document, document.addBlock(scaled, QStringLiteral("Article")), QRectF(0, 0, 10, 10));
    setGeometry(&document, document.addBlock(scaled, QStringLiteral("Article")), QRectF(10, 10, 10, 10));
    const QDomElement control = document.addBlock(page, QStringLiteral("Controls"));
    document.setProperty(control, {QStringLiteral("style")}, QStringLiteral("controlButtonImagePadding"),
                         QStringLiteral("20"));
    document.setProperty(control, {QStringLiteral("style")}, QStringLiteral("controlSliderColor"),
                         QStringLiteral("#abcdef"));
    const QDomElement component = document.addBlock(page, QStringLiteral("Component"));
    document.setDelegateProperty(component, QStringLiteral("componentEditable"), QStringLiteral("false"));
    const QDomElement gallery = document.addBlock(page, QStringLiteral("Gallery"));
    const QDomElement points = document.element(gallery, {QStringLiteral("specialData")});
    for (int i = 0; i < 3; ++i) {
        QDomElement point = document.appendElement(points, QStringLiteral("point"));
        // Both attributes are given with different names to settle which wins: the items must come
        // out with image0.png to image2.png and not with old.png.
        point.setAttribute(QStringLiteral("file"), QStringLiteral("old.png"));
        point.setAttribute(QStringLiteral("image"), QStringLiteral("image%1.png").arg(i));
    }
    const CScriptObject magazine(CEnums::Magazine, CEnums::BaseSubObject, 1);
    document.addRule(root,
                     connectionRule(magazine, "eventBind", blockObject(gallery), "actionShow").toString());
    return document;
}

// Format 22: articles of plain, rich and unnamed text format, rules reading "plainText" of an article
// and of another block, a table, targets of animated and unanimated rules, and styled blocks.
COldDocument textsDocument()
{
    // Page order is relied on by index in v22AndEasyBlocks(): 0 to 2 the articles, 3 the table, 4
    // and 5 the targets of the animated and the unanimated rule, 6 the block with an opacity, 7
    // the one with a shadow colour.
    COldDocument document(22);
    const QDomElement root = document.root();
    const QDomElement page = document.addPage(root, QStringLiteral("P"));
    QList<QDomElement> articles;
    for (const char *format : {"Qt::PlainText", "Qt::RichText", ""}) {
        const QDomElement article = document.addBlock(page, QStringLiteral("Article"));
        // The empty entry stands for an article that names no text format, so nothing is written
        // for it. Such an article is expected to keep its rich text. Both texts are stored in all
        // three, so the result shows which one was picked.
        if (*format)
            document.setDelegateProperty(article, QStringLiteral("textFormat"), QLatin1String(format));
        document.setDelegateProperty(article, QStringLiteral("plainText"), QStringLiteral("plain words"));
        document.setDelegateProperty(article, QStringLiteral("richText"), QStringLiteral("<b>rich</b>"));
        articles.append(article);
    }
    const QDomElement table = document.addBlock(page, QStringLiteral("Table"));
    document.setDelegateProperty(table, QStringLiteral("tableLayoutType"), QStringLiteral("CEnums::Path"));
    const QDomElement animated = document.addBlock(page, QStringLiteral("Gallery"));
    const QDomElement unanimated = document.addBlock(page, QStringLiteral("Gallery"));
    const QDomElement opacity = document.addBlock(page, QStringLiteral("Gallery"));
    document.setProperty(opacity, {QStringLiteral("style")}, QStringLiteral("pageItemOpacity"),
                         QStringLiteral("0.5"));
    const QDomElement shadow = document.addBlock(page, QStringLiteral("Gallery"));
    document.setProperty(shadow, {QStringLiteral("style")}, QStringLiteral("pageItemDropShadowColor"),
                         QStringLiteral("#ff0000"));
    // One rule text given to two owners. It reads plainText of the first article, and the
    // article's copy is expected to read "text" after the load while the table's copy keeps the
    // old name.
    const QString reads = setPropertyRule(blockObject(table), QStringLiteral("visible"),
                                          CScriptArgument::createPropertyArg(idOf(articles.first()),
                                                                             CEnums::DelegateSubObject,
                                                                             QStringLiteral("plainText")))
                              .toString();
    document.addRule(articles.first(), reads);
    document.addRule(table, reads);
    const CScriptObject magazine(CEnums::Magazine, CEnums::BaseSubObject, 1);
    // This rule is animated and marks its target as having scripts; the page's rule below is not
    // and must leave its target unmarked. The marked object is the target in both cases, never the
    // owner.
    document.addRule(root, connectionRule(magazine, "eventClicked", blockObject(animated), "actionShow",
                                          QStringList(), CScriptMethod::Animated)
                               .toString());
    document.addRule(page, connectionRule(magazine, "eventClicked", blockObject(unanimated), "actionShow")
                               .toString());
    return document;
}

// Format 24: an action of two parameters, a set-property rule, white page backgrounds, a block font,
// a form control's index and rules reading "currentIndex" and "fileName".
COldDocument actionsDocument()
{
    // Two pages: the first holds the article and the form control, the second the table. Apart
    // from the two page backgrounds the tests look them up by these positions.
    COldDocument document(24);
    const QDomElement root = document.root();
    // A value the project sets itself. It is expected to be replaced by "separator", so the
    // conversion overwrites this colour on the project instead of filling it in when it is absent.
    document.setProperty(root, {QStringLiteral("style")}, QStringLiteral("pageItemBorderColor"),
                         QStringLiteral("#123456"));
    const QDomElement white = document.addPage(root, QStringLiteral("white"));
    document.setProperty(white, {QStringLiteral("style")}, QStringLiteral("pageBackgroundColor"),
                         QStringLiteral("#ffffff"));
    const QDomElement capitals = document.addPage(root, QStringLiteral("capitals"));
    // The same white in capital letters. It must come through unchanged while "#ffffff" becomes
    // "systemBackground", so the converter compares the stored text and not the colour.
    document.setProperty(capitals, {QStringLiteral("style")}, QStringLiteral("pageBackgroundColor"),
                         QStringLiteral("#FFFFFF"));
    const QDomElement article = document.addBlock(white, QStringLiteral("Article"));
    document.setProperty(article, {QStringLiteral("style"), QStringLiteral("style-font-block-body")},
                         QStringLiteral("family"), QStringLiteral("Roboto"));
    const QDomElement control = document.addBlock(white, QStringLiteral("Controls"));
    document.setDelegateProperty(control, QStringLiteral("currentIndex"), QStringLiteral("2"));
    const QDomElement table = document.addBlock(capitals, QStringLiteral("Table"));
    document.setDelegateProperty(table, QStringLiteral("tableItemPressed"), QStringLiteral("CEnums::Grow"));
    CScriptEntry connection =
        connectionRule(blockObject(article), "eventClicked", blockObject(control), "actionSetText",
                       {QStringLiteral("int"), QStringLiteral("QString")});
    // The arguments exist because two action types were given above. Their values are distinct so
    // that v24() can see them still at indexes 0 and 1 after three more have been appended.
    connection.setConstArgument(0, 7);
    connection.setConstArgument(1, QStringLiteral("seven"));
    document.addRule(article, connection.toString());
    document.addRule(article, setPropertyRule(blockObject(control), QStringLiteral("visible")).toString());
    // The value reads fileName of the article that owns the rule, which becomes contentFileName.
    // The control's rule below does the same for its own currentIndex, where the delegate's
    // property is renamed along with the rule.
    document.addRule(article, setPropertyRule(blockObject(control), QStringLiteral("visible"),
                                              CScriptArgument::createPropertyArg(idOf(article),
                                                                                 QStringLiteral("fileName")))
                                  .toString());
    document.addRule(control, setPropertyRule(blockObject(article), QStringLiteral("visible"),
                                              CScriptArgument::createDelegatePropertyArg(
                                                  idOf(control), QStringLiteral("currentIndex")))
                                  .toString());
    return document;
}
}

// The converters' shared lookups and helpers, opened for the test.
class ConverterTools : public CXmlData
{
public:
    using CXmlData::blockId;
    using CXmlData::createBlock;
    using CXmlData::editRules;
    using CXmlData::findBlockById;
    using CXmlData::getChartsAttribute;
    using CXmlData::getChartsId;
    using CXmlData::getChartsProperty;
    using CXmlData::getPropertyArticleWithImage;
    using CXmlData::numberText;
    using CXmlData::repointed;
    using CXmlData::writeModel;
    using CXmlData::extendActionSignature;
    using CXmlData::convertArticleTitles;
};

// Qt Test runs these slots in the order they are declared and calls a slot ending in _data first
// to fill the rows of its namesake. CXmlData's two needImport flags are static and outlive a
// project, so tests that look at them set them or load a document that does before checking.
class TestConverters : public QObject
{
    Q_OBJECT

private slots:
    void chainSteps_data();
    void chainSteps();
    void lookups();
    void helpers();
    void tableWriter();
    void navigationAndIds();
    void idsStayDistinct_data();
    void idsStayDistinct();
    void legacyReader();
    void legacyImagesList();
    void specialData();
    void specialDataOfDatabases();
    void specialDataOfParseQueries();
    void runtimeValues();
    void blockOpacity_data();
    void blockOpacity();
    void diorama();
    void scriptFixups_data();
    void scriptFixups();
    void barFlags_data();
    void barFlags();
    void barFlagsKeptByNewerLoads();
    void fuzzSeeds_data();
    void fuzzSeeds();
    void sizesAndControls_data();
    void sizesAndControls();
    void charts();
    void articles();
    void articleTitles_data();
    void articleTitles();
    void groupsAndV18toV20();
    void v22AndEasyBlocks();
    void v24();
    void actionSignature();
    void convertedFilesReload_data();
    void convertedFilesReload();
};

// Runs up to and including the latest format. That last row is the case in which no step may be
// reported and doc info prints "none".
void TestConverters::chainSteps_data()
{
    QTest::addColumn<int>("format");
    for (int format = 9; format <= CXmlData::latestFormat; ++format)
        QTest::addRow("format %d", format) << format;
}

// Checks the chain from two sides, in the process through CProject and through the command-line
// tool, each with and without the article steps. The same project is loaded twice, so the step
// list must start afresh with each load and not grow.
void TestConverters::chainSteps()
{
    QFETCH(int, format);
    COldDocument document(format);
    document.addPage(document.root(), QStringLiteral("P1"));
    QTemporaryDir dir;
    const QString path = writeTo(dir, document, QStringLiteral("old.mgp"));

    CProject project(nullptr, true);
    QVERIFY2(load(&project, document), qPrintable(project.errorText()));
    QCOMPARE(project.findChild<CXmlData *>()->conversionSteps(), expectedSteps(format, false));
    QVERIFY(project.loadFromFile(path));
    QCOMPARE(project.findChild<CXmlData *>()->conversionSteps(), expectedSteps(format, true));

    // The tool reads the file as loadFromFile() does, so the article steps belong to the expected
    // list. With --package it treats the same file as a package's document and the two steps
    // disappear.
    const ToolResult info = runTool({"doc", "info", path});
    QCOMPARE(info.exitCode, 0);
    QVERIFY2(info.out.contains(QStringLiteral(": format %1,").arg(format)), qPrintable(info.out));
    // Joins the steps in the way the tool prints them, with a comma and a space, and puts "none"
    // for an empty list. The result is a list of one text because infoValues() returns a list.
    const auto stepsLine = [](const QStringList &steps) {
        return QStringList(steps.isEmpty() ? QStringLiteral("none") : steps.join(QStringLiteral(", ")));
    };
    QCOMPARE(infoValues(info.out, QStringLiteral("steps")), stepsLine(expectedSteps(format, true)));
    const ToolResult package = runTool({"doc", "info", "--package", path});
    QCOMPARE(package.exitCode, 0);
    QCOMPARE(infoValues(package.out, QStringLiteral("steps")), stepsLine(expectedSteps(format, false)));

    // The converted document is of the current format and needs no step any more.
    const QString converted = dir.filePath(QStringLiteral("new.mgp"));
    const ToolResult convert = runTool({"doc", "convert", path, converted});
    QVERIFY2(convert.exitCode == 0, qPrintable(convert.err));
    QFile file(converted);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The format is the ninth byte of the file, and 0x19 is 25. The number is written out here,
    // and again as "format 25" in convertedFilesReload(), so both have to follow when the current
    // format moves on.
    QCOMPARE(file.read(9).at(8), char(0x19));
    const ToolResult again = runTool({"doc", "info", converted});
    QCOMPARE(infoValues(again.out, QStringLiteral("steps")), QStringList{"none"});
    // The page titles must match between the old file and the converted one. For formats below 17
    // that includes the navigation page: info on the old file already lists it, and reading the
    // new file must not add a second.
    QCOMPARE(infoValues(again.out, QStringLiteral("page")), infoValues(info.out, QStringLiteral("page")));
}

void TestConverters::lookups()
{
    // Sets up the cases on which the static lookups can go wrong: two elements with one id, a
    // missing attribute, an article without a picture, an id that is no number, and a search that
    // finds nothing.
    COldDocument document(17);
    const QDomElement page = document.addPage(document.root(), QStringLiteral("P"));
    const QDomElement chart = document.addBlock(page, QStringLiteral("Charts"));
    for (const char *name : {"first", "second"}) {
        QDomElement line = document.appendElement(chart, QStringLiteral("lineName"), QLatin1String(name));
        line.setAttribute(QStringLiteral("color"), QLatin1String(name) + QStringLiteral("Color"));
    }
    // A second element with the same id adds its values after those of the first.
    const QDomElement twin = document.appendElement(document.element(page, {QStringLiteral("children")}),
                                                    QStringLiteral("block"));
    // Gives the twin the chart's id while it has no kind of its own. getChartsId() must still list
    // the id once, and getChartsProperty() must gather the names of both elements, in document
    // order.
    document.setProperty(twin, QStringLiteral("id"), QString::number(idOf(chart)));
    document.appendElement(twin, QStringLiteral("lineName"), QStringLiteral("third"));
    const QDomElement pictured = document.addBlock(page, QStringLiteral("Article"), QStringLiteral("with"));
    document.setProperty(pictured, QStringLiteral("pictureFile"), QStringLiteral("p.png"));
    document.addBlock(page, QStringLiteral("Article"), QStringLiteral("without"));
    const QDomElement root = document.root();
    const QString id = QString::number(idOf(chart));

    QCOMPARE(ConverterTools::getChartsId(root), QStringList{id});
    QCOMPARE(ConverterTools::getChartsProperty(root, QStringLiteral("lineName"), id),
             QStringList({"first", "second", "third"}));
    // The twin's line has no colour, and an empty text stands in for it. Names and colours thus
    // stay the same length, three each here, and can be paired by index.
    QCOMPARE(ConverterTools::getChartsAttribute(root, QStringLiteral("color"), QStringLiteral("lineName"), id),
             QStringList({"firstColor", "secondColor", ""}));
    QCOMPARE(ConverterTools::getPropertyArticleWithImage(root, QStringLiteral("title")), QStringList{"with"});
    QDomDocument odd;
    odd.setContent(QByteArray("<block><properties><id>12a</id></properties></block>"));
    // "12a" gives 0 and not 12, as the whole text must be a number. 0 is never a block's id: the
    // search for it below finds nothing.
    QCOMPARE(ConverterTools::blockId(odd.documentElement()), 0u);
    QCOMPARE(ConverterTools::numberText(0.05), QStringLiteral("0.05"));
    // The sum blockOpacity() relies on: 100 percent transparent gives 1 - 100 / 100.0 = 0, and it
    // has to be written as plain "0".
    QCOMPARE(ConverterTools::numberText(1 - 100 / 100.0), QStringLiteral("0"));

    CProject project(nullptr, true);
    QVERIFY(project.loadFromData(document.file(), false));
    QCOMPARE(ConverterTools::findBlockById(project.magazine(), idOf(pictured))->title(), QStringLiteral("with"));
    QVERIFY(!ConverterTools::findBlockById(project.magazine(), 0));
    // A magazine without pages. The search has to end with null and not reach for a first page.
    CMagazine empty;
    empty.resetMagazine();
    QVERIFY(!ConverterTools::findBlockById(&empty, 1));
}

void TestConverters::helpers()
{
    // Two parts: createBlock() on a page that already has a block, then repointed() inside
    // editRules() on a rule of that older block.
    CProject project(nullptr, true);
    CMagazine *magazine = project.magazine();
    magazine->resetMagazine();
    CPage *page = magazine->createPage();
    auto *existing = new CBlock(CBlock::Article, nullptr);
    page->insertChild(existing, -1);
    // The new block goes behind the existing one, gets an id above it, and has margins of its own
    // set to 0. Without those it would take the project's margins and an image split off an
    // article would no longer sit flush.
    CBlock *made = ConverterTools::createBlock(page, CBlock::Gallery, QStringLiteral("image"));
    QCOMPARE(page->blockAt(1), made);
    QCOMPARE(made->title(), QStringLiteral("image"));
    QVERIFY(made->id() > existing->id());
    QCOMPARE(made->style()->pageItemMarginTopValue(), QStringLiteral("0"));
    QCOMPARE(made->style()->pageItemMarginLeftValue(), QStringLiteral("0"));

    const CScriptObject target(CEnums::Block, CBlock::Controls, CEnums::DelegateSubObject, made->id());
    // Set before the spy below is created, so the signal of this call is not counted and the count
    // shows what editRules() writes.
    existing->scriptAdaptor()->setEntries({setPropertyRule(target, QStringLiteral("text"))});
    QSignalSpy written(existing->scriptAdaptor(), &CScriptAdaptor::entriesChanged);
    int seen = 0;
    // The callback gets each entry by reference, and whatever it changes is written back to the
    // block. repointed() replaces sub-object and kind and keeps the id, so the rule still means
    // the same block.
    ConverterTools::editRules(existing, [&](CScriptEntry &entry) {
        ++seen;
        entry.setTarget(ConverterTools::repointed(entry.target(), CEnums::BaseSubObject, -1));
    });
    QCOMPARE(seen, 1);
    const CScriptObject moved = existing->scriptAdaptor()->entries().first().target();
    QCOMPARE(int(moved.subObject()), int(CEnums::BaseSubObject));
    QCOMPARE(moved.subType(), -1);
    QCOMPARE(moved.id(), made->id());
    // One rule was edited and the list was written once. A write per changed field would show up
    // here as more than one signal.
    QCOMPARE(written.count(), 1);
}

void TestConverters::tableWriter()
{
    // Tables such as the cloud queries are written one element per row, the column headers naming the
    // attributes.
    QStandardItemModel model(2, 2);
    // The header texts become attribute names, so a model handed to writeModel() needs headers
    // that are valid XML names.
    model.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("UseCache")});
    model.setData(model.index(0, 0), QStringLiteral("first"));
    model.setData(model.index(0, 1), true);
    model.setData(model.index(1, 0), QStringLiteral("second \"quoted\""));
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    // Both calls go to one writer, and the result must parse as a single document. If the null
    // model wrote even an empty element, there would be a second root and setContent() below would
    // fail.
    ConverterTools::writeModel(&model, &writer, QStringLiteral("parseQueriesModel"), QStringLiteral("parseQuery"));
    ConverterTools::writeModel(nullptr, &writer, QStringLiteral("none"), QStringLiteral("row"));
    QDomDocument read;
    QVERIFY(read.setContent(xml));
    const QDomElement table = read.documentElement();
    QCOMPARE(table.tagName(), QStringLiteral("parseQueriesModel"));
    const QDomNodeList rows = table.elementsByTagName(QStringLiteral("parseQuery"));
    QCOMPARE(rows.count(), 2);
    QCOMPARE(rows.at(0).toElement().attribute(QStringLiteral("UseCache")), QStringLiteral("true"));
    // The quotation marks have to survive being written into an attribute and read again.
    QCOMPARE(rows.at(1).toElement().attribute(QStringLiteral("Name")), QStringLiteral("second \"quoted\""));
    // The model has no such column, so no attribute may appear. What the header does not name is
    // not written.
    QVERIFY(!rows.at(1).toElement().hasAttribute(QStringLiteral("Hash")));
}

void TestConverters::navigationAndIds()
{
    // Format 16 is the last one below the startPage step. The conversion puts a page called
    // "Navigation" in front, so the two stored pages move to indexes 1 and 2 while keeping their
    // ids.
    COldDocument twoPages(16);
    const QDomElement a = twoPages.addPage(twoPages.root(), QStringLiteral("A"));
    twoPages.addPage(twoPages.root(), QStringLiteral("B"));
    CProject project(nullptr, true);
    QVERIFY(load(&project, twoPages));
    CMagazine *magazine = project.magazine();
    QCOMPARE(magazine->pageCount(), 3);
    QCOMPARE(magazine->pageAt(0)->title(), QStringLiteral("Navigation"));
    QCOMPARE(magazine->pageAt(1)->title(), QStringLiteral("A"));
    QCOMPARE(magazine->pageAt(2)->title(), QStringLiteral("B"));
    // The document names no start page. The first stored page takes that role, not the navigation
    // page at index 0.
    QCOMPARE(magazine->startPageId(), idOf(a));
    QCOMPARE(magazine->pageAt(1)->id(), idOf(a));

    QTemporaryDir dir;
    const ToolResult info = runTool({"doc", "info", writeTo(dir, twoPages, QStringLiteral("two.mgp"))});
    QCOMPARE(infoValues(info.out, QStringLiteral("page")), QStringList({"Navigation", "A", "B"}));
    QCOMPARE(infoValues(info.out, QStringLiteral("start page")), QStringList{"A"});

    COldDocument none(16);
    // No page has the id 7 and there is no other page to choose. The stored number is then kept,
    // and the navigation page is still made. The magazine pointer taken before is used again here,
    // as the project keeps its magazine object from one load to the next.
    none.setProperty(none.root(), QStringLiteral("startPageId"), QStringLiteral("7"));
    QVERIFY(load(&project, none));
    QCOMPARE(magazine->pageCount(), 1);
    QCOMPARE(magazine->pageAt(0)->title(), QStringLiteral("Navigation"));
    QCOMPARE(magazine->startPageId(), 7u);
}

void TestConverters::idsStayDistinct_data()
{
    // Covers the legacy reader with 9 and 10, formats that get a navigation page with 12 and 16,
    // and later ones that do not with 17, 20 and 24.
    QTest::addColumn<int>("format");
    for (int format : {9, 10, 12, 16, 17, 20, 24})
        QTest::addRow("format %d", format) << format;
}

void TestConverters::idsStayDistinct()
{
    // Old writers numbered objects from 1 up; the navigation page and everything made while reading
    // get ids no document object has.
    QFETCH(int, format);
    COldDocument document(format);
    const QDomElement page = document.addPage(document.root(), QStringLiteral("A"));
    document.addPage(page, QStringLiteral("A.1"));
    // Formats 9 and 10 write a block's kind with the "CBlock::" prefix, later ones without it. The
    // wrong spelling would be read as an unknown kind.
    document.addBlock(page, format < 11 ? QStringLiteral("CBlock::Gallery") : QStringLiteral("Gallery"));
    document.addBlock(page, format < 11 ? QStringLiteral("CBlock::Article") : QStringLiteral("Article"));
    QTemporaryDir dir;
    const ToolResult dump = runTool({"doc", "dump", writeTo(dir, document, QStringLiteral("ids.mgp"))});
    QCOMPARE(dump.exitCode, 0);
    QSet<QString> ids;
    int lines = 0;
    for (const QString &line : dump.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // The dump has one object per line with fields separated by tabs, and the id is the
        // fourth. A line without that field gives an empty text, and a second such line would then
        // count as a duplicate.
        const QString id = line.section(QLatin1Char('\t'), 3, 3);
        QVERIFY2(!ids.contains(id), qPrintable(QStringLiteral("id %1 twice:\n%2").arg(id, dump.out)));
        ids.insert(id);
        ++lines;
    }
    // Five objects come from the document: the magazine, two pages and two blocks. Formats below
    // 17 add the navigation page, which makes six. The count guards against a dump that is
    // distinct because it is short.
    QCOMPARE(lines, format < 17 ? 6 : 5);
}

void TestConverters::legacyReader()
{
    // Format 10 is read by its own reader and then passes through the rest of the chain. Four
    // blocks are written on P1, two of them with kinds the reader cannot use, to see that the last
    // one is still read.
    COldDocument document(10);
    const QDomElement p1 = document.addPage(document.root(), QStringLiteral("P1"));
    const QDomElement p2 = document.addPage(document.root(), QStringLiteral("P2"));
    document.addPage(p2, QStringLiteral("P2.1"));
    const QDomElement pdf = document.addBlock(p1, QStringLiteral("CBlock::Pdf"), QStringLiteral("pdf"));
    // The values are stored in the order the item model numbers its columns: 0 and 1 the position,
    // 2 the key, 3 the text, 4 the file. The checks below use these column numbers.
    document.addPoint(pdf, QStringLiteral("0.25"), QStringLiteral("0.5"), QStringLiteral("k"),
                      QStringLiteral("page 1"), QStringLiteral("p1.png"));
    document.addPoint(pdf, QStringLiteral("0.75"), QStringLiteral("0.5"), QString(), QString(),
                      QStringLiteral("p2.png"));
    // A stored "0" has to come through as it is, and not be taken for a missing value.
    document.setProperty(pdf, QStringLiteral("rotationSnap"), QStringLiteral("0"));
    document.addBlock(p1, QString(), QStringLiteral("no kind"));
    document.addBlock(p1, QStringLiteral("CBlock::NoSuchKind"), QStringLiteral("unknown"));
    const QDomElement last = document.addBlock(p1, QStringLiteral("CBlock::Article"), QStringLiteral("last"));
    document.setDelegateProperty(last, QStringLiteral("text"), QStringLiteral("words"));

    CProject project(nullptr, true);
    QVERIFY2(load(&project, document), qPrintable(project.errorText()));
    CMagazine *magazine = project.magazine();
    QCOMPARE(magazine->pageCount(), 3);
    QCOMPARE(magazine->pageAt(1)->title(), QStringLiteral("P1"));
    QCOMPARE(magazine->pageAt(2)->title(), QStringLiteral("P2"));
    QCOMPARE(magazine->pageAt(2)->pageCount(), 1);
    QCOMPARE(magazine->pageAt(2)->pageAt(0)->title(), QStringLiteral("P2.1"));

    CPage *page = magazine->pageAt(1);
    // Four blocks were written and three are read. Of the two without a usable kind one is
    // dropped, the other stays as Invalid with no delegate, so code that walks the blocks has to
    // allow for a null delegate.
    QCOMPARE(page->blocksCount(), 3);
    CBlock *gallery = page->blockAt(0);
    QCOMPARE(gallery->title(), QStringLiteral("pdf"));
    // A Pdf block turns into a gallery whose items are its pages. It also gets the fill mode that
    // fits a page whole into the block, which is checked where a delegate exists.
    QCOMPARE(int(gallery->delegateType()), int(CBlock::Gallery));
    QCOMPARE(gallery->processor()->mapModel()->count(), 2);
    QCOMPARE(gallery->processor()->mapModel()->getData(0, 3).toString(), QStringLiteral("page 1"));
    QCOMPARE(gallery->processor()->mapModel()->getData(1, 4).toString(), QStringLiteral("p2.png"));
    QCOMPARE(value(gallery, "rotationSnap"), QStringLiteral("0"));
    if (gallery->delegate())
        QCOMPARE(value(gallery->delegate(), "fillMode"), QString::number(CEnums::PreserveAspectFit));
    QCOMPARE(int(page->blockAt(1)->delegateType()), int(CBlock::Invalid));
    QVERIFY(!page->blockAt(1)->delegate());
    QCOMPARE(page->blockAt(2)->title(), QStringLiteral("last"));

    // Written in the current format and read again, the gallery stays one.
    QTemporaryDir dir;
    const QString converted = dir.filePath(QStringLiteral("new.mgp"));
    QCOMPARE(runTool({"doc", "convert", writeTo(dir, document, QStringLiteral("old.mgp")), converted}).exitCode, 0);
    QVERIFY(project.loadFromFile(converted));
    // Looked up again from the project, because the second load has replaced the pages and the
    // pointers taken from the first one are no longer of use.
    CBlock *reloaded = project.magazine()->pageAt(1)->blockAt(0);
    QCOMPARE(int(reloaded->delegateType()), int(CBlock::Gallery));
    QCOMPARE(reloaded->processor()->mapModel()->count(), 2);
    QCOMPARE(reloaded->processor()->mapModel()->getData(0, 4).toString(), QStringLiteral("p1.png"));
    if (reloaded->delegate())
        QCOMPARE(value(reloaded->delegate(), "fillMode"), QString::number(CEnums::PreserveAspectFit));
}

void TestConverters::legacyImagesList()
{
    // Format 9 kept a gallery's pictures as one text with a name per line. Each line becomes an
    // item of its own, with the name in column 4 and the position 0.5, 0.5, as the list holds no
    // positions.
    COldDocument document(9);
    const QDomElement page = document.addPage(document.root(), QStringLiteral("P"));
    const QDomElement gallery = document.addBlock(page, QStringLiteral("CBlock::Gallery"));
    document.setDelegateProperty(gallery, QStringLiteral("imagesList"), QStringLiteral("a.png\nb.png"));
    CProject project(nullptr, true);
    QVERIFY2(load(&project, document), qPrintable(project.errorText()));
    CGenericMapModel *items = project.magazine()->pageAt(1)->blockAt(0)->processor()->mapModel();
    QCOMPARE(items->count(), 2);
    QCOMPARE(items->getData(0, 4).toString(), QStringLiteral("a.png"));
    QCOMPARE(items->getData(1, 4).toString(), QStringLiteral("b.png"));
    QCOMPARE(items->getData(1, 0).toDouble(), 0.5);
    QCOMPARE(items->getData(1, 1).toDouble(), 0.5);
}

void TestConverters::specialData()
{
    // Writes four blocks with generateXmlContent(), looks at the XML, then reads it into a second
    // magazine and compares. The order on the page is gallery, diorama, gallery with an SQL
    // source, chart, and the indexes below depend on it.
    CMagazine source;
    source.resetMagazine();
    CPage *page = source.createPage();
    auto *gallery = new CBlock(CBlock::Gallery, nullptr);
    page->insertChild(gallery, -1);
    gallery->processor()->mapModel()->addData(0.1, 0.2, QStringLiteral("k1"), QStringLiteral("t1"), "f1.png");
    gallery->processor()->mapModel()->addData(0.3, 0.4, QStringLiteral("k2"), QStringLiteral("t2"), "f2.png");
    gallery->processor()->mapModel()->addData(0.5, 0.6, QString(), QStringLiteral("t3"), "f3.png");
    // A block of a kind that has no data to store. The specialData element must be there all the
    // same, and empty.
    page->insertChild(new CBlock(CBlock::Diorama, nullptr), -1);
    auto *sql = new CBlock(CBlock::Gallery, nullptr);
    page->insertChild(sql, -1);
    // The items of such a block come from its query, so the one added next is a passing result. It
    // must not be saved: after reading, the block has no items.
    sql->setDataSourceType(CBlock::SqlDataSource);
    sql->processor()->mapModel()->addData(0.5, 0.5, QString(), QString(), QStringLiteral("current.png"));
    auto *chart = new CBlock(CBlock::Charts, nullptr);
    page->insertChild(chart, -1);
    CChartModel *series = chart->processor()->chartModel();
    QVERIFY(series);
    // With a chart delegate the model's type follows its chartType.
    if (chart->delegate())
        QVERIFY(static_cast<CAbstractGeneratedClass *>(chart->delegate())->setProperty(0, QStringLiteral("3")));
    else
        series->setType(3);
    // Two colours for two series. Each row below has a label and two values, so three cells, and
    // the written data must show two lineName elements and two rows of three.
    series->setColors({QStringLiteral("#ff0000"), QStringLiteral("#00ff00")});
    series->addDataRow({QStringLiteral("a"), 1, 2});
    series->addDataRow({QStringLiteral("b"), 3, 4});

    const QByteArray xml = CXmlData::generateXmlContent(&source);
    QDomDocument written;
    QVERIFY(written.setContent(xml));
    const QDomNodeList blocks = written.elementsByTagName(QStringLiteral("block"));
    QCOMPARE(blocks.count(), 4);
    const QDomElement points = blocks.at(0).firstChildElement(QStringLiteral("specialData"));
    QCOMPARE(points.elementsByTagName(QStringLiteral("point")).count(), 3);
    const QDomElement empty = blocks.at(1).firstChildElement(QStringLiteral("specialData"));
    QVERIFY(!empty.isNull());
    QVERIFY(!empty.hasChildNodes());
    const QDomElement chartData = blocks.at(3).firstChildElement(QStringLiteral("specialData"));
    QCOMPARE(chartData.elementsByTagName(QStringLiteral("lineName")).count(), 2);
    QCOMPARE(chartData.firstChildElement(QStringLiteral("lineName")).attribute(QStringLiteral("color")),
             QStringLiteral("#ff0000"));
    const QDomNodeList rows = chartData.elementsByTagName(QStringLiteral("dataRow"));
    QCOMPARE(rows.count(), 2);
    QCOMPARE(rows.at(1).toElement().elementsByTagName(QStringLiteral("value")).count(), 3);

    CMagazine copy;
    CXmlData reader;
    // Reading takes two calls in this order: the first takes in the XML and its format, the second
    // fills the magazine. The errors of the second are found on the reader.
    QVERIFY(reader.setPreloadContent(xml, CXmlData::latestFormat));
    QVERIFY2(reader.finishLoading(&copy, false), qPrintable(reader.errorText()));
    CPage *read = copy.pageAt(0);
    CGenericMapModel *items = read->blockAt(0)->processor()->mapModel();
    QCOMPARE(items->count(), 3);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 5; ++column) {
            const QVariant expected = gallery->processor()->mapModel()->getData(row, column);
            // Columns 0 and 1 hold the position and are compared at the precision of a float, the
            // other three as exact text.
            if (column < 2)
                QCOMPARE(float(items->getData(row, column).toDouble()), float(expected.toDouble()));
            else
                QCOMPARE(items->getData(row, column).toString(), expected.toString());
        }
    }
    QCOMPARE(read->blockAt(1)->processor()->mapModel()->count(), 0);
    QCOMPARE(read->blockAt(2)->processor()->mapModel()->count(), 0);
    if (!CDelegatesInfo::hasDelegate(CBlock::Charts))
        return; // the chart type is one of the chart delegate's settings
    CChartModel *readSeries = read->blockAt(3)->processor()->chartModel();
    QCOMPARE(readSeries->type(), 3);
    QCOMPARE(readSeries->colors(), series->colors());
    QCOMPARE(readSeries->rowCount(), 2);
    // Row 1 is b, 3, 4, so column 2 is the second series' value.
    QCOMPARE(readSeries->data(1, 2).toString(), QStringLiteral("4"));
}

void TestConverters::specialDataOfDatabases()
{
    COldDocument document(24);
    // The path names nested elements below the root, under which the database entries are added.
    // One entry is good and one has a file name that leads out of the folder.
    const QDomElement databases =
        document.element(document.root(), {QStringLiteral("databasesModel"), QStringLiteral("databases")});
    QDomElement good = document.appendElement(databases, QStringLiteral("databaseInfo"));
    good.setAttribute(QStringLiteral("name"), QStringLiteral("Good"));
    good.setAttribute(QStringLiteral("databaseFile"), QStringLiteral("good.sqlite"));
    // Written with a capital on purpose: the flag must read as false, while "true" for fieldNames
    // reads as true. Only the lower-case spelling counts.
    good.setAttribute(QStringLiteral("isLocal"), QStringLiteral("True"));
    good.setAttribute(QStringLiteral("fieldNames"), QStringLiteral("true"));
    QDomElement outside = document.appendElement(databases, QStringLiteral("databaseInfo"));
    outside.setAttribute(QStringLiteral("name"), QStringLiteral("Outside"));
    outside.setAttribute(QStringLiteral("databaseFile"), QStringLiteral("../x.sqlite"));
    CProject project(nullptr, true);
    QVERIFY2(load(&project, document), qPrintable(project.errorText()));
    auto *registry = qobject_cast<CDatabasesModel *>(
        project.magazine()->getPluggedObject(QStringLiteral("databasesModel"))->getQObject());
    QVERIFY(registry);
    // The entry with "../x.sqlite" is gone, and the load as a whole still succeeds. A bad entry
    // costs itself and not the document.
    QCOMPARE(registry->rowCount(), 1);
    const CDatabasesModel::DatabaseInfo &info = registry->databases().first();
    QCOMPARE(info.name, QStringLiteral("Good"));
    QCOMPARE(info.fileName, QStringLiteral("good.sqlite"));
    QVERIFY(!info.isLocal);
    QVERIFY(info.fieldNames);
}

// The project's saved cloud queries are written with the document and read back: name, class, use-cache
// flag and the JSON query (the hash follows from the last two).
void TestConverters::specialDataOfParseQueries()
{
    CParseQuery query;
    // Quotation marks in the name and in the JSON text check that both are escaped when written.
    query.name = QStringLiteral("Recent \"news\"");
    query.className = QStringLiteral("News");
    query.useCache = true;
    query.setQueryAsString(QStringLiteral("{\"where\":{\"n\":{\"$gt\":2}},\"limit\":5}"));
    CProject written(nullptr, true);
    written.magazine()->resetMagazine();
    auto *client = qobject_cast<CParse *>(written.magazine()->getPluggedObject(QStringLiteral("parse"))->getQObject());
    QVERIFY(client && client->queriesModel()->addItem(query));
    const QByteArray content = written.generateFileContent();

    // A separate project reads the content, so whatever is found in it came from the bytes and not
    // from the first project's memory.
    CProject read(nullptr, true);
    QVERIFY2(read.loadFromData(content, false), qPrintable(read.errorText()));
    auto *readClient = qobject_cast<CParse *>(read.magazine()->getPluggedObject(QStringLiteral("parse"))->getQObject());
    QVERIFY(readClient);
    CParseQueriesModel *queries = readClient->queriesModel();
    QCOMPARE(queries->rowCount(), 1);
    const auto cell = [queries](CParseQueriesModel::Column column) {
        return queries->data(queries->index(0, column), Qt::EditRole).toString();
    };
    QCOMPARE(cell(CParseQueriesModel::Name), query.name);
    QCOMPARE(cell(CParseQueriesModel::ClassName), query.className);
    QCOMPARE(cell(CParseQueriesModel::UseCache), QStringLiteral("true"));
    QCOMPARE(cell(CParseQueriesModel::Hash), QString::fromLatin1(query.getHash()));
}

void TestConverters::runtimeValues()
{
    // Stores values that belong to a running document, such as row counts and the current item,
    // and expects them reset or worked out anew. The blocks sit in a group and on a sub-page to
    // show that the reset reaches down the tree.
    COldDocument document(24);
    const QDomElement page = document.addPage(document.root(), QStringLiteral("P"));
    const QDomElement sub = document.addPage(page, QStringLiteral("Sub"));
    const QDomElement group = document.addGroup(page);
    const QDomElement inGroup = document.addBlock(group, QStringLiteral("Gallery"));
    const QDomElement inSub = document.addBlock(sub, QStringLiteral("Article"));
    for (const QDomElement &block : {inGroup, inSub})
        document.setProperty(block, QStringLiteral("dbRowCount"), QStringLiteral("5"));
    // The stored index 2 would be valid, as three items are added below. It still has to come out
    // as 0, with the first item's picture and label as the current ones.
    document.setDelegateProperty(inGroup, QStringLiteral("itemIndex"), QStringLiteral("2"));
    const QDomElement animation = document.addBlock(page, QStringLiteral("Animation"));
    document.setDelegateProperty(animation, QStringLiteral("imagesList"), QStringLiteral("first.png\nsecond.png"));
    const QDomElement control = document.addBlock(page, QStringLiteral("Controls"));
    document.setDelegateProperty(control, QStringLiteral("text"), QStringLiteral("abc"));
    for (const char *name : {"one", "two", "three"})
        document.addPoint(inGroup, QStringLiteral("0.5"), QStringLiteral("0.5"), QString(),
                          QStringLiteral("text %1").arg(QLatin1String(name)),
                          QLatin1String(name) + QStringLiteral(".png"));
    CProject project(nullptr, true);
    QVERIFY2(load(&project, document), qPrintable(project.errorText()));
    CPage *read = project.magazine()->pageAt(0);
    // The group itself is not counted as a block but the gallery inside it is, so the three are
    // the gallery, the animation and the control. blockAt(0) therefore goes straight to the
    // grouped block.
    QCOMPARE(read->blocksCount(), 3);
    CBlock *gallery = read->blockAt(0);
    QCOMPARE(gallery->dbRowCount(), 0);
    QCOMPARE(read->pageAt(0)->blockAt(0)->dbRowCount(), 0);
    // What a block shows first comes from its delegate's settings. Reading a gallery's items changes its
    // item list, which takes it back to its first item before the run-time values are set.
    QVERIFY(gallery->delegate());
    QCOMPARE(value(gallery->delegate(), "itemIndex"), QStringLiteral("0"));
    QCOMPARE(value(gallery->delegate(), "currentImage"), QStringLiteral("one.png"));
    QCOMPARE(value(gallery->delegate(), "currentLabel"), QStringLiteral("text one"));
    QVERIFY(read->blockAt(1)->delegate());
    // An animation shows the first of the names in its list, given as a full address and not as
    // the bare name that was stored.
    QCOMPARE(read->blockAt(1)->contentFullPath(), CAppPaths::urlForData(QStringLiteral("first.png")).toString());
    CAbstractDelegate *form = read->blockAt(2)->delegate();
    QVERIFY(form);
    QCOMPARE(value(form, "textLength"), QStringLiteral("3"));
    QCOMPARE(value(form, "textEmpty"), QStringLiteral("false"));
}

void TestConverters::blockOpacity_data()
{
    // The old value is a transparency in percent and the new one an opacity from 0 to 1, so 25
    // becomes 1 - 25 / 100 = 0.75. Text that is no number counts as 0 and gives 1. The null text
    // in the last row means that nothing is stored, and the style must go on inheriting.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("converted");
    QTest::newRow("quarter transparent") << "25" << "0.75";
    QTest::newRow("opaque") << "0" << "1";
    QTest::newRow("transparent") << "100" << "0";
    QTest::newRow("not a number") << "x" << "1";
    QTest::newRow("inherited") << QString() << QString(CStyle::inheritedValue);
}

void TestConverters::blockOpacity()
{
    QFETCH(QString, stored);
    QFETCH(QString, converted);
    COldDocument document(12);
    const QDomElement page = document.addPage(document.root(), QStringLiteral("P"));
    const QDomElement block = document.addBlock(page, QStringLiteral("Article"));
    // A null text leaves the property out. An empty one would be stored and be a different case,
    // which is why the test asks isNull() and not isEmpty().
    if (!stored.isNull())
        document.setProperty(block, {QStringLiteral("style")}, QStringLiteral("blockOpacity"), stored);
    CProject project(nullptr, true);
    QVERIFY2(load(&project, document), qPrintable(project.errorText()));
    CBlock *read = project.magazine()->pageAt(1)->blockAt(0);
    QCOMPARE(read->style()->pageItemOpacityValue(), converted);
}

void TestConverters::diorama()
{
    if (!CDelegatesInfo::hasDelegate(CBlock::Diorama))
        QSKIP("the image size is one of the diorama delegate's settings");
    // The converter looks for the image in the cache folder, made here in the isolated profile.
    CAppPaths::init();
    // An empty path would turn the save below into one at the root of the file system.
    QVERIFY(!CAppPaths::cachePath().isEmpty());
    QImage image(4096, 2048, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QVERIFY(image.save(CAppPaths::cachePath() + QStringLiteral("/wide.jpg"), "JPG"));
    COldDocument document(13);
    const QDomElement page = document.addPage(document.root(), QStringLiteral("P"));
    // Three blocks, one per case: a file that is there, one that is missing, and a name with a
    // folder part. The last two must both end with -1 for width and height, which stands for no
    // known size.
    const QStringList names{"wide.jpg", "missing.jpg", "../wide.jpg"};
    for (const QString &name : names)
        document.setDelegateProperty(document.addBlock(page, QStringLiteral("Diorama")),
                                     QStringLiteral("backgroundImage"), name);
    CProject project(nullptr, true);
    QVERIFY(load(&project, document));
    CPage *read = project.magazine()->pageAt(1);
    const QStringList sizes{"4096x2048", "-1x-1", "-1x-1"};
    for (int i = 0; i < names.size(); ++i) {
        CAbstractDelegate *delegate = read->blockAt(i)->delegate();
        // Joins both numbers so that one comparison covers them, for example "4096x2048" for the
        // first block.
        QCOMPARE(value(delegate, "imageWidth") + QLatin1Char('x') + value(delegate, "imageHeight"), sizes.at(i));
    }
}

void TestConverters::scriptFixups_data()
{
    // Rules of a page P with a block B; the magazine's id is 1. Each row: the format, who owns the
    // rule, its target (kind, sub-object), the property name, and the target's sub-object and name
    // after the load.
    QTest::addColumn<int>("format");
    // Selects which of the three objects the rule is stored on. The owner decides whether the rule
    // is converted at all, as the row "magazine's own rule" shows.
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("subObject");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("newSubObject");
    QTest::addColumn<QString>("newName");
    const int base = CEnums::BaseSubObject, style = CEnums::StyleSubObject,
              projectStyle = CEnums::MagazineStyleSubObject;
    QTest::newRow("magazine to project style") << 15 << "page" << "magazine" << base << "barFillWidth"
                                               << projectStyle << "maximizedWidth";
    // The sub-object moves although the name stays. Moving the target and renaming the property
    // are separate results, and this row has the first without the second.
    QTest::newRow("kept name") << 15 << "page" << "magazine" << base << "floatingBlocks" << projectStyle
                               << "floatingBlocks";
    QTest::newRow("project style to magazine") << 15 << "block" << "magazine" << projectStyle << "showCursor"
                                               << base << "showCursor";
    QTest::newRow("page style to page") << 15 << "page" << "page" << style << "pageX" << base << "pageX";
    // The same sub-object and name as the row before, with a block as target. The move from style
    // to object is for pages and must leave blocks alone.
    QTest::newRow("block style stays") << 15 << "page" << "block" << style << "pageX" << style << "pageX";
    QTest::newRow("magazine's own rule") << 15 << "magazine" << "magazine" << base << "barFillWidth" << base
                                         << "barFillWidth";
    // The target's id belongs to no object, so it cannot be told what it was. The target and name
    // have to stay as stored, and the load must not fail.
    QTest::newRow("missing target") << 15 << "page" << "missing" << base << "barFillWidth" << base
                                    << "barFillWidth";
    // Format 20 runs fixupScriptsV20 but not fixupScriptsV15, so this rename is seen by itself.
    // The rows with format 15 pass through both.
    QTest::newRow("block style renamed") << 20 << "page" << "block" << style << "blockOpacity" << style
                                         << "pageItemOpacity";
}

void TestConverters::scriptFixups()
{
    QFETCH(int, format);
    QFETCH(QString, owner);
    QFETCH(QString, target);
    QFETCH(int, subObject);
    QFETCH(QString, name);
    QFETCH(int, newSubObject);
    QFETCH(QString, newName);
    COldDocument document(format);
    const QDomElement page = document.addPage(document.root(), QStringLiteral("P"));
    const QDomElement block = document.addBlock(page, QStringLiteral("Article"));
    // The missing object has the id 999, which is far above the ids of the few objects in this
    // document.
    const QHash<QString, QPair<CEnums::ObjectType, uint>> objects{
        {"magazine", {CEnums::Magazine, 1}},
        {"page", {CEnums::Page, idOf(page)}},
        {"block", {CEnums::Block, idOf(block)}},
        {"missing", {CEnums::Block, 999}}};
    const QHash<QString, QDomElement> owners{{"magazine", document.root()}, {"page", page}, {"block", block}};
    const auto [type, id] = objects.value(target);
    // The value reads a property of the project style under its old name; only such arguments are
    // renamed, constants never.
    const CScriptEntry rule = setPropertyRule(CScriptObject(type, CEnums::SubObject(subObject), id), name,
                                              CScriptArgument::createPropertyArg(1, CEnums::MagazineStyleSubObject,
                                                                                 QStringLiteral("barFillWidth")));
    // The first rule is the one described by the row. The second follows it with the old name as a
    // constant value, and must come back with that text untouched.
    document.addRule(owners.value(owner), rule.toString());
    document.addRule(owners.value(owner),
                     setPropertyRule(CScriptObject(CEnums::Block, CEnums::BaseSubObject, idOf(block)),
                                     QStringLiteral("x"), CScriptArgument::createConstArg("barFillWidth"))
                         .toString());

    CProject project(nullptr, true);
    QVERIFY2(load(&project, document), qPrintable(project.errorText()));
    CMagazine *magazine = project.magazine();
    CPage *readPage = magazine->pageAt(format < 17 ? 1 : 0); // after the navigation page of old formats
    const QHash<QString, CBase *> readOwners{{"magazine", magazine}, {"page", readPage},
                                             {"block", readPage->blockAt(0)}};
    CBase *readOwner = readOwners.value(owner);
    const QVector<CScriptEntry> entries = readOwner->scriptAdaptor()->entries();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(int(entries.at(0).target().subObject()), newSubObject);
    QCOMPARE(entries.at(0).target().id(), id);
    QCOMPARE(entries.at(0).propertyName().value().toString(), newName);
    // The renaming of the value that is read depends on the format and the owner alone. In the row
    // with the missing target the target stays as it was, yet the value's property is still
    // renamed to maximizedWidth.
    const bool fixed = format < 16 && owner != QLatin1String("magazine");
    QCOMPARE(entries.at(0).propertyValue().propertyName(),
             fixed ? QStringLiteral("maximizedWidth") : QStringLiteral("barFillWidth"));
    QCOMPARE(entries.at(1).propertyValue().getConstValue().toString(), QStringLiteral("barFillWidth"));
}

void TestConverters::barFlags_data()
{
    // A bar is wanted when showBars is "true" and its own hide switch is "false". In the row "hide
    // empty" the switch has neither value, and the top bar is then off, so an empty text is not
    // the same as "false" here.
    QTest::addColumn<bool>("barStyle");
    QTest::addColumn<QString>("showBars");
    QTest::addColumn<QString>("hideTop");
    QTest::addColumn<QString>("hideBottom");
    QTest::addColumn<bool>("top");
    QTest::addColumn<bool>("bottom");
    QTest::newRow("top only") << true << "true" << "false" << "true" << true << false;
    QTest::newRow("both") << true << "true" << "false" << "false" << true << true;
    QTest::newRow("bars off") << true << "false" << "false" << "false" << false << false;
    QTest::newRow("hide empty") << true << "true" << "" << "false" << false << true;
    QTest::newRow("no barStyle") << false << "" << "" << "" << false << false;
}

void TestConverters::barFlags()
{
    QFETCH(bool, barStyle);
    QFETCH(QString, showBars);
    QFETCH(QString, hideTop);
    QFETCH(QString, hideBottom);
    QFETCH(bool, top);
    QFETCH(bool, bottom);
    COldDocument document(17);
    if (barStyle) {
        const QStringList path{QStringLiteral("barStyle")};
        document.setProperty(document.root(), path, QStringLiteral("showBars"), showBars);
        document.setProperty(document.root(), path, QStringLiteral("hideTopBar"), hideTop);
        document.setProperty(document.root(), path, QStringLiteral("hideBottomBar"), hideBottom);
    }
    // Both flags start at the opposite of what is expected. A load that left them alone would
    // fail, and so would one that set them in one direction only.
    CXmlData::needImportTopBar = !top;
    CXmlData::needImportBottomBar = !bottom;
    CProject project(nullptr, true);
    QVERIFY(load(&project, document));
    QCOMPARE(CXmlData::needImportTopBar, top);
    QCOMPARE(CXmlData::needImportBottomBar, bottom);
}

void TestConverters::barFlagsKeptByNewerLoads()
{
    // The steps that set the flags run below format 18. Loading a format 20 document afterwards
    // must therefore leave them as the format 17 document set them, although the project is the
    // same.
    COldDocument both(17);
    const QStringList path{QStringLiteral("barStyle")};
    both.setProperty(both.root(), path, QStringLiteral("showBars"), QStringLiteral("true"));
    both.setProperty(both.root(), path, QStringLiteral("hideTopBar"), QStringLiteral("false"));
    both.setProperty(both.root(), path, QStringLiteral("hideBottomBar"), QStringLiteral("false"));
    CProject project(nullptr, true);
    QVERIFY(load(&project, both));
    QVERIFY(load(&project, COldDocument(20)));
    QVERIFY(CXmlData::needImportTopBar);
    QVERIFY(CXmlData::needImportBottomBar);
    QTemporaryDir dir;
    const ToolResult info = runTool({"doc", "info", writeTo(dir, both, QStringLiteral("bars.mgp"))});
    // The tool shows the flags in one line. Here no later load follows, so it reports what this
    // document asks for.
    QCOMPARE(infoValues(info.out, QStringLiteral("bars")), QStringList{"top on, bottom on"});
}

void TestConverters::fuzzSeeds_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("name");
    QTest::newRow("legacy layout") << 10 << "old-format10.mgp";
    QTest::newRow("tree layout") << 17 << "old-format17.mgp";
}

void TestConverters::fuzzSeeds()
{
    // Seeds of the document fuzz target: a bit of everything the old formats hold. They are written
    // again with KESTROVA_WRITE_SEEDS=1.
    QFETCH(int, format);
    QFETCH(QString, name);
    // The split between the two layouts. It decides the spelling of kinds and whether a group may
    // be used, since the legacy layout puts the gallery straight on the page.
    const bool legacy = format < 11;
    COldDocument document(format);
    const QStringList bars{QStringLiteral("barStyle")};
    document.setProperty(document.root(), bars, QStringLiteral("showBars"), QStringLiteral("true"));
    document.setProperty(document.root(), bars, QStringLiteral("hideTopBar"), QStringLiteral("false"));
    const QDomElement page = document.addPage(document.root(), QStringLiteral("First"));
    document.setProperty(page, {QStringLiteral("style")}, QStringLiteral("pageX"), QStringLiteral("10"));
    const QDomElement sub = document.addPage(page, QStringLiteral("Inner"));
    const QDomElement container = legacy ? page : document.addGroup(page);
    const QDomElement gallery =
        document.addBlock(container, legacy ? QStringLiteral("CBlock::Pdf") : QStringLiteral("Gallery"));
    // The second coordinate is no number on purpose, as a seed should hold damaged values too. The
    // loading must still succeed.
    document.addPoint(gallery, QStringLiteral("0.5"), QStringLiteral("x"), QStringLiteral("k"), QStringLiteral("t"),
                      QStringLiteral("a.png"));
    document.setProperty(gallery, {QStringLiteral("style")}, QStringLiteral("blockOpacity"), QStringLiteral("40"));
    document.addBlock(sub, legacy ? QStringLiteral("CBlock::Unknown") : QStringLiteral("Unknown"));
    document.addRule(page, setPropertyRule(CScriptObject(CEnums::Magazine, CEnums::BaseSubObject, 1),
                                           QStringLiteral("barFillWidth"))
                               .toString());
    const QString corpus = qEnvironmentVariable("KESTROVA_SOURCE_DIR") + QStringLiteral("/fuzz/corpus/");
    const QString path = corpus + QStringLiteral("document/") + name;
    // In an ordinary run nothing is written, and the document built above is not used: the load
    // below reads the stored seed. A change to the building code has an effect only after the
    // seeds are written again.
    if (qEnvironmentVariableIntValue("KESTROVA_WRITE_SEEDS")) {
        QVERIFY(document.write(path));
        // The XML target's first byte picks the format: 0 to 14 are 11 to 25, 15 and 16 are 9 and 10.
        QFile xml(corpus + QStringLiteral("document_xml/") + QString(name).replace(QLatin1String(".mgp"), ".xml"));
        QVERIFY(xml.open(QIODevice::WriteOnly));
        // Puts the format byte in front of the bare XML. For format 10 it is 10 + 6 = 16, for
        // format 17 it is 17 - 11 = 6.
        xml.write(QByteArray(1, char(legacy ? format + 6 : format - 11)) + document.xml());
    }
    CProject project(nullptr, true);
    QVERIFY2(project.loadFromFile(path), qPrintable(project.errorText()));
    QCOMPARE(int(project.loadedFormat()), format);
    QCOMPARE(project.magazine()->pageAt(format < 17 ? 1 : 0)->title(), QStringLiteral("First"));
}

void TestConverters::sizesAndControls_data()
{
    QTest::addColumn<bool>("floatingBlocksDisabled");
    QTest::newRow("floating blocks disabled") << true;
    QTest::newRow("floating blocks kept") << false;
}

void TestConverters::sizesAndControls()
{
    // Loads the document of the first family and checks sizes, the video, the fixed flags, the
    // control's text and the rules, each against what sizesDocument() stored.
    QFETCH(bool, floatingBlocksDisabled);
    CProject project(nullptr, true);
    QVERIFY2(load(&project, sizesDocument(floatingBlocksDisabled)), qPrintable(project.errorText()));
    CMagazine *magazine = project.magazine();
    CPage *page = magazine->pageAt(0);
    QVERIFY(page);
    QCOMPARE(page->blocksCount(), 4);
    CBlock *article = page->blockAt(0);
    // Sizes become hundredths of what the block resolved to; the magazine keeps its own value.
    QCOMPARE(article->style()->pageItemMarginLeftValue(), QStringLiteral("0.1"));
    QCOMPARE(magazine->style()->pageItemMarginLeftValue(), QStringLiteral("10"));
    // The gallery's own spacing is divided by the same 100: 8 becomes 0.08.
    QCOMPARE(value(page->blockAt(1)->delegate(), "listSpacing"), QStringLiteral("0.08"));
    // A new video block serves as the yardstick. The converted one stored no settings, so each of
    // its properties must equal the default, and the conversion may not leave a trace on it.
    CBlock video(CBlock::Video, nullptr);
    CAbstractDelegate *readVideo = page->blockAt(2)->delegate();
    for (int i = 0; i < video.delegate()->propertiesCount(); ++i)
        QCOMPARE(readVideo->getProperty(i), video.delegate()->getProperty(i));
    for (int i = 0; i < page->blocksCount(); ++i)
        QCOMPARE(page->blockAt(i)->isFixed(), floatingBlocksDisabled);
    QCOMPARE(value(page->blockAt(3)->delegate(), "text"), QStringLiteral("first value"));

    const QVector<CScriptEntry> rules = article->scriptAdaptor()->entries();
    QCOMPARE(rules.size(), 3);
    const uint control = page->blockAt(3)->id();
    // The two rules start from the same source and part ways. The click becomes an event of the
    // block itself, with the kind cleared to -1, while the change of value stays with the form
    // control and only gets a new event name.
    QCOMPARE(rules.at(0).event().name(), QStringLiteral("eventItemClicked"));
    QCOMPARE(int(rules.at(0).source().subObject()), int(CEnums::BaseSubObject));
    QCOMPARE(rules.at(0).source().subType(), -1);
    QCOMPARE(rules.at(0).source().id(), control);
    QCOMPARE(rules.at(1).event().name(), QStringLiteral("eventIndexChanged"));
    QCOMPARE(int(rules.at(1).source().subObject()), int(CEnums::DelegateSubObject));
    QCOMPARE(rules.at(1).source().subType(), int(CBlock::Controls));
    // On the left side the name becomes dbRowId. On the right it becomes currentRowId and also
    // moves from the block to its delegate, so the name and the sub-object have to change
    // together.
    QCOMPARE(rules.at(2).propertyName().value().toString(), QStringLiteral("dbRowId"));
    QCOMPARE(rules.at(2).propertyValue().propertyName(), QStringLiteral("currentRowId"));
    QCOMPARE(int(rules.at(2).propertyValue().propertySubObject()), int(CEnums::DelegateSubObject));
    // Only rules owned by blocks are converted.
    const QVector<CScriptEntry> pageRules = page->scriptAdaptor()->entries();
    QCOMPARE(pageRules.size(), 1);
    QCOMPARE(pageRules.first().event().name(), QStringLiteral("eventClicked"));
    QCOMPARE(pageRules.first().source().subType(), int(CBlock::Controls));
}

void TestConverters::charts()
{
    CAppPaths::init();
    // The new charts store their data as database files in this folder. The test counts files
    // before and after instead of expecting fixed numbers, as other files may already lie there.
    const QDir databases(CAppPaths::databasesPath());
    const auto databaseFiles = [&databases] {
        return databases.entryList(QDir::Files).size();
    };
    const int filesBefore = databaseFiles();
    const COldDocument document = chartsDocument();
    // Collects the ids used in the document before the load. A converted chart is a new block and
    // must get an id outside this set, or rules meant for another object would find it.
    QSet<uint> documentIds;
    const QDomNodeList ids = document.root().elementsByTagName(QStringLiteral("id"));
    for (int i = 0; i < ids.count(); ++i)
        documentIds.insert(ids.at(i).toElement().text().toUInt());
    CProject project(nullptr, true);
    QVERIFY2(load(&project, document), qPrintable(project.errorText()));
    // No event has been processed since the load: the old blocks are gone all the same.
    CPage *page = project.magazine()->pageAt(0);
    QCOMPARE(page->blocksCount(), 5);
    QCOMPARE(page->blockAt(0)->title(), QStringLiteral("before"));
    QCOMPARE(databaseFiles(), filesBefore + 4);
    // Reads the data table of a block's file directly, one text per row, without the leading id
    // column. The query object lives inside the if block and the handle is cleared afterwards,
    // because removeDatabase() needs both gone. If the file cannot be opened the list is empty and
    // the comparison fails.
    const auto table = [](CBlock *block) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(CAppPaths::databasesPath() + block->database());
        QStringList rows;
        if (db.open()) {
            QSqlQuery query(QStringLiteral("SELECT * FROM data ORDER BY oka_id"), db);
            while (query.next()) {
                QStringList cells;
                for (int column = 1; column < query.record().count(); ++column)
                    cells.append(query.value(column).toString());
                rows.append(cells.join(QLatin1Char(',')));
            }
        }
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
        return rows;
    };
    // Column 0 of the chart model holds the names of the series, one per row. Asking for three on
    // a chart with two shows the name a further series gets by default.
    const auto names = [](CBlock *block, int count) {
        QStringList texts;
        for (int row = 0; row < count; ++row)
            texts.append(block->processor()->chartModel()->data(row, 0).toString());
        return texts;
    };

    CBlock *line = page->blockAt(1);
    QCOMPARE(int(line->delegateType()), int(CBlock::Charts));
    QCOMPARE(line->title(), QStringLiteral("line"));
    QVERIFY(!documentIds.contains(line->id()));
    QCOMPARE(geometryOf(line), QRectF(0.1, 0.2, 0.3, 0.4));
    QCOMPARE(value(line->delegate(), "legendVisible"), QStringLiteral("false"));
    QCOMPARE(value(line->delegate(), "lineWidth"), QStringLiteral("5"));
    QCOMPARE(names(line, 3), QStringList({"north", "south", "line3"}));
    QCOMPARE(line->processor()->chartModel()->colors().mid(0, 2), QStringList({"#0000no", "#0000so"}));
    // Each row has eleven cells, the label and ten values, whatever the chart used. The unused
    // ones are empty, which accounts for the eight commas at the end.
    QCOMPARE(table(line), QStringList({"0,n0,s0,,,,,,,,", "10,n1,s1,,,,,,,,", "20,n2,s2,,,,,,,,"}));
    // The rules to and of the old block name the new one, the root's included.
    const QVector<CScriptEntry> pageRules = page->scriptAdaptor()->entries();
    QCOMPARE(pageRules.size(), 1);
    QCOMPARE(pageRules.first().target().id(), line->id());
    const QVector<CScriptEntry> rootRules = project.magazine()->scriptAdaptor()->entries();
    QCOMPARE(rootRules.size(), 1);
    QCOMPARE(rootRules.first().target().id(), line->id());
    // The chart's own rule has moved to the new block, and its target, the article, was not
    // replaced and keeps its id.
    QCOMPARE(line->scriptAdaptor()->entries().size(), 1);
    QCOMPARE(line->scriptAdaptor()->entries().first().target().id(), page->blockAt(0)->id());

    CBlock *pie = page->blockAt(2);
    QCOMPARE(value(pie->delegate(), "chartType"), QString::number(CChartModel::PieChart));
    QCOMPARE(names(pie, 4), QStringList({"slice 0", "slice 1", "slice 2", "slice 3"}));
    QCOMPARE(pie->processor()->chartModel()->colors().mid(0, 4),
             QStringList({"#000000", "#000001", "#000002", "#000003"}));
    // The slices' labels have become names of series, so what is left for the table is one row per
    // slice with the value in the first cell.
    QCOMPARE(table(pie), QStringList({"1,,,,,,,,,,", "2,,,,,,,,,,", "3,,,,,,,,,,", "4,,,,,,,,,,"}));

    // Ten cells per category: 25 values lose the last 5, 5 values get 15 empty ones.
    QCOMPARE(names(page->blockAt(3), 2), QStringList({"first", "second"}));
    // Values 0 to 19 fill the two categories alternately. Values 20 to 24 have no cell left and
    // are dropped.
    QCOMPARE(table(page->blockAt(3)),
             QStringList({"first,0,2,4,6,8,10,12,14,16,18", "second,1,3,5,7,9,11,13,15,17,19"}));
    QCOMPARE(table(page->blockAt(4)), QStringList({"first,0,2,4,,,,,,,", "second,1,3,,,,,,,,"}));

    // Each new chart reads its own database of the project's registry, through an SQL source, and the
    // conversion leaves no connection to it open.
    CDatabasesModel *registry = project.magazine()->databasesModel();
    // Gathers the file names to check after the loop that the four charts use four different files
    // and do not overwrite one another.
    QStringList files;
    for (int i = 1; i <= 4; ++i) {
        CBlock *converted = page->blockAt(i);
        QCOMPARE(int(converted->dataSourceType()), int(CBlock::SqlDataSource));
        const int row = registry->databaseInfoIndex(converted->database());
        QVERIFY2(row >= 0, qPrintable(converted->database()));
        QVERIFY(registry->databases().at(row).bases.contains(converted));
        files.append(converted->database());
        // The name of a connection ends with the file it is opened on, so the ending shows one
        // left behind. Such a connection would keep the file in use after the load.
        for (const QString &connection : QSqlDatabase::connectionNames())
            QVERIFY2(!connection.endsWith(converted->database()), qPrintable(connection));
    }
    QCOMPARE(QSet<QString>(files.begin(), files.end()).size(), 4);

    // A document without charts makes no database.
    QVERIFY(load(&project, sizesDocument(false)));
    QCOMPARE(databaseFiles(), filesBefore + 4);
}

void TestConverters::articles()
{
    // Loads with the article steps on, then once more with them off, from one unchanged document.
    const COldDocument document = articlesDocument();
    CProject project(nullptr, true);
    QVERIFY2(project.loadFromData(document.file(), true), qPrintable(project.errorText()));
    CPage *page = project.magazine()->pageAt(0);
    // The five stored articles keep their indexes 0 to 4. The two pictures split off are added
    // behind them, at 5 for the top one and 6 for the right one.
    QCOMPARE(page->blocksCount(), 7);
    CBlock *top = page->blockAt(0);
    CBlock *topImage = page->blockAt(5);
    QCOMPARE(topImage->title(), QStringLiteral("top image"));
    QCOMPARE(int(topImage->delegateType()), int(CBlock::Gallery));
    // The picture takes the upper 75 of 300 and the article the rest: it starts at 20 + 75 = 95
    // and is 300 - 75 = 225 high. Together they cover the old area without a gap.
    QCOMPARE(geometryOf(topImage), QRectF(10, 20, 400, 75));
    QCOMPARE(geometryOf(top), QRectF(10, 95, 400, 225));
    QCOMPARE(value(topImage->delegate(), "fillMode"), QString::number(CEnums::PreserveAspectCrop));
    QCOMPARE(topImage->style()->pageItemMarginTopValue(), QStringLiteral("0"));
    CGenericMapModel *items = topImage->processor()->mapModel();
    QCOMPARE(items->count(), 1);
    QCOMPARE(items->getData(0, 4).toString(), QStringLiteral("top.png"));
    QCOMPARE(items->getData(0, 0).toDouble(), 0.5);
    // On the right the width is divided: the article keeps 400 - 100 = 300, and the picture starts
    // at 10 + 300 = 310 with the full height.
    QCOMPARE(geometryOf(page->blockAt(6)), QRectF(310, 20, 100, 300));
    QCOMPARE(geometryOf(page->blockAt(1)), QRectF(10, 20, 300, 300));
    QCOMPARE(geometryOf(page->blockAt(2)), QRectF(10, 20, 400, 300));

    // A package's document keeps its articles whole.
    QVERIFY(project.loadFromData(document.file(), false));
    QCOMPARE(project.magazine()->pageAt(0)->blocksCount(), 5);
    QCOMPARE(geometryOf(project.magazine()->pageAt(0)->blockAt(0)), QRectF(10, 20, 400, 300));
}

void TestConverters::articleTitles_data()
{
    // Articles "title true" and "title Inherited" are empty; the first shows its title by its own
    // switch, the second as the magazine says.
    QTest::addColumn<QString>("expanding");
    // An empty text here means that the project does not say, and titles are then shown. Only
    // "false" turns them off for the article that inherits.
    QTest::addColumn<QString>("magazineShowsTitle");
    QTest::addColumn<bool>("maximizable");
    QTest::addColumn<bool>("inheritedShown");
    // Of the three rows this is the one where articles stay maximizable. Double tap and a missing
    // option both switch that off, even though the stored articles say true.
    QTest::newRow("tap") << "CStyleMagazine::ExpandingOptionTap" << "" << true << true;
    QTest::newRow("double tap, titles off") << "CStyleMagazine::ExpandingOptionDoubleTap" << "false" << false
                                            << false;
    QTest::newRow("no option") << QString() << "true" << false << true;
}

void TestConverters::articleTitles()
{
    QFETCH(QString, expanding);
    QFETCH(QString, magazineShowsTitle);
    QFETCH(bool, maximizable);
    QFETCH(bool, inheritedShown);
    const COldDocument document = articlesDocument(expanding, magazineShowsTitle);
    CProject project(nullptr, true);
    QVERIFY(project.loadFromData(document.file(), true));
    CPage *page = project.magazine()->pageAt(0);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(page->blockAt(i)->isMaximizable(), maximizable);
    QCOMPARE(value(page->blockAt(0)->delegate(), "text"), QStringLiteral("words"));
    // Collects the marks an article gets when its title becomes its text: margins of 0 and the
    // project's header font as body font. The text itself is not among them, because later steps
    // of the load replace it.
    const auto titled = [page](int index) {
        CBlock *block = page->blockAt(index);
        CStyleFont *font = block->style()->bodyFont();
        return QStringList{value(block->delegate(), "margins"), font->familyValue(), font->sizeValue(),
                           font->colorValue()};
    };
    const QStringList header{"0", "Serif", "30", "#ff0000"};
    QCOMPARE(titled(3), header);
    // The second article matches the header marks just when the project shows titles, so the
    // comparison itself is compared with the expected flag.
    QCOMPARE(titled(4) == header, inheritedShown);
    // A later step of the load gives every old article the text it stored (none for these two), so the
    // title's text is looked at on the step itself.
    ConverterTools().convertArticleTitles(project.magazine(), document.root());
    QCOMPARE(value(page->blockAt(0)->delegate(), "text"), QStringLiteral("words"));
    // The first article shows its title by its own switch, whatever the project says, so no
    // condition is needed. The article with words above keeps them: a title fills in for a missing
    // text and never replaces one.
    QCOMPARE(value(page->blockAt(3)->delegate(), "text"), QStringLiteral("title true"));
    QCOMPARE(value(page->blockAt(4)->delegate(), "text"),
             inheritedShown ? QStringLiteral("title Inherited") : QString());
}

void TestConverters::groupsAndV18toV20()
{
    CProject project(nullptr, true);
    QVERIFY2(load(&project, groupsDocument()), qPrintable(project.errorText()));
    CMagazine *magazine = project.magazine();
    CPage *page = magazine->pageAt(0);
    // The cast is unchecked, so the index must be that of a group. On this page those are items 0
    // to 2.
    const auto group = [page](int index) { return static_cast<CBlockGroup *>(page->itemAt(index)); };
    // The group's rectangle is the box around its blocks, and the blocks then count in fractions
    // of it. The two checks that follow trace 50 / 200 = 0.25 and 100 / 200 = 0.5.
    QCOMPARE(geometryOf(group(0)), QRectF(100, 100, 200, 100));
    QCOMPARE(geometryOf(group(0)->itemAt(0)), QRectF(0, 0, 0.25, 0.5));
    QCOMPARE(geometryOf(group(0)->itemAt(1)), QRectF(0.5, 0.5, 0.5, 0.5));
    QVERIFY(!group(0)->isAction());
    // A group of no width: its block's x and width are 0, nothing is infinite or not a number.
    QCOMPARE(geometryOf(group(1)), QRectF(10, 10, 0, 20));
    QCOMPARE(geometryOf(group(1)->itemAt(0)), QRectF(0, 0, 0, 1));
    // Content width 2 doubles x and width; height 1 keeps y and height.
    QCOMPARE(geometryOf(group(2)->itemAt(0)), QRectF(0, 0, 1, 0.5));
    QCOMPARE(geometryOf(group(2)->itemAt(1)), QRectF(1, 0.5, 1, 0.5));
    // The groups stored scroll sizes of 0.8 and 0.3. The pair, which has no content scale, ends at
    // 0, while the scaled group ends at 0.15.
    QCOMPARE(group(0)->style()->blockGroupScrollSizeValue(), QStringLiteral("0"));
    QCOMPARE(group(2)->style()->blockGroupScrollSizeValue(), QStringLiteral("0.15"));

    // blocksCount() includes blocks inside groups, so the three single blocks are addressed from
    // the end: the control at -3, the component at -2, the gallery at -1.
    CStyle *control = page->blockAt(page->blocksCount() - 3)->style();
    QCOMPARE(control->controlButtonImagePaddingValue(), QStringLiteral("0.02"));
    QCOMPARE(control->controlOverSliderColorValue(), QStringLiteral("#abcdef"));
    // These two colours were not stored. They are filled in with an alpha of 00, the first two
    // digits in Qt's notation, and are thus fully transparent.
    QCOMPARE(control->controlOverColorValue(), QStringLiteral("#00ffffff"));
    QCOMPARE(control->controlOverFontColorValue(), QStringLiteral("#00202020"));
    QCOMPARE(value(page->blockAt(page->blocksCount() - 2)->delegate(), "componentEditable"),
             QStringLiteral("true"));
    QCOMPARE(magazine->style()->controlButtonImagePaddingValue(), QStringLiteral("0"));
    // The document names no renderer, so this value is set by the conversion.
    QCOMPARE(magazine->videoRenderer(), QStringLiteral("Wmf"));
    const QVector<CScriptEntry> rules = magazine->scriptAdaptor()->entries();
    QCOMPARE(rules.size(), 1);
    QCOMPARE(rules.first().event().name(), QStringLiteral("eventChanged"));
    CGenericMapModel *items = page->blockAt(page->blocksCount() - 1)->processor()->mapModel();
    QCOMPARE(items->count(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(items->getData(i, 4).toString(), QStringLiteral("image%1.png").arg(i));
}

void TestConverters::v22AndEasyBlocks()
{
    CProject project(nullptr, true);
    QVERIFY2(load(&project, textsDocument()), qPrintable(project.errorText()));
    CPage *page = project.magazine()->pageAt(0);
    // The article's text format picks which of its two texts becomes the single "text": plain for
    // the first, rich for the second and also for the third, which names no format.
    QCOMPARE(value(page->blockAt(0)->delegate(), "text"), QStringLiteral("plain words"));
    QCOMPARE(value(page->blockAt(1)->delegate(), "text"), QStringLiteral("<b>rich</b>"));
    QCOMPARE(value(page->blockAt(2)->delegate(), "text"), QStringLiteral("<b>rich</b>"));
    // Only the article's own rules read the new name.
    QCOMPARE(page->blockAt(0)->scriptAdaptor()->entries().first().propertyValue().propertyName(),
             QStringLiteral("text"));
    CBlock *table = page->blockAt(3);
    QCOMPARE(table->scriptAdaptor()->entries().first().propertyValue().propertyName(),
             QStringLiteral("plainText"));
    // The stored layout was Path. It is replaced by List, read here as the enum's number.
    QCOMPARE(value(table->delegate(), "tableLayoutType"), QString::number(CEnums::List));
    QVERIFY(page->blockAt(4)->isHaveScripts());
    QVERIFY(!page->blockAt(5)->isHaveScripts());
    // An opacity alone does not make a block styled, a shadow colour does. The article, with
    // neither, is not styled.
    QVERIFY(!page->blockAt(6)->isStyled());
    QVERIFY(page->blockAt(7)->isStyled());
    QVERIFY(!page->blockAt(0)->isStyled());
}

void TestConverters::v24()
{
    CProject project(nullptr, true);
    QVERIFY2(load(&project, actionsDocument()), qPrintable(project.errorText()));
    CMagazine *magazine = project.magazine();
    CPage *white = magazine->pageAt(0);
    // The stored "#ffffff" becomes a named system colour. The second page's "#FFFFFF" stays, since
    // the stored text is different.
    QCOMPARE(white->style()->pageBackgroundColorValue(), QStringLiteral("systemBackground"));
    QCOMPARE(magazine->pageAt(1)->style()->pageBackgroundColorValue(), QStringLiteral("#FFFFFF"));
    CBlock *article = white->blockAt(0);
    CBlock *control = white->blockAt(1);
    // The family the article had set, Roboto, is replaced and not kept as a choice of its own.
    QCOMPARE(article->style()->bodyFont()->familyValue(), QStringLiteral("Kestrova"));
    const QVector<CScriptEntry> rules = article->scriptAdaptor()->entries();
    QCOMPARE(rules.size(), 3);
    const CScriptEntry &connection = rules.at(0);
    // Three text parameters are appended to the stored int and QString, which makes five. The
    // stored values must stay at the front, or the action would receive them in the wrong places.
    QCOMPARE(connection.action().argumentTypes(),
             QStringList({"int", "QString", "QString", "QString", "QString"}));
    QCOMPARE(connection.argsCount(), 5);
    QCOMPARE(connection.argument(0).getConstValue().toInt(), 7);
    QCOMPARE(connection.argument(1).getConstValue().toString(), QStringLiteral("seven"));
    // The appended arguments must be constants. The one looked at below is an empty text, so the
    // longer action has something defined to work with.
    for (int i = 2; i < 5; ++i)
        QCOMPARE(int(connection.argument(i).type()), int(CScriptArgument::Const));
    QCOMPARE(connection.argument(3).getConstValue().toString(), QString());
    // A set-property rule has two arguments, the name and the value. It takes no action and must
    // not be lengthened.
    QCOMPARE(rules.at(1).argsCount(), 2);
    QCOMPARE(rules.at(2).propertyValue().propertyName(), QStringLiteral("contentFileName"));
    QCOMPARE(control->scriptAdaptor()->entries().first().propertyValue().propertyName(),
             QStringLiteral("controlCurrentIndex"));
    // The renamed property keeps its value. Had the control's setting and the rule above been
    // renamed differently, the rule would read a property that does not exist.
    QCOMPARE(value(control->delegate(), "controlCurrentIndex"), QStringLiteral("2"));
    QCOMPARE(value(magazine->pageAt(1)->blockAt(0)->delegate(), "tableItemPressed"),
             QString::number(CEnums::NonePressed));

    CStyle *style = magazine->style();
    QCOMPARE(style->bodyFont()->familyValue(), QStringLiteral("Kestrova"));
    QCOMPARE(style->bodyFont()->colorValue(), QStringLiteral("label"));
    QCOMPARE(style->pageItemBorderColorValue(), QStringLiteral("separator"));
    QCOMPARE(style->controlSliderSizeValue(), QStringLiteral("0.05"));
    QCOMPARE(style->blockGroupScrollColorValue(), QStringLiteral("separator"));
}

void TestConverters::actionSignature()
{
    // Set-property rules and rules of no kind take no action and keep what they had.
    const CScriptObject block(CEnums::Block, CEnums::BaseSubObject, 5);
    // The loop variable is a copy, because the elements of an initializer list are constant and
    // extendActionSignature() changes the entry it is given.
    for (CScriptEntry entry : {setPropertyRule(block, QStringLiteral("visible")), CScriptEntry()}) {
        const CScriptEntry before = entry;
        ConverterTools::extendActionSignature(entry);
        QVERIFY(entry == before);
        QCOMPARE(entry.argsCount(), before.argsCount());
    }
    // An animated action with one parameter: three are added, giving four, and the animation type
    // and duration must survive the rebuilding of the signature.
    CScriptEntry animated = connectionRule(block, "eventClicked", block, "actionMove", {QStringLiteral("int")},
                                           CScriptMethod::Animated);
    animated.setAnimationType(3);
    animated.setAnimationDuration(250);
    animated.setConstArgument(0, 4);
    ConverterTools::extendActionSignature(animated);
    QCOMPARE(animated.argsCount(), 4);
    QCOMPARE(animated.argument(0).getConstValue().toInt(), 4);
    QCOMPARE(animated.animationType(), 3);
    QCOMPARE(animated.animationDuration(), 250);
}

void TestConverters::convertedFilesReload_data()
{
    // Each row: an old document, an object path and a line its dump shows after the conversion.
    QTest::addColumn<int>("format");
    // Names the builder to use; it must be a key of the builders table in convertedFilesReload().
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("line");
    // Stops before the latest format, which needs no conversion. The path is "1" below format 17
    // because the navigation page then stands at 0.
    for (int format = 9; format < CXmlData::latestFormat; ++format)
        QTest::addRow("format %d", format) << format << "plain" << (format < 17 ? "1" : "0") << "title=P1";
    QTest::newRow("sizes") << 17 << "sizes" << "0 0" << "style.pageItemMarginLeft=0.1";
    QTest::newRow("charts") << 17 << "charts" << "0 1" << "[\"north\"],[\"south\"]";
    QTest::newRow("articles") << 17 << "articles" << "0 5" << "\"file\":\"top.png\"";
    // The line breaks on both sides make it a whole line, so neither "contentwidth=200" nor
    // "width=2000" could pass for it. The value is the group's width worked out from its blocks.
    QTest::newRow("groups") << 18 << "groups" << "0 0" << "\nwidth=200\n";
    QTest::newRow("texts") << 22 << "texts" << "0 0" << "delegate.text=plain words";
    // The empty path means the magazine itself and not one of its pages.
    QTest::newRow("actions") << 24 << "actions" << "" << "style.pageItemBorderColor=separator";
}

void TestConverters::convertedFilesReload()
{
    QFETCH(int, format);
    QFETCH(QString, document);
    QFETCH(QString, path);
    QFETCH(QString, line);
    // Each entry builds a fresh document when called, so the scanner comparison and the written
    // file use equal but separate documents. sizesDocument and articlesDocument take parameters
    // and need a lambda; default arguments do not count when a function is stored by its address.
    const QHash<QString, std::function<COldDocument()>> builders{
        {"plain",
         [format] {
             COldDocument plain(format);
             const QDomElement page = plain.addPage(plain.root(), QStringLiteral("P1"));
             plain.addBlock(page, format < 11 ? QStringLiteral("CBlock::Gallery") : QStringLiteral("Gallery"));
             return plain;
         }},
        {"sizes", [] { return sizesDocument(true); }},
        {"charts", chartsDocument},
        {"articles", [] { return articlesDocument(); }},
        {"groups", groupsDocument},
        {"texts", textsDocument},
        {"actions", actionsDocument},
    };
    // The reader's own scanner and QXmlStreamReader alone read it alike.
    QCOMPARE(CTokenizerComparison::difference(builders.value(document)().file()), QString());
    QTemporaryDir dir;
    const QString old = writeTo(dir, builders.value(document)(), QStringLiteral("old.mgp"));
    const QString converted = dir.filePath(QStringLiteral("new.mgp"));
    const ToolResult convert = runTool({"doc", "convert", old, converted});
    QVERIFY2(convert.exitCode == 0, qPrintable(convert.err));

    const ToolResult info = runTool({"doc", "info", converted});
    // The converted file must say it is of the current format and need no step. A step that still
    // applied would change the document a second time on the next load.
    QVERIFY2(info.out.contains(QStringLiteral(": format 25,")), qPrintable(info.out));
    QCOMPARE(infoValues(info.out, QStringLiteral("steps")), QStringList{"none"});
    const ToolResult dump = runTool({"doc", "dump", converted});
    QCOMPARE(dump.exitCode, 0);
    QSet<QString> ids;
    for (const QString &object : dump.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString id = object.section(QLatin1Char('\t'), 3, 3);
        QVERIFY2(!ids.contains(id), qPrintable(QStringLiteral("id %1 twice:\n%2").arg(id, dump.out)));
        ids.insert(id);
    }
    // Looks at one object of the converted file. It shows that the converted value was really
    // written and read again, and not just held in memory during the conversion.
    const ToolResult object = runTool({"doc", "dump", converted, path});
    QCOMPARE(object.exitCode, 0);
    QVERIFY2(object.out.contains(line), qPrintable(object.out));
    const ToolResult xml = runTool({"doc", "dump-xml", converted});
    QCOMPARE(xml.exitCode, 0);
    // A division by a size of 0, as with the group of no width, would leave such a text as an
    // element's content. The angle brackets keep words that merely contain these letters from
    // matching.
    for (const char *number : {">nan<", ">-nan<", ">inf<", ">-inf<"})
        QVERIFY2(!xml.out.contains(QLatin1String(number)), number);
}

KESTROVA_TEST_MAIN(TestConverters)
#include "tst_converters.moc"

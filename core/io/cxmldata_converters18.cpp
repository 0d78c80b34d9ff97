// Converters of documents below format 18: sizes stored as hundredths, the per-block fixed flag,
// form-control events and texts, chart blocks that kept their data in the document, and articles
// that showed a picture and a title beside their text.
#include "cxmldata.h"

#include "tree/cblock.h"
#include "blockdata/cchartmodel.h"
#include "blockdata/cdatahooks.h"
#include "blockdata/cgenericmapmodel.h"
#include "tree/cmagazine.h"
#include "kinds/cabstractdelegate.h"
#include "blockdata/cblockprocessor.h"
#include "tree/cpage.h"
#include "adaptors/cscriptadaptor.h"
#include "rules/cscriptentry.h"
#include "styles/cstyle.h"
#include "styles/cstylemagazine.h"

#include <QLoggingCategory>

#include <memory>

// Changes the model after the read, using the XML again for data the model does not hold. Existing
// blocks are found through their ids in the XML and either adjusted in place, split in two, or
// replaced by a new block that takes over geometry, settings and rules. Sizes and rules of form
// controls are converted first, so that blocks created afterwards are not scaled. Charts follow,
// then articles, whose picture is split off before their title is turned into text. An id that
// leads to no block is skipped.
Q_DECLARE_LOGGING_CATEGORY(lcXml)

namespace {
// Delegate settings that format 18 stores as a hundredth of their former value, by widget kind.
struct DelegateSizes
{
    int kind;
    QVector<const char *> names;
};
// Looked up by block kind in convertV17. Delegate settings that are not listed here keep their
// value, so a setting belongs in this table only if its unit changed.
const DelegateSizes delegateSizes[] = {
    {CBlock::Article, {"columnMargin", "margins"}},
    {CBlock::Diorama, {"mapWidth", "mapHeight"}},
    {CBlock::Gallery, {"listSpacing"}},
    {CBlock::Table, {"tableDelegateWidth", "tableDelegateHeight"}},
};

// The chart settings a converted chart block takes over, in the order they are copied.
const char *const chartSettings[] = {"chartType", "legendAlignment", "legendVisible", "lineWidth",
                                     "labelSize", "xAxis", "xLabelVisible", "xGridVisible",
                                     "yAxis", "yLabelVisible", "yGridVisible"};
// Every chart row has an x value and ten series cells.
constexpr int chartSeriesCount = 10;
}

double CXmlData::resolvedNumber(const QObject *style, const char *name)
{
    // The typed face of a style setting follows "Inherited" up the parent styles.
    return style->property(name).toDouble();
}

// Sizes, fixed blocks and form controls.

void CXmlData::convertV17(CMagazine *magazine, bool floatingBlocksDisabled) const
{
    CStyleMagazine *projectStyle = magazine->magazineStyle();
    projectStyle->setTurningAreaSize(projectStyle->turningAreaSize() / 100);
    forEachPageBlock(magazine, [](CPage *, CBlock *block) {
        // The block gets its own value even where it inherited one: its parents keep theirs.
        CStyle *style = block->style();
        // A margin of 250 is stored as "2.5". The value is read with inheritance resolved, so a
        // block that inherited 250 from its parent also ends up with 2.5 of its own.
        for (const char *name : {"pageItemBorderRadius", "pageItemMarginBottom", "pageItemMarginTop",
                                 "pageItemMarginLeft", "pageItemMarginRight"})
            setSetting(style, name, numberText(resolvedNumber(style, name) / 100));
        CAbstractDelegate *delegate = block->delegate();
        for (const DelegateSizes &sizes : delegateSizes) {
            if (!delegate || sizes.kind != block->delegateType())
                continue;
            // Unlike the style values above, these are read as plain text and converted to a
            // number. For a name the delegate lacks, the text is empty and setSetting then finds
            // nothing to write.
            for (const char *name : sizes.names)
                setSetting(delegate, name, numberText(setting(delegate, name).toDouble() / 100));
        }
    });
    if (floatingBlocksDisabled)
        forEachPageBlock(magazine, [](CPage *, CBlock *block) { block->setFixed(true); });
    // Filtering by type is needed because this walk also visits pages and other objects, whose
    // rules are left alone here.
    forEachTreeObject(magazine, [](CBase *object) {
        if (object->type() == CEnums::Block)
            editRules(object, convertFormControlRule);
    });
    // These two settings are forced for every document that is converted, whatever it had stored.
    magazine->setUsePageImageCache(false);
    projectStyle->setStatusBarVisibility(false);
    // The page at index 0 is taken as the navigation page. An empty string removes its background
    // and overlay; a project without pages has nothing to clear.
    if (magazine->pageCount() > 0) {
        CStyle *navigation = magazine->pageAt(0)->style();
        setSetting(navigation, "pageBackgroundMedia", QString());
        setSetting(navigation, "pageOverlayMedia", QString());
    }
}

// Rewrites one rule in place; editRules stores it afterwards. Source, target and set property are
// treated independently, so a single rule may be changed in more than one of these parts.
void CXmlData::convertFormControlRule(CScriptEntry &entry)
{
    // Clicks and value changes of a form control are events and actions of its block since format 18.
    if (entry.source().subType() == CBlock::Controls) {
        if (entry.event().name() == QLatin1String("eventClicked")) {
            // The source is changed before the event because the new event copies its object
            // specification from entry.source(). In the reverse order it would still describe the
            // Controls part.
            entry.setSource(repointed(entry.source(), CEnums::BaseSubObject, -1));
            entry.setEvent(replacedMethod(QStringLiteral("eventItemClicked"), entry.source()));
        }
        if (entry.event().name() == QLatin1String("eventValueChanged"))
            entry.setEvent(replacedMethod(QStringLiteral("eventIndexChanged"), entry.source()));
    }
    if (entry.target().subType() == CBlock::Controls
        && entry.action().name() == QLatin1String("actionClick")) {
        // As with the source above, the target comes first so that the new action is built for the
        // block itself and no longer for its control.
        entry.setTarget(repointed(entry.target(), CEnums::BaseSubObject, -1));
        // setAction can refuse the method. That is logged and the loop over the rules goes on.
        if (!entry.setAction(replacedMethod(QStringLiteral("actionItemClicked"), entry.target())))
            qCDebug(lcXml) << "!entry.setAction(action)";
    }
    if (entry.type() == CScriptEntry::SetProperty
        && entry.propertyName().value().toString() == QLatin1String("dbRowNum")) {
        const CScriptArgument name(entry.propertyName().type(), QStringLiteral("dbRowId"));
        CScriptArgument value = entry.propertyValue();
        // The row is now addressed by id and not by number, so both sides of the assignment change
        // together: the property being set and the property of the delegate from which the value
        // is read.
        value.setPropertyName(QStringLiteral("currentRowId"));
        value.setPropertyObjSubObject(CEnums::DelegateSubObject);
        entry.setPropertyValue(value);
        entry.setPropertyName(name);
    }
}

// Carries over two texts per form control. It finds the block through the id in the XML, and skips
// elements whose block or delegate is missing.
void CXmlData::convertControls(CMagazine *magazine, const QDomElement &root) const
{
    forEachElement(root, QStringLiteral("block"), [magazine](const QDomElement &element) {
        if (element.attribute(QStringLiteral("creationArguments")) != QLatin1String("Controls"))
            return;
        CBlock *block = findBlockById(magazine, blockId(element));
        if (!block || !block->delegate())
            return;
        // The names shift: what the document calls "value" becomes the setting "text", and what it
        // calls "text" becomes "model". An absent element writes an empty text over the current
        // setting.
        setSetting(block->delegate(), "text", firstText(element, QStringLiteral("value")));
        setSetting(block->delegate(), "model", firstText(element, QStringLiteral("text")));
    });
}

// Chart blocks.

CXmlData::ChartSeries CXmlData::chartSeries(const QDomElement &root, const QString &id, CBlock *block)
{
    ChartSeries series;
    CChartModel *model = block->processor()->chartModel();
    const int type = model ? model->type() : -1;
    if (type >= CChartModel::LineChart && type <= CChartModel::SplineChart) {
        // Rows were the chart's x values: column 0 the x value, columns 1 to 10 the lines.
        series.names = getChartsProperty(root, QStringLiteral("lineName"), id);
        series.colors = model->colors();
        // The column is the outer loop so that one line's values lie together. With 3 rows, column
        // 1 fills values 0 to 2 and column 2 fills 3 to 5; column 0 goes to the categories.
        for (int column = 0; column <= chartSeriesCount; ++column) {
            for (int row = 0; row < model->rowCount(); ++row) {
                // Null cells become empty strings instead of being skipped, otherwise all later
                // values would move to the wrong row.
                const QVariant cell = model->data(row, column);
                (column == 0 ? series.categories : series.values)
                    .append(cell.isNull() ? QString() : cell.toString());
            }
        }
    } else if (type == CChartModel::PieChart) {
        const QString slice = QStringLiteral("slice");
        series.names = getChartsAttribute(root, QStringLiteral("label"), slice, id);
        series.colors = getChartsAttribute(root, QStringLiteral("color"), slice, id);
        series.categories = getChartsAttribute(root, QStringLiteral("value"), slice, id);
        // The slice values serve as categories, so the cells themselves stay empty but must still
        // be there: 3 slices give 30 empty strings.
        for (int i = 0; i < chartSeriesCount * series.categories.size(); ++i)
            series.values.append(QString());
    } else if (type >= CChartModel::HBarChart && type <= CChartModel::VStackedBar) {
        series.names = getChartsAttribute(root, QStringLiteral("name"), QStringLiteral("set"), id);
        series.categories = getChartsProperty(root, QStringLiteral("category"), id);
        series.values = getChartsProperty(root, QStringLiteral("value"), id);
        // Two sets over 4 categories bring 8 values, which are padded to 40. Longer lists are cut,
        // so the values match the categories times ten series in either case.
        const int count = chartSeriesCount * series.categories.size();
        while (series.values.size() < count)
            series.values.append(QString());
        series.values = series.values.mid(0, count);
    }
    return series;
}

// Replaces each old chart block by a new one. The old data is collected before anything is
// changed, the rules are moved while both blocks are in the tree, and the old block is removed
// last.
void CXmlData::convertCharts(CMagazine *magazine, const QDomElement &root) const
{
    for (const QString &id : getChartsId(root)) {
        CBlock *old = findBlockById(magazine, uint(id.toInt()));
        if (!old)
            continue;
        const ChartSeries series = chartSeries(root, id, old);
        CBlock *chart = createBlock(old->page(), CBlock::Charts,
                                    getChartsProperty(root, QStringLiteral("title"), id).value(0));
        // createBlock leaves the geometry open, so the new block takes the exact place of the old
        // one here.
        chart->setGeometry(old->x(), old->y(), old->width(), old->height());
        if (old->delegate() && chart->delegate()) {
            for (const char *name : chartSettings)
                setSetting(chart->delegate(), name, setting(old->delegate(), name));
        }
        if (CChartModel *model = chart->processor()->chartModel()) {
            // Colours and names beyond the new model's series have no place and are dropped.
            model->setDefaultData();
            QStringList colors = model->colors();
            for (int i = 0; i < series.colors.size() && i < colors.size(); ++i)
                colors[i] = series.colors.at(i);
            model->setColors(colors);
            // In the new model a row is a series and column 0 holds its name, whereas the rows of
            // an old line chart were its x values.
            for (int i = 0; i < series.names.size() && i < model->rowCount(); ++i)
                model->setData(i, 0, series.names.at(i));
        }
        // The database is made in the databases folder, under a name no file there has; the new block
        // registers it with the project's databases (setDatabase) and reads it through an SQL source.
        QString database;
        // A failure is logged only; the new block still replaces the old one.
        if (!CDataHooks::chartsDatabase(series.categories, series.values, &database))
            qCDebug(lcXml) << "convertCharts: the data of chart" << id << "could not be stored";
        chart->setDatabase(database);
        chart->setDataSourceType(CBlock::SqlDataSource);
        // Must come before the old block is taken out, since it reads that block's id and rules
        // and finds its rules through the tree. The block taken out below is deleted at the end of
        // this pass of the loop, so nothing may use old after that.
        moveRules(magazine, old, chart);
        // The old block leaves the project now, so that what follows the conversion (later steps,
        // the load's signals, a save without an event loop) sees only the new one.
        std::unique_ptr<CBase> taken(old->parentItem()->takeChildAt(old->indexInParent()));
    }
}

// Makes rules that named the old block as source or target name the new one, in all objects, and
// then hands the old block's own rules to the new block. Both blocks must have a script adaptor.
void CXmlData::moveRules(CMagazine *magazine, CBlock *from, CBlock *to)
{
    const uint oldId = from->id();
    const uint newId = to->id();
    // The root's own rules too: the tree walk leaves the root out.
    const auto visit = [&](CBase *object) {
        // The new block is left out because its rules are replaced as a whole at the end.
        if (object == to)
            return;
        editRules(object, [oldId, newId](CScriptEntry &entry) {
            if (entry.source().id() == oldId) {
                CScriptObject source = entry.source();
                source.setId(newId);
                entry.setSource(source);
            }
            if (entry.target().id() == oldId) {
                CScriptObject target = entry.target();
                target.setId(newId);
                entry.setTarget(target);
            }
        });
    };
    visit(magazine);
    forEachTreeObject(magazine, visit);
    // Copied last on purpose: the walk has already changed the ids in the old block's rules, so
    // the copies refer to the new block. Rules copied before the walk would keep the old id, as
    // the walk skips the new block.
    to->scriptAdaptor()->setEntries(from->scriptAdaptor()->entries());
}

// Articles.

void CXmlData::convertArticleImages(CMagazine *magazine, const QDomElement &root) const
{
    const auto list = [&root](const char *name) {
        return getPropertyArticleWithImage(root, QLatin1String(name));
    };
    // The five lists come from the same articles in the same order, so index i means one article
    // throughout. A skipped article must therefore not shift the index.
    const QStringList ids = list("id");
    const QStringList proportions = list("proportions");
    const QStringList titles = list("title");
    const QStringList files = list("pictureFile");
    const QStringList placements = list("picturePlacement");
    for (int i = 0; i < ids.size(); ++i) {
        CBlock *article = findBlockById(magazine, uint(ids.at(i).toInt()));
        if (!article)
            continue;
        // Proportions that are empty or not a number give 0, which makes the picture's share of
        // the area 0 as well.
        const double p = proportions.value(i).toDouble();
        CBlock *image =
            createBlock(article->page(), CBlock::Gallery, titles.value(i) + QStringLiteral(" image"));
        image->processor()->mapModel()->addData(0.5, 0.5, QString(), QString(), files.value(i));
        if (image->delegate())
            setSetting(image->delegate(), "fillMode", QString::number(CEnums::PreserveAspectCrop));
        splitArticle(article, image, placements.value(i), p);
    }
}

// Gives the picture the share p of the article's height or width, on the side named by placement,
// and leaves the rest to the article. Any other placement text changes neither block.
void CXmlData::splitArticle(CBlock *article, CBlock *image, const QString &placement, double p)
{
    // The old geometry is saved first because the setters below change the article while the
    // formulas still need its former values.
    const double x = article->x(), y = article->y(), w = article->width(), h = article->height();
    if (placement == QLatin1String("Qt::AlignBottom")) {
        // With y 100, height 200 and p 0.25 the picture gets y 250 and height 50, and the article
        // keeps y 100 with height 150.
        image->setGeometry(x, y + h - h * p, w, h * p);
        article->setHeight(h * (1 - p));
    } else if (placement == QLatin1String("Qt::AlignTop")) {
        image->setGeometry(x, y, w, h * p);
        // At the top the article has to move as well as shrink: with the same numbers the picture
        // covers 100 to 150 and the article starts at 150 with height 150.
        article->setY(y + h * p);
        article->setHeight(h * (1 - p));
    } else if (placement == QLatin1String("Qt::AlignLeft")) {
        image->setGeometry(x, y, w * p, h);
        article->setX(x + w * p);
        article->setWidth(w * (1 - p));
    } else if (placement == QLatin1String("Qt::AlignRight")) {
        // With x 0, width 400 and p 0.25 the picture starts at 300 and is 100 wide; the article
        // stays at 0 with width 300.
        image->setGeometry(x + w * (1 - p), y, w * p, h);
        article->setWidth(w * (1 - p));
    }
}

// Writes the title of an article without text into its text, in the font that the block header
// had. On the way it also switches off maximizing for every block found, unless the project
// expands blocks on tap.
void CXmlData::convertArticleTitles(CMagazine *magazine, const QDomElement &root) const
{
    // Taken as a direct child of the root, so this is the project's style and not that of some
    // block further down.
    const QDomElement rootStyle = root.firstChildElement(QStringLiteral("style"));
    const QDomElement header = rootStyle.firstChildElement(QStringLiteral("style-font-block-header"))
                                   .firstChildElement(QStringLiteral("properties"));
    const QStringList fontNames{QStringLiteral("family"), QStringLiteral("size"), QStringLiteral("color"),
                                QStringLiteral("weight")};
    QStringList defaults;
    for (const QString &name : fontNames)
        defaults.append(firstText(header, name));
    const QDomElement projectStyle = root.firstChildElement(QStringLiteral("magazineStyle"))
                                         .firstChildElement(QStringLiteral("properties"));
    const bool keepMaximizable = firstText(projectStyle, QStringLiteral("blockExpandingOptions"))
        == QLatin1String("CStyleMagazine::ExpandingOptionTap");
    const QString magazineShows = firstText(rootStyle.firstChildElement(QStringLiteral("properties")),
                                            QStringLiteral("blockShowTitle"));

    forEachElement(root, QStringLiteral("block"), [&](const QDomElement &element) {
        // Blocks that convertCharts replaced are not found here, because their successors have new
        // ids.
        CBlock *block = findBlockById(magazine, blockId(element));
        if (!block)
            return;
        // Comes before the article check because it applies to blocks of every kind.
        if (!keepMaximizable)
            block->setMaximizable(false);
        if (element.attribute(QStringLiteral("creationArguments")) != QLatin1String("Article"))
            return;
        const QString own = pathText(element, {QStringLiteral("style"), QStringLiteral("properties"),
                                               QStringLiteral("blockShowTitle")});
        // The block's own value decides if it is "true" or "false". With an empty one the project
        // decides: "false" hides the title, while anything else, including a missing setting,
        // shows it.
        const bool shown = own != QLatin1String("false")
            && !(magazineShows == QLatin1String("false") && own != QLatin1String("true"));
        CAbstractDelegate *delegate = block->delegate();
        // An article that already has text keeps it, as the title would overwrite it.
        if (!shown || !delegate || !setting(delegate, "text").isEmpty())
            return;
        setSetting(delegate, "text", block->title());
        setSetting(delegate, "margins", QStringLiteral("0"));
        // The block's own header font, its gaps filled from the project's; else the project's.
        const QDomElement ownFont =
            element.firstChildElement(QStringLiteral("style"))
                .elementsByTagName(QStringLiteral("style-font-block-header"))
                .item(0)
                .firstChildElement(QStringLiteral("properties"));
        // With no header font in the block or the project there is nothing to apply, and the body
        // font stays as it is. The title has already been copied by then.
        if (ownFont.isNull() && header.isNull())
            return;
        CStyleFont *font = block->style()->bodyFont();
        for (int i = 0; i < fontNames.size(); ++i) {
            const QString value = ownFont.firstChildElement(fontNames.at(i)).text();
            // Each of the four font settings is chosen separately: a block that names only its
            // size keeps that size and takes family, colour and weight from the project. The
            // pointer from qPrintable is valid only until the end of this statement, so it must
            // not be kept.
            setSetting(font, qPrintable(fontNames.at(i)), value.isEmpty() ? defaults.at(i) : value);
        }
    });
}

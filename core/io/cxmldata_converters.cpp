// The conversion of documents of older formats: the chain of steps and the formats they run below,
// the walks, lookups and rule edits the converters share, the converters to formats 13 to 17, the
// script fix-ups of renamed and moved properties, and the detection of old navigation bars.
#include "cxmldata.h"

#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "tree/cmagazine.h"
#include "kinds/cabstractdelegate.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "utilities/csafepath.h"
#include "adaptors/cscriptadaptor.h"
#include "rules/cscriptentry.h"
#include "rules/cscriptlookup.h"
#include "styles/cstyle.h"

#include <QImageReader>
#include <QLoggingCategory>

// Brings documents of older formats up to the current model by running an ordered table of steps.
// runConverters picks the steps of one phase whose limit lies above m_format and hands each the
// same context: the model being filled, the XML root and the caller's options. Steps after the
// read change the model in place and go back to the XML for whatever the model did not keep. They
// share walks over the tree and the XML, lookups that answer a missing element with empty text,
// and helpers that edit settings and rules. Since m_format stays fixed meanwhile, a step must
// expect the changes of earlier ones.
Q_DECLARE_LOGGING_CATEGORY(lcXml)

struct CXmlData::ConversionStep
{
    // Recorded in m_steps and so shown in the debug log; it plays no part in choosing the step.
    const char *name;
    // The step runs for documents whose format is below this one.
    int below;
    // Compared for equality with the phase asked for, so a step's place in the chain orders it
    // only against steps of its own phase.
    ConversionPhase phase;
    // False when the step had nothing to do; it is then not counted as run.
    bool (*run)(const CXmlData &data, ConversionContext &context);
};

// Table order is run order within a phase, and later steps build on what earlier ones left. The
// limits add up: a format 18 document skips everything limited to 18 or less, yet still runs each
// step limited to 19 or more. The lambdas capture nothing, which lets them convert to the plain
// function pointer of the step; what they need must come through their two arguments or have
// static storage.
const QVector<CXmlData::ConversionStep> &CXmlData::conversionChain()
{
    using Phase = ConversionPhase;
    using Context = ConversionContext;
    static const QVector<ConversionStep> chain = {
        {"convertV16", 17, Phase::BeforeRead, [](const CXmlData &d, Context &c) {
             d.convertV16(c.magazine);
             return true;
         }},
        {"readMagazineV10", firstTreeFormat, Phase::Read, [](const CXmlData &d, Context &c) {
             d.readMagazineV10(c.magazine, &c.root);
             return true;
         }},
        {"convertStyleBlockOpacityV12", 13, Phase::AfterRead, [](const CXmlData &d, Context &c) {
             d.convertStyleBlockOpacityV12(c.magazine);
             return true;
         }},
        {"convertDioramaV13", 14, Phase::AfterRead, [](const CXmlData &d, Context &c) {
             d.convertDioramaV13(c.magazine);
             return true;
         }},
        {"fixupScriptsV15", 16, Phase::AfterRead, [](const CXmlData &d, Context &c) {
             d.fixupScriptsV15(c.magazine);
             return true;
         }},
        // The document's first page follows the navigation page made before the read.
        {"startPage", 17, Phase::AfterRead, [](const CXmlData &, Context &c) {
             // With fewer than two pages there is nothing behind the navigation page to start
             // from, so the start page is left as it is and the step does not count as run.
             if (c.magazine->pageCount() < 2)
                 return false;
             // Index 1 is right because this step has the same limit as convertV16: whenever it
             // runs, that step has already put its page at index 0.
             c.magazine->setStartPageId(c.magazine->pageAt(1)->id());
             return true;
         }},
        {"convertV17", 18, Phase::AfterRead, [](const CXmlData &d, Context &c) {
             // This has to precede the steps that create blocks. It divides sizes in the blocks it
             // finds, so a gallery made earlier by convertArticleImages would have its own list
             // spacing divided by 100 as well.
             d.convertV17(c.magazine, d.floatingBlocksDisabled(c.root));
             return true;
         }},
        {"convertCharts", 18, Phase::AfterRead, [](const CXmlData &d, Context &c) {
             d.convertCharts(c.magazine, c.root);
             return true;
         }},
        {"convertControls", 18, Phase::AfterRead, [](const CXmlData &d, Context &c) {
             d.convertControls(c.magazine, c.root);
             return true;
         }},
        {"convertArticleImages", 18, Phase::AfterRead, [](const CXmlData &d, Context &c) {
             if (c.convertArticles)
                 d.convertArticleImages(c.magazine, c.root);
             // Returning the option itself keeps the step out of m_steps when the caller did not
             // ask for articles to be converted.
             return c.convertArticles;
         }},
        {"convertArticleTitles", 18, Phase::AfterRead, [](const CXmlData &d, Context &c) {
             if (c.convertArticles)
                 d.convertArticleTitles(c.magazine, c.root);
             return c.convertArticles;
         }},
        {"getNeedImportTopBar", 18, Phase::AfterRead, [](const CXmlData &d, Context &c) {
             needImportTopBar = d.getNeedImportTopBar(c.root);
             return true;
         }},
        {"getNeedImportBottomBar", 18, Phase::AfterRead, [](const CXmlData &d, Context &c) {
             needImportBottomBar = d.getNeedImportBottomBar(c.root);
             return true;
         }},
        {"convertGroupsGeometry", 19, Phase::AfterRead, [](const CXmlData &d, Context &c) {
             d.convertGroupsGeometry(c.magazine);
             return true;
         }},
        {"convertV18", 19, Phase::AfterRead, [](const CXmlData &d, Context &c) {
             d.convertV18(c.magazine);
             return true;
         }},
        {"convertV19", 20, Phase::AfterRead, [](const CXmlData &d, Context &c) {
             d.convertV19(c.magazine, c.root);
             return true;
         }},
        {"convertV20", 21, Phase::AfterRead, [](const CXmlData &d, Context &c) {
             d.convertV20(c.magazine, c.root);
             return true;
         }},
        {"fixupScriptsV20", 21, Phase::AfterRead, [](const CXmlData &d, Context &c) {
             d.fixupScriptsV20(c.magazine);
             return true;
         }},
        {"convertV22", 23, Phase::AfterRead, [](const CXmlData &d, Context &c) {
             d.convertV22(c.magazine, c.root);
             return true;
         }},
        {"convertForEasyBlocks", 24, Phase::AfterRead, [](const CXmlData &d, Context &c) {
             d.convertForEasyBlocks(c.magazine, c.root);
             return true;
         }},
        {"convertV24", 25, Phase::AfterRead, [](const CXmlData &d, Context &c) {
             d.convertV24(c.magazine, c.root);
             return true;
         }},
    };
    return chain;
}

// Runs the steps of one phase and tells whether at least one of them did something. A true result
// speaks for this phase alone, while m_steps keeps growing from call to call, so the log line can
// also name steps of an earlier phase.
bool CXmlData::runConverters(ConversionContext &context, ConversionPhase phase) const
{
    bool ran = false;
    for (const ConversionStep &step : conversionChain()) {
        // The limit itself is excluded: a step below 18 runs for format 17 but not for format 18.
        if (step.phase != phase || m_format >= step.below)
            continue;
        if (step.run(*this, context)) {
            m_steps.append(QLatin1String(step.name));
            ran = true;
        }
    }
    if (ran)
        qCDebug(lcXml) << "Document of format" << m_format << "converted:" << m_steps;
    return ran;
}

bool CXmlData::floatingBlocksDisabled(const QDomElement &root) const
{
    // The setting can sit in two places. The project's own properties count only below format 16,
    // while the project style is looked at for every format. A missing element reads as empty text
    // and therefore as not disabled.
    return (m_format < 16
            && pathText(root, {QStringLiteral("properties"), QStringLiteral("floatingBlocks")})
                   == QLatin1String("CMagazine::FloatingBlocksDisabled"))
        || pathText(root, {QStringLiteral("magazineStyle"), QStringLiteral("properties"),
                           QStringLiteral("floatingBlocks")})
               == QLatin1String("CStyleMagazine::FloatingBlocksDisabled");
}

// Walks.

void CXmlData::forEachTreeObject(CMagazine *magazine, const std::function<void(CBase *)> &visit)
{
    // The magazine itself is not among the visited objects. Converters that must reach it handle
    // it separately, as convertStyleBlockOpacityV12 does with its style and moveRules with its
    // rules.
    for (CBase *object : magazine->allItemsVar(CBase::WithPages))
        visit(object);
}

void CXmlData::forEachPageBlock(CMagazine *magazine, const std::function<void(CPage *, CBlock *)> &visit)
{
    // The static_cast rests on the type passed here: the list must hold nothing but blocks.
    forEachPageItem(magazine, CEnums::Block,
                    [&visit](CPage *page, CPageItem *item) { visit(page, static_cast<CBlock *>(item)); });
}

void CXmlData::forEachPageItem(CMagazine *magazine, CEnums::ObjectType type,
                               const std::function<void(CPage *, CPageItem *)> &visit)
{
    // Visitors change values, not the tree: the pages and each page's items are listed once (counting
    // them again at every step made the walk quadratic in a page's items).
    for (CPage *page : magazine->allPages()) {
        for (CPageItem *item : page->itemsAbs(type))
            visit(page, item);
    }
}

void CXmlData::forEachElement(const QDomElement &root, const QString &tag,
                              const std::function<void(const QDomElement &)> &visit)
{
    // elementsByTagName finds descendants at any depth in document order, so blocks nested in
    // other elements are reached too. It also means that a visitor looking inside one block sees
    // the elements of blocks nested in it.
    const QDomNodeList elements = root.elementsByTagName(tag);
    for (int i = 0; i < elements.count(); ++i)
        visit(elements.at(i).toElement());
}

// Lookups.

CBlock *CXmlData::findBlockById(CMagazine *magazine, uint id)
{
    // The first match wins, and null means that no page holds such a block. The walk cannot stop
    // early, so each call costs a pass over the blocks of all pages; callers must check for null
    // because ids come from the document.
    CBlock *found = nullptr;
    forEachPageBlock(magazine, [&](CPage *, CBlock *block) {
        if (!found && block->id() == id)
            found = block;
    });
    return found;
}

QStringList CXmlData::getChartsId(const QDomElement &root)
{
    QStringList ids;
    forEachElement(root, QStringLiteral("block"), [&](const QDomElement &block) {
        if (block.attribute(QStringLiteral("creationArguments")) != QLatin1String("Charts"))
            return;
        // Takes every id element below the chart block, not just its own. An id that belongs to no
        // block is dropped later, when convertCharts fails to find it.
        forEachElement(block, QStringLiteral("id"), [&](const QDomElement &id) { ids.append(id.text()); });
    });
    return ids;
}

// Gathers the texts of all elements called name inside the block with that id, in document order.
// The result may hold none or several, and absent elements leave no gap, so two such lists need
// not match index by index.
QStringList CXmlData::getChartsProperty(const QDomElement &root, const QString &name, const QString &blockId)
{
    QStringList texts;
    forEachElement(root, QStringLiteral("block"), [&](const QDomElement &block) {
        if (blockIdText(block) == blockId)
            forEachElement(block, name, [&](const QDomElement &e) { texts.append(e.text()); });
    });
    return texts;
}

QStringList CXmlData::getChartsAttribute(const QDomElement &root, const QString &attribute, const QString &name,
                                         const QString &blockId)
{
    QStringList values;
    forEachElement(root, QStringLiteral("block"), [&](const QDomElement &block) {
        // An element without the attribute still adds an empty string. Lists read from the same
        // elements therefore stay parallel, which the pie branch of chartSeries needs for its
        // labels, colours and values.
        if (blockIdText(block) == blockId)
            forEachElement(block, name, [&](const QDomElement &e) { values.append(e.attribute(attribute)); });
    });
    return values;
}

// Adds exactly one text per article that names a picture, empty if the element is missing. Calls
// with different names thus give lists of equal length, and convertArticleImages can use one index
// for all of them. Changing the filter for one name alone would pair pictures with the wrong
// articles.
QStringList CXmlData::getPropertyArticleWithImage(const QDomElement &root, const QString &name)
{
    QStringList texts;
    forEachElement(root, QStringLiteral("block"), [&](const QDomElement &block) {
        if (block.attribute(QStringLiteral("creationArguments")) == QLatin1String("Article")
            && !firstText(block, QStringLiteral("pictureFile")).isEmpty())
            texts.append(firstText(block, name));
    });
    return texts;
}

QString CXmlData::firstText(const QDomElement &element, const QString &name)
{
    // Searches all descendants, not just children. Where none matches, item(0) is a null node and
    // the text is empty, so callers need no check of their own.
    return element.elementsByTagName(name).item(0).toElement().text();
}

// Follows direct children only, unlike firstText, so a same-named element deeper down is not
// picked up by mistake. Once a step is missing the element stays null through the rest of the path
// and the result is empty.
QString CXmlData::pathText(const QDomElement &element, const QStringList &path)
{
    QDomElement e = element;
    for (const QString &step : path)
        e = e.firstChildElement(step);
    return e.text();
}

QString CXmlData::blockIdText(const QDomElement &element)
{
    return firstText(element, QStringLiteral("id"));
}

uint CXmlData::blockId(const QDomElement &element)
{
    // Text that is not a number gives 0, which then goes through the same block lookup as a real
    // id.
    return uint(blockIdText(element).toInt());
}

QString CXmlData::numberText(double value)
{
    // Six significant digits without trailing zeros: 12.5 / 100 gives "0.125", and 1.0 / 3 gives
    // "0.333333".
    return QString::number(value, 'g', 6);
}

// Changes of the model.

QString CXmlData::setting(const CAbstractGeneratedClass *object, const char *name)
{
    auto *o = const_cast<CAbstractGeneratedClass *>(object);
    // A null object and an unknown name both give index -1 and hence empty text, so the caller
    // cannot tell them from a setting that is empty. The cast above is there because the object is
    // taken as const here.
    const int index = o ? o->propertyIndexByName(QLatin1String(name)) : -1;
    return index < 0 ? QString() : o->getProperty(index);
}

// Writes a setting from its text form. A null object or a name the object lacks changes nothing
// and returns false, which lets converters try a setting without asking first whether the object
// has it.
bool CXmlData::setSetting(CAbstractGeneratedClass *object, const char *name, const QString &value)
{
    const int index = object ? object->propertyIndexByName(QLatin1String(name)) : -1;
    return index >= 0 && applyPropertyText(object, index, value);
}

// The page must not be null. The block gets a fresh id before it enters the tree, so rules can
// refer to it at once, and it gets margins of its own so that none are inherited from parent
// styles. Geometry is left to the caller.
CBlock *CXmlData::createBlock(CPage *page, int kind, const QString &title)
{
    auto *block = new CBlock(CBlock::DelegateEnum(kind), nullptr, nullptr);
    block->setId(CBase::getNewId());
    block->setTitle(title);
    CStyle *style = block->style();
    const QString zero = QStringLiteral("0");
    style->setPageItemMarginBottomStr(zero);
    style->setPageItemMarginLeftStr(zero);
    style->setPageItemMarginRightStr(zero);
    style->setPageItemMarginTopStr(zero);
    page->insertChild(block, -1);
    return block;
}

void CXmlData::editRules(CBase *object, const std::function<void(CScriptEntry &)> &edit)
{
    CScriptAdaptor *adaptor = object ? object->scriptAdaptor() : nullptr;
    if (!adaptor)
        return;
    // The edit works on a copy of the rules, and nothing reaches the object until setEntries
    // writes the whole list back. An edit must therefore change the entry it is given, not fetch
    // the rule from the adaptor again.
    QVector<CScriptEntry> entries = adaptor->entries();
    for (CScriptEntry &entry : entries)
        edit(entry);
    adaptor->setEntries(entries);
}

// Works on a copy, so the object id stays the same and only the part of the object that the rule
// addresses changes. The caller has to store the result back in the entry.
CScriptObject CXmlData::repointed(const CScriptObject &object, CEnums::SubObject subObject, int subType)
{
    CScriptObject copy = object;
    copy.setSubObject(subObject);
    copy.setSubType(subType);
    return copy;
}

CScriptMethod CXmlData::replacedMethod(const QString &name, const CScriptObjectSpec &spec)
{
    CScriptMethod method(name, QStringList(), CScriptMethod::NotAnimated);
    // objectSpecRef gives access to the specification inside the method, so this assignment ties
    // the new method to the object it belongs to.
    method.objectSpecRef() = spec;
    return method;
}

// Converters to formats 13 to 17.

void CXmlData::convertStyleBlockOpacityV12(CMagazine *magazine) const
{
    // A transparency in percent becomes an opacity; inherited values keep following the converted
    // value of their parent.
    const auto convert = [](CStyle *style) {
        // A transparency of 30 becomes 1 - 30 / 100 = 0.7, and 0 becomes full opacity 1.
        style->setPageItemOpacityStr(numberText(1 - style->pageItemOpacityStr().toDouble() / 100));
    };
    // The project style is converted separately because the walk below leaves the magazine out;
    // objects that inherit would otherwise follow an unconverted percentage.
    convert(magazine->style());
    forEachTreeObject(magazine, [&](CBase *object) {
        if (object->style()->pageItemOpacityValue() != CStyle::inheritedValue)
            convert(object->style());
    });
}

void CXmlData::convertDioramaV13(CMagazine *magazine) const
{
    forEachPageBlock(magazine, [](CPage *, CBlock *block) {
        CAbstractDelegate *delegate = block->delegate();
        if (block->delegateType() != CBlock::Diorama || !delegate)
            return;
        // The image named by the document is looked for only inside the cache folder; a name that
        // leaves it reads as a missing image.
        const QString path = CSafePath::resolve(CAppPaths::cachePath(), setting(delegate, "backgroundImage"));
        // QImageReader::size gives an invalid size when it cannot read one. That and an empty path
        // both end as -1 for width and height, so a missing picture does not stop the conversion.
        const QSize size = path.isEmpty() ? QSize() : QImageReader(path).size();
        setSetting(delegate, "imageWidth", QString::number(size.isValid() ? size.width() : -1));
        setSetting(delegate, "imageHeight", QString::number(size.isValid() ? size.height() : -1));
    });
}

void CXmlData::convertV16(CMagazine *magazine) const
{
    // The id counter is not restarted from the reset project here: it already stands above every id
    // the document names, so the new page's id is one no document object has.
    auto *page = new CPage(nullptr);
    page->setTitle(QStringLiteral("Navigation"));
    // Index 0 matters: startPage takes the page behind it as the first page of the document, and
    // convertV17 clears the backgrounds of the page at 0.
    magazine->insertChild(page, 0);
    emit magazine->pageCreated(page);
    magazine->updatePagesCount();
}

// Script fix-ups.

namespace {
QString ruleProperty(const CScriptEntry &entry)
{
    // The name is stored as a constant argument, hence the unwrapping here and the createConstArg
    // when a new name is written back.
    return entry.propertyName().value().toString();
}

CBase *documentObject(uint id, CBase *owner)
{
    const CProject *project = CProject::instance();
    return project ? project->baseById(id, owner) : nullptr;
}
}

// Finds the part of the object that holds the property now, for properties that moved between the
// magazine, its style and the project style, or from a page's style to the page. It must see the
// rule while it still carries its old property name. An object that cannot be found leaves the
// target as it was.
CScriptObject CXmlData::correctedTarget(const CScriptEntry &entry, CBase *owner) const
{
    CScriptObject target = entry.target();
    CBase *object = documentObject(target.id(), owner);
    if (!object)
        return target;
    const QString name = ruleProperty(entry);
    // Whether name is what a format-15 document called one of the names, for the object holding them.
    const auto storedAmong = [&name](const CAbstractGeneratedClass *holder, const QStringList &names) {
        // The lists hold current names while the rule holds an old one, so each current name is
        // translated back and compared, instead of translating the rule's name without knowing its
        // holder.
        for (const QString &current : names) {
            if (mapObjectPropertyName(holder, current, 15, NewToOld) == name)
                return true;
        }
        return false;
    };
    CEnums::SubObject subObject = target.subObject();
    if (object->inherits("CMagazine")) {
        const CAbstractGeneratedClass *projectStyle = object->getPluggedObject(QStringLiteral("magazineStyle"));
        if ((subObject == CEnums::BaseSubObject && storedAmong(projectStyle, magazineToMagazineStyleProperties))
            || (subObject == CEnums::StyleSubObject && storedAmong(projectStyle, styleToMagazineStyleProperties)))
            subObject = CEnums::MagazineStyleSubObject;
        else if (subObject == CEnums::MagazineStyleSubObject && magazineStyleToMagazineProperties.contains(name))
            subObject = CEnums::BaseSubObject;
    } else if (object->inherits("CPage") && subObject == CEnums::StyleSubObject
               && storedAmong(object, pageStyleToPageProperties)) {
        // For a page the move goes one way, from its style to the page itself; targets that
        // already address the page are left alone.
        subObject = CEnums::BaseSubObject;
    }
    target.setSubObject(subObject);
    return target;
}

// Updates property names in two places of a rule: in arguments that refer to a property, for all
// rules, and in the property being set, for SetProperty rules. Names whose holder cannot be found
// stay unchanged, since the mapping depends on the holder.
void CXmlData::fixupScriptsV15(CMagazine *magazine) const
{
    forEachTreeObject(magazine, [this](CBase *owner) {
        editRules(owner, [this, owner](CScriptEntry &entry) {
            for (int i = 0; i < entry.argsCount(); ++i) {
                CScriptArgument argument = entry.argument(i);
                if (argument.type() != CScriptArgument::Property)
                    continue;
                const CAbstractGeneratedClass *holder =
                    CScriptLookup::getObject(argument.propertyObjId(), argument.propertySubObject());
                if (!holder)
                    continue;
                argument.setPropertyName(
                    mapObjectPropertyName(holder, argument.propertyName(), m_format, OldToNew));
                // The argument was fetched into a local variable, so the new name has to be put
                // back into the entry.
                entry.setArgument(i, argument);
            }
            if (entry.type() != CScriptEntry::SetProperty)
                return;
            // The target goes first. Correcting it needs the old property name, and the renaming
            // below needs the holder found through the corrected target; the other way round, a
            // moved property would be looked up on the object it has left.
            entry.setTarget(correctedTarget(entry, owner));
            if (const CAbstractGeneratedClass *holder = CScriptLookup::getObject(entry.target())) {
                entry.setPropertyName(CScriptArgument::createConstArg(
                    mapObjectPropertyName(holder, ruleProperty(entry), m_format, OldToNew)));
            }
        });
    });
}

// Renames only the property that a SetProperty rule sets. Targets and property arguments are not
// touched, and a rule whose target has no holder keeps its name.
void CXmlData::fixupScriptsV20(CMagazine *magazine) const
{
    forEachTreeObject(magazine, [this](CBase *owner) {
        editRules(owner, [this](CScriptEntry &entry) {
            if (entry.type() != CScriptEntry::SetProperty)
                return;
            if (const CAbstractGeneratedClass *holder = CScriptLookup::getObject(entry.target())) {
                entry.setPropertyName(CScriptArgument::createConstArg(
                    mapObjectPropertyName(holder, ruleProperty(entry), m_format, OldToNew)));
            }
        });
    });
}

// Navigation bars of documents before format 18.

namespace {
QDomElement barSettings(const QDomElement &root)
{
    // Only direct children of the root are followed, and a missing element gives a null one, for
    // which firstText returns empty text.
    return root.firstChildElement(QStringLiteral("barStyle")).firstChildElement(QStringLiteral("properties"));
}
}

bool CXmlData::getNeedImportTopBar(const QDomElement &root) const
{
    const QDomElement bars = barSettings(root);
    // Both texts must be present and match. A document without bar settings yields empty strings,
    // which equal neither "true" nor "false", so no bar is imported.
    return firstText(bars, QStringLiteral("showBars")) == QLatin1String("true")
        && firstText(bars, QStringLiteral("hideTopBar")) == QLatin1String("false");
}

bool CXmlData::getNeedImportBottomBar(const QDomElement &root) const
{
    const QDomElement bars = barSettings(root);
    return firstText(bars, QStringLiteral("showBars")) == QLatin1String("true")
        && firstText(bars, QStringLiteral("hideBottomBar")) == QLatin1String("false");
}

// Converters of documents of formats 18 to 24: group geometry relative to the group, control image
// padding relative to the project width, events and item lists of format 19, component, control and
// group settings of format 20, article texts and table layouts of format 22, the page-item flags of
// format 23 and the action parameters, system colours and renamed properties of format 24.
#include "cxmldata.h"

#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "blockdata/cgenericmapmodel.h"
#include "tree/cmagazine.h"
#include "kinds/cabstractdelegate.h"
#include "blockdata/cblockprocessor.h"
#include "tree/cpage.h"
#include "adaptors/cscriptadaptor.h"
#include "rules/cscriptentry.h"
#include "styles/cstyle.h"

#include <QLoggingCategory>
#include <QSet>

// Lifts a loaded magazine from one document format to the next by changing its live object tree.
// Each converter walks the pages, blocks or groups; those that need values from the old elements
// also walk the document's root and match an element to its live object by block id. Values go
// into styles, fonts and delegates as text through setSetting, and rules are rewritten in place by
// callbacks given to editRules. The conversions are not repeatable: a second run would divide a
// fraction again or lengthen an action again. Their order counts too, as convertV20 scales the
// fractions left by convertGroupsGeometry and replaces colours set by convertV19.
Q_DECLARE_LOGGING_CATEGORY(lcXml)

namespace {
// An offset or size as a fraction of the group's size; 0 in a group of no size, so that no value
// becomes infinite or not a number.
double fraction(double value, double size)
{
    // A block 30 from the left of a group 120 wide gives 30 / 120 = 0.25.
    return size == 0 ? 0.0 : value / size;
}

// A group's content scale from its old "contentWidth" or "contentHeight" text. Only a number above 0
// scales; a missing or unusable one leaves the axis as it is rather than erasing the children's
// geometry.
double contentScale(const QString &text)
{
    bool ok = false;
    const double scale = text.toDouble(&ok);
    return ok && qIsFinite(scale) && scale > 0 ? scale : 1.0;
}

// Compares the whole attribute, case included; an element without it reads as empty text and
// matches no kind.
bool isKind(const QDomElement &element, const char *kind)
{
    return element.attribute(QStringLiteral("creationArguments")) == QLatin1String(kind);
}

// The values the magazine's style takes in format 25, in the order they are set. The names in the
// values are system colours.
struct StyleValue
{
    const char *name;
    const char *value;
};
// convertV24 writes these to the magazine's style only. Eight-digit colours are #AARRGGBB in Qt,
// so those that start with 00 are fully transparent.
const StyleValue systemColorStyle[] = {
    {"pageItemBorderColor", "separator"},
    {"pageItemBackgroundColor", "#00f7f7f7"},
    {"pageItemGradientColorEnd", "systemFill"},
    {"pageItemDropShadowColor", "#00000000"},
    {"pageItemOverlayColor", "#00000000"},
    {"pageItemToolbarBackgroundColor", "systemFill"},
    {"pageItemToolbarButtonColor", "darkText"},
    {"pageItemToolbarSliderColor", "#ffffff"},
    {"controlColor", "#00000000"},
    {"controlSelectedColor", "link"},
    {"controlBorderColor", "separator"},
    {"controlBorderSelectedColor", "separator"},
    {"controlSelectedFontColor", "label"},
    {"controlSliderColor", "#ffffff"},
    {"controlSliderSelectedColor", "link"},
    {"controlSliderSize", "0.05"},
    {"controlOverColor", "#00000000"},
    {"controlOverBorderColor", "separator"},
    {"controlOverFontColor", "label"},
    {"controlOverSliderColor", "#00000000"},
    {"controlOverColorize", "#00000000"},
    {"controlColorize", "#00000000"},
    {"controlColorizeSelected", "#00000000"},
    {"pageBackgroundColor", "systemBackground"},
    {"blockGroupScrollBackgroundColor", "#00000000"},
    {"blockGroupScrollColor", "separator"},
};

// The style rows whose own values mark a page item as styled (effects, shadows, gradients, masks).
constexpr int firstStyledRow = 9;
// Both ends belong to the range. These are row numbers handed to getProperty, so a property added
// or moved within the style's rows up to here means changing these two constants.
constexpr int lastStyledRow = 29;
// CScriptEntry::animationType of a rule without animation.
constexpr int noAnimation = -2;
}

// Formats 18 and 19.

void CXmlData::convertGroupsGeometry(CMagazine *magazine) const
{
    // Works in two passes: the first finds the box around the group's blocks, the second turns
    // each block into fractions of it. Blocks at (10, 20) sized 30 x 40 and at (50, 20) sized 50 x
    // 40 give a box at (10, 20) sized 90 x 40; the second block then gets x = 40 / 90, y = 0,
    // width = 50 / 90 and height = 1.
    forEachPageItem(magazine, CEnums::BlockGroup, [](CPage *, CPageItem *item) {
        auto *group = qobject_cast<CBlockGroup *>(item);
        if (!group)
            return;
        // The cast is unchecked and relies on itemAtAbs returning only items of the kind asked
        // for.
        const auto forEachBlock = [group](const std::function<void(CBlock *)> &visit) {
            for (int i = 0; i < group->itemsCountAbs(CEnums::Block); ++i)
                visit(static_cast<CBlock *>(group->itemAtAbs(CEnums::Block, i)));
        };
        QRectF box;
        forEachBlock([&box](CBlock *block) {
            const QRectF rect = block->geometry().boundingRect();
            // A box without width and height means that nothing has been gathered yet. The first
            // rectangle replaces it; joined with it instead, the box would reach back to the point
            // (0, 0).
            if (box.width() == 0 && box.height() == 0) {
                box = rect;
                return;
            }
            // QRectF::united ignores a rectangle of zero size; taking the outermost edges by hand
            // lets such a block still widen the box.
            box = QRectF(QPointF(qMin(box.left(), rect.left()), qMin(box.top(), rect.top())),
                         QPointF(qMax(box.right(), rect.right()), qMax(box.bottom(), rect.bottom())));
        });
        group->setGeometry(box.x(), box.y(), box.width(), box.height());
        // Read once, before a block changes, so that all blocks are measured against the same box,
        // in the values the group holds after setGeometry.
        const double gx = group->x(), gy = group->y(), gw = group->width(), gh = group->height();
        forEachBlock([=](CBlock *block) {
            block->setX(fraction(block->x() - gx, gw));
            block->setY(fraction(block->y() - gy, gh));
            block->setWidth(fraction(block->width(), gw));
            block->setHeight(fraction(block->height(), gh));
        });
    });
}

void CXmlData::convertV18(CMagazine *magazine) const
{
    magazine->setVideoRenderer(QStringLiteral("Wmf"));
    const char *padding = "controlButtonImagePadding";
    // Comes before the loop: wherever resolvedNumber falls back on the magazine's style, it finds
    // this 0.
    setSetting(magazine->style(), padding, QStringLiteral("0"));
    // A project of no width gives no usable fraction: the padding becomes 0.
    const int width = magazine->width();
    forEachPageBlock(magazine, [=](CPage *, CBlock *block) {
        CStyle *style = block->style();
        // The result becomes the block's own setting: a padding of 16 in a project 800 wide is
        // stored as 16 / 800 = 0.02.
        setSetting(style, padding,
                   width > 0 ? numberText(resolvedNumber(style, padding) / width) : QStringLiteral("0"));
    });
}

void CXmlData::convertV19(CMagazine *magazine, const QDomElement &root) const
{
    // The entry is edited through its reference. The new event is looked up for the rule's own
    // source, so eventChanged is the one belonging to that object.
    const auto bindToChanged = [](CScriptEntry &entry) {
        if (entry.event().name() == QLatin1String("eventBind"))
            entry.setEvent(replacedMethod(QStringLiteral("eventChanged"), entry.source()));
    };
    // The magazine's own rules are edited by a call of their own, beside the walk over the tree;
    // convertV24 does the same.
    editRules(magazine, bindToChanged);
    forEachTreeObject(magazine, [&](CBase *object) { editRules(object, bindToChanged); });
    forEachPageBlock(magazine, [](CPage *, CBlock *block) {
        if (block->delegateType() != CBlock::Controls)
            return;
        CStyle *style = block->style();
        // The holder is a parameter because the font colour is read from the body font, while the
        // copy goes to the style in each case.
        const auto copy = [style](const char *to, const QObject *holder, const char *from) {
            setSetting(style, to, holder->property(from).toString());
        };
        // The mouse-over look starts as the normal one. convertV20 later overwrites the first
        // three of these colours; controlOverSliderColor keeps the value copied here.
        copy("controlOverColor", style, "controlColor");
        copy("controlOverBorderColor", style, "controlBorderColor");
        copy("controlOverFontColor", style->bodyFont(), "color");
        copy("controlOverSliderColor", style, "controlSliderColor");
    });
    forEachElement(root, QStringLiteral("block"), [magazine](const QDomElement &element) {
        CBlock *block = findBlockById(magazine, blockId(element));
        if (!block)
            return;
        if (isKind(element, "Gallery") || isKind(element, "Diorama")) {
            CGenericMapModel *items = block->processor()->mapModel();
            const QDomElement special = element.firstChildElement(QStringLiteral("specialData"));
            // Child elements are matched to items by position, whatever their tag: the first sets
            // the file of item 0, the second that of item 1. The model must therefore hold its
            // items in document order.
            int k = 0;
            for (QDomElement image = special.firstChildElement(); !image.isNull();
                 image = image.nextSiblingElement())
                items->setItemFile(k++, image.attribute(QStringLiteral("image")));
        } else if (isKind(element, "Video")) {
            // The single video file becomes one item in the middle of the block, with empty key
            // and text. It is appended, so a second run would add another.
            block->processor()->mapModel()->addData(0.5, 0.5, QString(), QString(),
                                                    firstText(element, QStringLiteral("videoFile")));
        }
    });
}

void CXmlData::convertV20(CMagazine *magazine, const QDomElement &root) const
{
    forEachPageBlock(magazine, [](CPage *, CBlock *block) {
        if (block->delegateType() == CBlock::Component && block->delegate()) {
            setSetting(block->delegate(), "componentEditable", QStringLiteral("true"));
        } else if (block->delegateType() == CBlock::Controls) {
            // An alpha of 00 makes all three colours fully transparent in Qt.
            setSetting(block->style(), "controlOverColor", QStringLiteral("#00ffffff"));
            setSetting(block->style(), "controlOverBorderColor", QStringLiteral("#00ffffff"));
            setSetting(block->style(), "controlOverFontColor", QStringLiteral("#00202020"));
        }
    });
    const char *scrollSize = "blockGroupScrollSize";
    forEachElement(root, QStringLiteral("group"), [=](const QDomElement &element) {
        const double cw = contentScale(firstText(element, QStringLiteral("contentWidth")));
        const double ch = contentScale(firstText(element, QStringLiteral("contentHeight")));
        const uint id = blockId(element);
        // The walk does not stop at a match: the return leaves the callback for one group, and the
        // remaining groups are still compared.
        forEachPageItem(magazine, CEnums::BlockGroup, [=](CPage *, CPageItem *item) {
            auto *group = qobject_cast<CBlockGroup *>(item);
            if (!group || group->id() != id)
                return;
            group->setAction(false);
            CStyle *style = group->style();
            // A scroll size above 0.5 is turned off; any other gives way to the magazine's. So 0.8
            // becomes 0, while 0.02 becomes whatever the magazine's style resolves to.
            setSetting(style, scrollSize,
                       resolvedNumber(style, scrollSize) > 0.5
                           ? QStringLiteral("0")
                           : numberText(resolvedNumber(magazine->style(), scrollSize)));
            // An exact comparison is enough, since contentScale returns the literal 1.0 when there
            // is nothing to scale. The action and scroll settings above apply either way.
            if (cw == 1 && ch == 1)
                return;
            // Position and size are scaled together to keep the children's layout. With cw = 1.5 a
            // child at x 0.5 with width 0.5 moves to 0.75 with width 0.75, so the content now ends
            // at 1.5 group widths.
            for (int i = 0; i < group->itemsCount(); ++i) {
                CPageItem *child = group->itemAt(i);
                child->setWidth(child->width() * cw);
                child->setHeight(child->height() * ch);
                child->setX(child->x() * cw);
                child->setY(child->y() * ch);
            }
        });
    });
}

// Formats 22 to 24.

void CXmlData::renameArguments(CBase *owner, const QStringList &names, const QString &newName)
{
    // Looks only at rules held by the owner and compares only the property name, not the object an
    // argument refers to.
    editRules(owner, [&](CScriptEntry &entry) {
        for (int i = 0; i < entry.argsCount(); ++i) {
            CScriptArgument argument = entry.argument(i);
            if (!names.contains(argument.propertyName()))
                continue;
            argument.setPropertyName(newName);
            // The argument edited above is a copy; without this call the new name would never
            // reach the rule.
            entry.setArgument(i, argument);
        }
    });
}

void CXmlData::convertV22(CMagazine *magazine, const QDomElement &root) const
{
    forEachElement(root, QStringLiteral("block"), [magazine](const QDomElement &element) {
        if (!isKind(element, "Article"))
            return;
        // Only the exact value "Qt::PlainText" selects plainText; any other format takes richText.
        // The unselected text is not carried over.
        const bool plain = firstText(element, QStringLiteral("textFormat")) == QLatin1String("Qt::PlainText");
        const QString text =
            firstText(element, plain ? QStringLiteral("plainText") : QStringLiteral("richText"));
        const uint id = blockId(element);
        forEachPageBlock(magazine, [&](CPage *, CBlock *block) {
            if (block->id() != id)
                return;
            if (block->delegate())
                setSetting(block->delegate(), "text", text);
            // Both old names lead to the one property that remains, whichever text was kept. This
            // also runs for a block without a delegate, as its rules exist apart from it.
            renameArguments(block, {QStringLiteral("plainText"), QStringLiteral("richText")},
                            QStringLiteral("text"));
        });
    });
    // Needs nothing from the document, so it walks the live blocks directly; the enum value is
    // stored as its number in text.
    forEachPageBlock(magazine, [](CPage *, CBlock *block) {
        if (block->delegateType() == CBlock::Table && block->delegate())
            setSetting(block->delegate(), "tableLayoutType", QString::number(CEnums::List));
    });
}

void CXmlData::convertForEasyBlocks(CMagazine *magazine, const QDomElement &) const
{
    // Targets are gathered from all rules before an item is marked, because a rule may point at an
    // item that the walk visits before the rule's owner.
    QSet<uint> animatedTargets;
    const auto collect = [&animatedTargets](CBase *owner) {
        const CScriptAdaptor *adaptor = owner->scriptAdaptor();
        for (const CScriptEntry &entry : adaptor ? adaptor->entries() : QVector<CScriptEntry>()) {
            // Only -2 counts as no animation; 0 and -1 put the target in the set like any other
            // type.
            if (entry.animationType() != noAnimation)
                animatedTargets.insert(entry.target().id());
        }
    };
    collect(magazine);
    forEachTreeObject(magazine, collect);
    CStyle *magazineStyle = magazine->style();
    forEachTreeObject(magazine, [&](CBase *object) {
        auto *item = qobject_cast<CPageItem *>(object);
        // The set may hold ids of other kinds of object as well; only blocks and groups pass on to
        // be marked.
        if (!item || (object->type() != CEnums::Block && object->type() != CEnums::BlockGroup))
            return;
        // The flag is only ever raised here; an item without an animated rule keeps the value it
        // had.
        if (animatedTargets.contains(object->id()))
            item->setIsHaveScripts(true);
        CStyle *style = object->style();
        for (int row = firstStyledRow; row <= lastStyledRow; ++row) {
            const QString own = style->getProperty(row);
            // One differing row is enough. If the magazine has "separator" in a row, an item
            // holding "separator" or the inherited marker there is not styled by it, while one
            // holding "link" is.
            if (own != magazineStyle->getProperty(row) && own != CStyle::inheritedValue) {
                item->setIsStyled(true);
                break;
            }
        }
    });
}

void CXmlData::extendActionSignature(CScriptEntry &entry)
{
    if (entry.type() == CScriptEntry::SetProperty)
        return;
    // Taken before setAction, since the arguments, animation type and duration are put back from
    // it afterwards.
    const CScriptEntry copy = entry;
    CScriptMethod action = entry.action();
    const QString text = QStringLiteral("QString");
    action.setArgumentTypes(action.argumentTypes() << text << text << text);
    // Only connection rules take an action; the others keep what they had.
    if (!entry.setAction(action))
        return;
    // Counted after setAction, so it covers the longer signature. An action that had two arguments
    // now has five: slots 2, 3 and 4 get the defaults, and the loop at the end puts the old values
    // back into 0 and 1.
    const int n = entry.argsCount();
    entry.setArgument(n - 3, CScriptArgument::createConstArg(QVariant()));
    entry.setArgument(n - 2, CScriptArgument::createConstArg(QStringLiteral("")));
    entry.setArgument(n - 1, CScriptArgument::createConstArg(QVariant()));
    entry.setAnimationType(copy.animationType());
    entry.setAnimationDuration(copy.animationDuration());
    for (int i = 0; i < copy.argsCount(); ++i)
        entry.setArgument(i, copy.argument(i));
}

void CXmlData::convertV24(CMagazine *magazine, const QDomElement &root) const
{
    const QString family = QStringLiteral("Kestrova");
    forEachTreeObject(magazine, [&](CBase *object) {
        CStyleFont *font = object->style()->bodyFont();
        // Objects with another font family keep it; the magazine's own font, further down, is
        // replaced whatever it was.
        if (font->property("family").toString() == QLatin1String("Roboto"))
            setSetting(font, "family", family);
        editRules(object, extendActionSignature);
    });
    editRules(magazine, extendActionSignature);
    for (int n = 0; n < magazine->pageCountAbs(); ++n) {
        CStyle *style = magazine->pageAtAbs(n)->style();
        const QString background = style->property("pageBackgroundColor").toString();
        // Both spellings of opaque white, with and without alpha, now follow the system colour;
        // other page backgrounds stay.
        if (background == QLatin1String("#ffffff") || background == QLatin1String("#ffffffff"))
            setSetting(style, "pageBackgroundColor", QStringLiteral("systemBackground"));
    }
    forEachPageBlock(magazine, [](CPage *, CBlock *block) {
        if (block->delegateType() == CBlock::Table && block->delegate())
            setSetting(block->delegate(), "tableItemPressed", QString::number(CEnums::NonePressed));
    });

    CStyle *style = magazine->style();
    CStyleFont *font = style->bodyFont();
    // Logged here because the next lines overwrite both values.
    qCDebug(lcXml) << "convertV24" << font->property("family").toString()
                   << style->property("pageItemBorderColor").toString();
    setSetting(font, "family", family);
    setSetting(font, "color", QStringLiteral("label"));
    for (const StyleValue &value : systemColorStyle)
        setSetting(style, value.name, QLatin1String(value.value));

    forEachElement(root, QStringLiteral("block"), [magazine](const QDomElement &element) {
        if (!isKind(element, "Controls"))
            return;
        const QString index = numberText(firstText(element, QStringLiteral("currentIndex")).toDouble());
        const uint id = blockId(element);
        forEachPageBlock(magazine, [&](CPage *, CBlock *block) {
            if (block->id() != id)
                return;
            if (block->delegate())
                setSetting(block->delegate(), "controlCurrentIndex", index);
            renameArguments(block, {QStringLiteral("currentIndex")}, QStringLiteral("controlCurrentIndex"));
        });
    });
    // Unlike the rename above, this covers blocks of all kinds and needs no element of the
    // document.
    forEachPageBlock(magazine, [](CPage *, CBlock *block) {
        renameArguments(block, {QStringLiteral("fileName")}, QStringLiteral("contentFileName"));
    });
}

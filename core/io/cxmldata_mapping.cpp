// Property names and values that changed between document formats: one rename table for all.
#include "cxmldata.h"

#include "tree/cblock.h"
#include "tree/cpage.h"
#include "styles/cstyle.h"
#include "styles/cstylemagazine.h"

#include <QLoggingCategory>

// Translates property names and enum texts between the current model and older document formats.
// Name lookups walk one table in either direction: NewToOld tells the reader under which element
// name a current property is stored, OldToNew turns a stored name into the current one. The string
// lists name properties to be fetched from another object's element; readMovedProperties passes
// each through the same table to get its old spelling, so lists and table have to agree. The
// format comes in with each call, and the table is the only state kept between calls.
Q_DECLARE_LOGGING_CATEGORY(lcXml)

// Properties that an old format kept on another object, by their current names.
const QStringList CXmlData::pageStyleToPageProperties = {"pageX", "pageY", "pageHeight", "pageWidth", "zoomable",
                                                         "minZoom", "maxZoom", "snapVertically",
                                                         "snapHorizontally"};
// Used below format 16: looked up in the "magazineStyle" element and set on the CMagazine.
const QStringList CXmlData::magazineStyleToMagazineProperties = {"blurEnabled", "showCursor", "painterColor",
                                                                 "painterSize", "particlesVisible",
                                                                 "particlesColor", "particlesRandomColor",
                                                                 "particlesSize"};
// The opposite move: looked up in the owner's element and set on its CStyleMagazine. In format 15,
// "maximizedWidth" is searched for there as "barFillWidth".
const QStringList CXmlData::magazineToMagazineStyleProperties = {"blockExpandingOptions", "floatingBlocks",
                                                                 "maximizedWidth", "maximizedHeight",
                                                                 "tocOrientation", "tocMeasurement", "tocOffset",
                                                                 "tocElementWidth", "tocElementHeight"};
// Read from the owner's "style" element after the list above, also into the CStyleMagazine.
const QStringList CXmlData::styleToMagazineStyleProperties = {"blockResizeDuration", "blockResizeAnimation",
                                                              "splashScreen"};
const QStringList CXmlData::styleToFontStyleProperties = {"backgroundColor", "marginTop", "marginLeft",
                                                          "marginRight", "marginBottom"};

namespace {
// One rename: documents of formats below belowFormat store newName as oldName.
struct Rename
{
    // Exclusive bound: 16 covers format 15 but not 16.
    int belowFormat;
    const QMetaObject *objectClass; // rows apply to objects of this class and its subclasses
    QString oldName;
    QString newName;
};

// The first matching row wins and renames are not chained. A property renamed twice therefore
// needs a row from each old name straight to the current one, lower bound first. The class keeps
// opposite renames apart: "zoomable" became "pageZoomable" on a style, while "pageZoomable" became
// "zoomable" on a page.
QVector<Rename> buildRenames()
{
    const QMetaObject *const style = &CStyle::staticMetaObject;
    const QMetaObject *const block = &CBlock::staticMetaObject;
    const QMetaObject *const page = &CPage::staticMetaObject;
    const QMetaObject *const projectStyle = &CStyleMagazine::staticMetaObject;
    QVector<Rename> rows = {
        {12, style, "showScollBar", "pageShowScrollBar"},
        {12, style, "zoomable", "pageZoomable"},
        {12, style, "minZoom", "pageMinZoom"},
        {12, style, "maxZoom", "pageMaxZoom"},
        {14, style, "userMainQml", "blockUserQml"},
        {14, style, "pageOverlayAbove", "pageOverlayAboveToolbars"},
        {16, block, "expansible", "maximizable"},
        {16, block, "stationary", "fixed"},
        {16, block, "notUnload", "static"},
        {16, block, "dbField", "dbFieldNum"},
        {16, block, "blockFile", "fileName"},
        {16, block, "dbRowStart", "dbRowNum"},
        {16, page, "pageZoomable", "zoomable"},
        {16, page, "pageMinZoom", "minZoom"},
        {16, page, "pageMaxZoom", "maxZoom"},
        {16, page, "pageSnapVertically", "snapVertically"},
        {16, page, "pageSnapHorizontally", "snapHorizontally"},
        {16, projectStyle, "barFillWidth", "maximizedWidth"},
        {16, projectStyle, "barFillHeight", "maximizedHeight"},
        {16, projectStyle, "navigatorOrientation", "tocOrientation"},
        {16, projectStyle, "navigatorMeasurement", "tocMeasurement"},
        {16, projectStyle, "navigatorPlacementOffset", "tocOffset"},
        {16, projectStyle, "navigatorElementsWidth", "tocElementWidth"},
        {16, projectStyle, "navigatorElementsHeight", "tocElementHeight"},
        {16, projectStyle, "menuType", "tocType"},
        {16, projectStyle, "contentMenuColor", "tocColor"},
        {16, projectStyle, "contentMenuFontColor", "tocFontColor"},
        {16, projectStyle, "contentMenuFontSize", "tocFontSize"},
        {16, projectStyle, "contentMenuFont", "tocFont"},
        {16, projectStyle, "contentMenuEffect", "tocEffect"},
    };
    const char *const suffixes[] = {
        "Opacity", "BorderColor", "BorderWidth", "BorderRadius", "BorderLeft", "BorderTop", "BorderRight",
        "BorderBottom", "BackgroundColor", "BackgroundMedia", "BackgroundFillMode", "MaskMedia", "MaskFillMode",
        "OverlayColor", "OverlayMedia", "OverlayBlendMode", "OverlayCached", "OverlayFillMode", "EffectMedia",
        "EffectStrength", "EffectFillMode", "MarginLeft", "MarginRight", "MarginTop", "MarginBottom", "Controls",
        "ToolbarBackgroundColor", "ToolbarButtonColor", "ToolbarHeight", "ToolbarSliderColor", "ToolbarBlurred"};
    // "Opacity" gives blockOpacity -> pageItemOpacity for formats below 21.
    for (const char *suffix : suffixes)
        rows.append({21, style, QStringLiteral("block") + QLatin1String(suffix),
                     QStringLiteral("pageItem") + QLatin1String(suffix)});
    return rows;
}

const QVector<Rename> &renames()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QVector<Rename> rows = buildRenames();
    return rows;
}
}

// storedNames caches the results per meta-object, so the answer may depend only on the object's
// class, the name and the format, never on the state of one instance.
QString CXmlData::mapObjectPropertyName(const CAbstractGeneratedClass *object, const QString &name, int format,
                                        PropertyMappingDirection direction)
{
    // The null check also guards the metaObject() call in the loop.
    if (format == latestFormat || !object)
        return name;
    for (const Rename &row : renames()) {
        if (format >= row.belowFormat || !object->metaObject()->inherits(row.objectClass))
            continue;
        // For a block in format 15, "fixed" gives "stationary"; in format 16 the row is passed
        // over and "fixed" stays.
        if (direction == NewToOld && row.newName == name)
            return row.oldName;
        if (direction == OldToNew && row.oldName == name)
            return row.newName;
    }
    // A name without an applicable row is the same in both formats.
    return name;
}

QString CXmlData::mapObjectPropertyValue(const CAbstractGeneratedClass *object, int index, const QString &value,
                                         int format, PropertyMappingDirection direction)
{
    if (direction == NewToOld) {
        qCWarning(lcXml) << "Property value mapping" << direction << "is not implemented yet";
        return value;
    }
    // This runs for every property read, so the cheap format test comes before the lookup by name.
    // Only the enum property "floatingBlocks" of a CStyleMagazine goes on; any other text is
    // returned unchanged.
    if (!object || format >= 17 || !object->metaObject()->inherits(&CStyleMagazine::staticMetaObject)
        || index != object->propertyIndexByName(QStringLiteral("floatingBlocks"))
        || const_cast<CAbstractGeneratedClass *>(object)->propertyEnumType(index)
               == CAbstractGeneratedClass::NoEnumType)
        return value;
    QString result = value;
    // The key is replaced while it still has its old scope, then the scope itself:
    // "CMagazine::FloatingBlocksDisabled" becomes "CMagazine::FloatingBlocksMargins", then
    // "CStyleMagazine::FloatingBlocksMargins". In the reverse order the key replacement would find
    // nothing.
    if (format < 16) {
        result.replace(QLatin1String("CMagazine::FloatingBlocksDisabled"),
                       QLatin1String("CMagazine::FloatingBlocksMargins"));
        result.replace(QLatin1String("CMagazine::"), QLatin1String("CStyleMagazine::"));
        return result;
    }
    // Only format 16 gets here: its scope is already the current one, so just the key changes.
    // From format 17 on, FloatingBlocksDisabled is kept as written.
    result.replace(QLatin1String("CStyleMagazine::FloatingBlocksDisabled"),
                   QLatin1String("CStyleMagazine::FloatingBlocksMargins"));
    return result;
}

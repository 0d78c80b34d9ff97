// Property names and values that changed between document formats: one rename table for all.
#include "cxmldata.h"

#include "cabstractgeneratedclass.h"

#include <QLoggingCategory>
#include <QObject>

Q_DECLARE_LOGGING_CATEGORY(lcXml)

namespace {
// One name change between formats. The class is tested with inherits(), so a row also covers
// classes derived from className.
struct Rename
{
    // The first format that already uses newName; lower formats carry oldName. With 16 here, a
    // format 15 document is renamed and a format 16 document is not.
    int belowFormat;
    const char *className;
    QString oldName;
    QString newName;
};

// The lookup walks the rows in this order and stops at the first that fits, so the order decides
// if two rows ever fit the same object, format and name.
QVector<Rename> buildRenames()
{
    QVector<Rename> rows = {
        {12, "CStyle", "showScollBar", "pageShowScrollBar"},
        {12, "CStyle", "zoomable", "pageZoomable"},
        {12, "CStyle", "minZoom", "pageMinZoom"},
        {12, "CStyle", "maxZoom", "pageMaxZoom"},
        {14, "CStyle", "userMainQml", "blockUserQml"},
        {14, "CStyle", "pageOverlayAbove", "pageOverlayAboveToolbars"},
        {16, "CBlock", "expansible", "maximizable"},
        {16, "CBlock", "stationary", "fixed"},
        {16, "CBlock", "notUnload", "static"},
        {16, "CBlock", "dbField", "dbFieldNum"},
        {16, "CBlock", "blockFile", "fileName"},
        {16, "CBlock", "dbRowStart", "dbRowNum"},
        {16, "CPage", "pageZoomable", "zoomable"},
        {16, "CPage", "pageMinZoom", "minZoom"},
        {16, "CPage", "pageMaxZoom", "maxZoom"},
        {16, "CPage", "pageSnapVertically", "snapVertically"},
        {16, "CPage", "pageSnapHorizontally", "snapHorizontally"},
        {16, "CStyleMagazine", "barFillWidth", "maximizedWidth"},
        {16, "CStyleMagazine", "barFillHeight", "maximizedHeight"},
        {16, "CStyleMagazine", "navigatorOrientation", "tocOrientation"},
        {16, "CStyleMagazine", "navigatorMeasurement", "tocMeasurement"},
        {16, "CStyleMagazine", "navigatorPlacementOffset", "tocOffset"},
        {16, "CStyleMagazine", "navigatorElementsWidth", "tocElementWidth"},
        {16, "CStyleMagazine", "navigatorElementsHeight", "tocElementHeight"},
        {16, "CStyleMagazine", "menuType", "tocType"},
        {16, "CStyleMagazine", "contentMenuColor", "tocColor"},
        {16, "CStyleMagazine", "contentMenuFontColor", "tocFontColor"},
        {16, "CStyleMagazine", "contentMenuFontSize", "tocFontSize"},
        {16, "CStyleMagazine", "contentMenuFont", "tocFont"},
        {16, "CStyleMagazine", "contentMenuEffect", "tocEffect"},
    };
    const char *const suffixes[] = {
        "Opacity", "BorderColor", "BorderWidth", "BorderRadius", "BorderLeft", "BorderTop", "BorderRight",
        "BorderBottom", "BackgroundColor", "BackgroundMedia", "BackgroundFillMode", "MaskMedia", "MaskFillMode",
        "OverlayColor", "OverlayMedia", "OverlayBlendMode", "OverlayCached", "OverlayFillMode", "EffectMedia",
        "EffectStrength", "EffectFillMode", "MarginLeft", "MarginRight", "MarginTop", "MarginBottom", "Controls",
        "ToolbarBackgroundColor", "ToolbarButtonColor", "ToolbarHeight", "ToolbarSliderColor", "ToolbarBlurred"};
    // Joins each suffix to both prefixes: below format 21 a CStyle stores pageItemOpacity as
    // blockOpacity.
    for (const char *suffix : suffixes)
        rows.append({21, "CStyle", QStringLiteral("block") + QLatin1String(suffix),
                     QStringLiteral("pageItem") + QLatin1String(suffix)});
    return rows;
}

// Built on the first call and kept, because the lookup runs for many properties. C++ initialises a
// local static once, even if several threads arrive together.
const QVector<Rename> &renames()
{
    static const QVector<Rename> rows = buildRenames();
    return rows;
}

// Compared with the property index the reader passes in, so it must change whenever this property
// moves to another position in CStyleMagazine.
const int floatingBlocksIndex = 10;
}

// Translates in either direction and applies one row at most; the result is not looked up again.
// For a CBlock in format 15, NewToOld turns "fixed" into "stationary" and OldToNew does the
// reverse. A name without a fitting row comes back unchanged, as does any name when object is
// null.
QString CXmlData::mapObjectPropertyName(const CAbstractGeneratedClass *object, const QString &name, int format,
                                        PropertyMappingDirection direction)
{
    if (format == latestFormat || !object)
        return name;
    for (const Rename &row : renames()) {
        if (format >= row.belowFormat || !object->getQObject()->inherits(row.className))
            continue;
        if (direction == NewToOld && row.newName == name)
            return row.oldName;
        if (direction == OldToNew && row.oldName == name)
            return row.newName;
    }
    return name;
}

// Adjusts one enum property of CStyleMagazine while reading documents below format 17; other
// values pass through untouched.
QString CXmlData::mapObjectPropertyValue(const CAbstractGeneratedClass *object, int index, const QString &value,
                                         int format, PropertyMappingDirection direction)
{
    if (direction == NewToOld) {
        qCWarning(lcXml) << "Property value mapping" << direction << "is not implemented yet";
        return value;
    }
    if (!object || format >= 17 || index != floatingBlocksIndex
        || !object->getQObject()->inherits("CStyleMagazine")
        || const_cast<CAbstractGeneratedClass *>(object)->propertyEnumType(index)
               == CAbstractGeneratedClass::NoEnumType)
        return value;
    QString result = value;
    // Below format 16 the reader takes this property from the magazine's own element, where its
    // keys have the CMagazine prefix.
    if (format < 16) {
        result.replace(QLatin1String("CMagazine::FloatingBlocksDisabled"),
                       QLatin1String("CMagazine::FloatingBlocksMargins"));
        // Must come after the replacement above, which searches for the old prefix.
        // CMagazine::FloatingBlocksDisabled thus ends as CStyleMagazine::FloatingBlocksMargins,
        // while other keys change only their prefix.
        result.replace(QLatin1String("CMagazine::"), QLatin1String("CStyleMagazine::"));
        return result;
    }
    // Format 16 already has the new prefix, so only the key itself is replaced.
    result.replace(QLatin1String("CStyleMagazine::FloatingBlocksDisabled"),
                   QLatin1String("CStyleMagazine::FloatingBlocksMargins"));
    return result;
}

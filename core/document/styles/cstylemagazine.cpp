/*
 * Keeps the system colour table as one text and unpacks it into three parallel lists: names, light
 * colours and dark colours. The unpacking runs once in the constructor and again at each
 * systemColorsChanged. The lists go on to CEngineContext only when the parent is the presenting
 * root.
 */
#include "styles/cstylemagazine.h"

#include "utilities/cenginecontext.h"
#include "styles/cstyleowner.h"

// 35 entries; "secondaryLabel", "colorGreen" and "colorYellow" carry an empty fourth field.
const QLatin1String CStyleMagazine::defaultSystemColors(
    "label;#ff000000;#ffffffff|"
    "secondaryLabel;#993c3c43;#99ebebf5;|"
    "tertiaryLabel;#4c3c3c43;#4cebebf5|"
    "quaternaryLabel;#2d3c3c43;#2debebf5|"
    "link;#ff007aff;#ff0984ff|"
    "placeholderText;#4c3c3c43;#4cebebf5|"
    "darkText;#ff000000;#ff000000|"
    "lightText;#99ffffff;#99ffffff|"
    "systemFill;#33787880;#5b787880|"
    "secondarySystemFill;#28787880;#51787880|"
    "tertiarySystemFill;#1e767680;#3d767680|"
    "quaternarySystemFill;#14747480;#2d767680|"
    "systemBackground;#ffffffff;#ff000000|"
    "secondarySystemBackground;#fff2f2f7;#ff1c1c1e|"
    "tertiarySystemBackground;#ffffffff;#ff2c2c2e|"
    "systemGroupedBackground;#fff2f2f7;#ff000000|"
    "secondarySystemGroupedBackground;#ffffffff;#ff1c1c1e|"
    "tertiarySystemGroupedBackground;#fff2f2f7;#ff2c2c2e|"
    "separator;#493c3c43;#99545458|"
    "opaqueSeparator;#ffc6c6c8;#ff38383a|"
    "colorBlue;#ff007aff;#ff0a84ff|"
    "colorGreen;#ff34c759;#ff30d158;|"
    "colorIndigo;#ff5856d6;#ff5e5ce6|"
    "colorOrange;#ffff9500;#ffff9f0a|"
    "colorPink;#ffff2d55;#ffff375f|"
    "colorPurple;#ffaf52de;#ffbf5af2|"
    "colorRed;#ffff3b30;#ffff453a|"
    "colorTeal;#ff5ac8fa;#ff64d2ff|"
    "colorYellow;#ffffcc00;#ffffd60a;|"
    "gray;#ff8e8e93;#ff8e8e93|"
    "gray2;#ffaeaeb2;#ff636366|"
    "gray3;#ffc7c7cc;#ff48484a|"
    "gray4;#ffd1d1d6;#ff3a3a3c|"
    "gray5;#ffe5e5ea;#ff2c2c2e|"
    "gray6;#fff2f2f7;#ff1c1c1e");

CStyleMagazine::CStyleMagazine(QObject *parent)
    : CGeneratedClass(parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
    connect(CObjectPropertySelector::instance(), &CObjectPropertySelector::typeChanged, this,
            &CStyleMagazine::whenPropertySelectorTypeChanged);
    connect(this, &CStyleMagazine::systemColorsChanged, this, &CStyleMagazine::createSystemColors);
    // The connection above reacts only to later changes, so the starting value is unpacked by this
    // direct call.
    createSystemColors();
}

void CStyleMagazine::createSystemColors()
{
    // The lists are filled by appending, so without clearing them each change would add the whole
    // table again.
    m_systemColorsNames.clear();
    m_systemColorsLight.clear();
    m_systemColorsDark.clear();
    // Empty parts are kept: an empty text or a trailing "|" yields one row with an empty name and
    // empty colours.
    const QStringList entries = systemColors().split(QLatin1Char('|'));
    for (const QString &entry : entries) {
        // An entry with fewer than three fields gets empty colours, so the lists stay of equal length.
        const QStringList fields = entry.split(QLatin1Char(';'));
        // "colorGreen;#ff34c759;#ff30d158;" splits into four fields and the empty fourth is
        // ignored; with "x;#ff000000" the dark colour is empty.
        m_systemColorsNames.append(fields.value(0));
        m_systemColorsLight.append(fields.value(1));
        m_systemColorsDark.append(fields.value(2));
    }
    if (CEngineContext::isPresentingRoot(parent()))
        CEngineContext::setSystemColor(m_systemColorsNames, m_systemColorsLight, m_systemColorsDark);
}

void CStyleMagazine::notifyOwnerOfChange()
{
    // Unlike styles and fonts, this asks for no isValidForStyle() check of the owner.
    CStyleOwner::notifyChanged(parent(), CStyleOwner::AnyDocumentObject);
}

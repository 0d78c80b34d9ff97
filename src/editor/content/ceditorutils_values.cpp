// CEditorUtils: the value lists of the inspectors' combo boxes, from one table, and the names of the
// properties that tie a control to a stored value.
#include "ceditorutils.h"

#include "cintrospection.h"

#include <QComboBox>
#include <QCoreApplication>

namespace {
// Each value picks the rows of one list in items and, as an index, its translation comment in
// comments. That array follows the order used here, so a value added, removed or moved needs the
// same change there, or lists take a neighbour's comment. Easing curves have no value, since
// setupEasingType fills from CIntrospection.
enum List {
    Alignment, AlignmentHorizontal, AlignmentVertical, AudioRecordFormat, BlendMode, ChartType,
    ContentAlignment, Controls3d, ControlsInputType, ControlsType, FillMode, FontCapitalization, FontWeight,
    GradientType, HttpRequestCacheMode, HttpRequestFormat, MessageBubble, MessageDateAlign, MessageName,
    Position, PurchaseType, SystemFont, TableItemPressed, TableLayout, VarDate, VideoFillMode, VideoMaskType,
    WebPopupBehavior, WrapMode, ListCount
};

// The translation comment of every item of a list, by list.
const char *const comments[ListCount] = {
    "Alignment", "Alignment", "Alignment", "AudioRecord", "Blend mode", "Charts",
    "Alignment", "Controls3d", "Controls", "Controls", "Fill mode", "Capitalization", "FontWeight",
    "GradientType", "HttpRequest", "HttpRequest", "MessageBubble", "MessageDateAlign", "MessageName",
    "Alignment", "PurchaseType", "SystemFont", "TableItemPressed", "Table layout", "VarDate", "Fill mode",
    "VideoMaskType", "WebPopupBehavior", "WrapMode",
};

using Item = CEditorUtils::TableItem<List>;

// Rows appear in a combo box in the order they have here, while the number is what is stored, so
// moving a row keeps stored values valid and changing a number does not. The Alignment values are
// sums of a vertical and a horizontal flag from the two lists after it: Top 32 + Left 1 = 33,
// Center 128 + Right 2 = 130. In a row with a keyword the number is not read. A list needs
// keywords in all its rows or in none: setupTableList drops the numbers once it has a keyword, and
// positions would no longer match.
const Item items[] = {
    {Alignment, "Top Left", 33}, {Alignment, "Top Center", 36}, {Alignment, "Top Right", 34},
    {Alignment, "Bottom Left", 65}, {Alignment, "Bottom Center", 68}, {Alignment, "Bottom Right", 66},
    {Alignment, "Center Left", 129}, {Alignment, "Center Center", 132}, {Alignment, "Center Right", 130},
    {AlignmentHorizontal, "Left", 1}, {AlignmentHorizontal, "Right", 2}, {AlignmentHorizontal, "Center", 4},
    {AlignmentHorizontal, "Justify", 8},
    {AlignmentVertical, "Top", 32}, {AlignmentVertical, "Bottom", 64}, {AlignmentVertical, "Center", 128},
    {AudioRecordFormat, "Default", 0}, {AudioRecordFormat, "Flac", 1}, {AudioRecordFormat, "Wav", 2},
    {AudioRecordFormat, "Mp3", 3},
    {BlendMode, "Normal", 0, "normal"}, {BlendMode, "Addition", 0, "addition"},
    {BlendMode, "Average", 0, "average"}, {BlendMode, "Color", 0, "color"},
    {BlendMode, "Darken", 0, "darken"},
    {BlendMode, "Difference", 0, "difference"}, {BlendMode, "Lighten", 0, "lighten"},
    {BlendMode, "Multiply", 0, "multiply"}, {BlendMode, "Saturation", 0, "saturation"},
    {BlendMode, "Screen", 0, "screen"}, {BlendMode, "Substract", 0, "substract"},
    {ChartType, "Line chart", 0}, {ChartType, "Spline chart", 2}, {ChartType, "Scatter chart", 1},
    {ChartType, "Pie chart", 3}, {ChartType, "Horizontal bar", 4}, {ChartType, "Vertical bar", 5},
    {ChartType, "Percent bar", 6}, {ChartType, "Vertical percent bar", 7}, {ChartType, "Stacked bar", 8},
    {ChartType, "Vertical stacked bar", 9},
    {ContentAlignment, "Left", 1}, {ContentAlignment, "Right", 2}, {ContentAlignment, "Horizontal center", 4},
    {ContentAlignment, "Top", 32}, {ContentAlignment, "Bottom", 64},
    {ContentAlignment, "Vertical center", 128},
    {Controls3d, "Maximize", 0}, {Controls3d, "Always", 1}, {Controls3d, "Never", 2},
    {ControlsInputType, "Text", 0}, {ControlsInputType, "Numbers", 1}, {ControlsInputType, "Email", 2},
    {ControlsInputType, "Password", 3}, {ControlsInputType, "URL", 4}, {ControlsInputType, "Phone", 5},
    {ControlsInputType, "Date", 6}, {ControlsInputType, "Time", 7},
    {ControlsType, "Button", 0}, {ControlsType, "Slider", 5}, {ControlsType, "Text area", 7},
    {ControlsType, "Text field", 8}, {ControlsType, "Tumbler", 9}, {ControlsType, "Image button", 10},
    {ControlsType, "Switch", 11}, {ControlsType, "Dial", 3}, {ControlsType, "Listview", 12},
    {ControlsType, "Message box", 13},
    {FillMode, "Stretch", 0}, {FillMode, "Fit", 1}, {FillMode, "Crop", 2}, {FillMode, "Tile", 3},
    {FillMode, "TileV", 4}, {FillMode, "TileH", 5}, {FillMode, "Pad", 6},
    {FontCapitalization, "MixedCase", 0}, {FontCapitalization, "AllUppercase", 1},
    {FontCapitalization, "AllLowercase", 2}, {FontCapitalization, "SmallCaps", 3},
    {FontCapitalization, "Capitalize", 4},
    {FontWeight, "Thin", 0}, {FontWeight, "ExtraLight", 12}, {FontWeight, "Light", 25},
    {FontWeight, "Normal", 50}, {FontWeight, "Medium", 57}, {FontWeight, "DemiBold", 63},
    {FontWeight, "Bold", 75}, {FontWeight, "ExtraBold", 81}, {FontWeight, "Black", 87},
    {GradientType, "Solid", 0}, {GradientType, "Linear", 1}, {GradientType, "Radial", 2},
    {HttpRequestCacheMode, "AlwaysNetwork", 0}, {HttpRequestCacheMode, "PreferNetwork", 1},
    {HttpRequestCacheMode, "PreferCache", 2}, {HttpRequestCacheMode, "AlwaysCache", 3},
    {HttpRequestFormat, "Auto", -1}, {HttpRequestFormat, "html", 0}, {HttpRequestFormat, "json", 1},
    {HttpRequestFormat, "xml", 2}, {HttpRequestFormat, "form", 3}, {HttpRequestFormat, "form-data", 4},
    {MessageBubble, "None", 0}, {MessageBubble, "Curved top", 1}, {MessageBubble, "Curved bottom", 2},
    {MessageBubble, "Straight top", 3}, {MessageBubble, "Straight bottom", 4},
    {MessageBubble, "Square top", 5}, {MessageBubble, "Square bottom", 6},
    {MessageDateAlign, "None", 0}, {MessageDateAlign, "Inner", 1}, {MessageDateAlign, "Bottom", 2},
    {MessageName, "None", 0}, {MessageName, "Top", 1}, {MessageName, "Bottom", 2},
    {Position, "Top", 32}, {Position, "Bottom", 64}, {Position, "Left", 1}, {Position, "Right", 2},
    {PurchaseType, "Consumable", 0}, {PurchaseType, "Unlockable", 1},
    {SystemFont, "Custom", 0}, {SystemFont, "Large Title", 1}, {SystemFont, "Title", 2},
    {SystemFont, "Paragraph", 3}, {SystemFont, "Paragraph Serif", 4}, {SystemFont, "Link", 5},
    {SystemFont, "Secondary", 6}, {SystemFont, "Caption", 7}, {SystemFont, "Action Bar", 8},
    {TableItemPressed, "None", 0}, {TableItemPressed, "Grow", 1}, {TableItemPressed, "Shrink", 2},
    {TableLayout, "Path", 0}, {TableLayout, "List", 1}, {TableLayout, "Table", 2}, {TableLayout, "Chat", 3},
    {TableLayout, "Photo Grid", 4}, {TableLayout, "Text Grid", 5}, {TableLayout, "Photo with Text Grid", 6},
    {TableLayout, "Column", 7}, {TableLayout, "Row", 8}, {TableLayout, "Flow", 9},
    {VarDate, "CurrentDate", 0}, {VarDate, "EmptyDate", 1}, {VarDate, "FixedDate", 2},
    {VideoFillMode, "Stretch", 0}, {VideoFillMode, "Fit", 1}, {VideoFillMode, "Crop", 2},
    {VideoMaskType, "Arrows", 0}, {VideoMaskType, "Burn", 1}, {VideoMaskType, "Cards", 2},
    {VideoMaskType, "Circles", 3}, {VideoMaskType, "Drip", 4}, {VideoMaskType, "Dynamic", 5},
    {VideoMaskType, "Shatter", 6}, {VideoMaskType, "Spiral", 7}, {VideoMaskType, "Stripes", 8},
    {WebPopupBehavior, "Ignore", 0}, {WebPopupBehavior, "Open in the same window", 1},
    {WrapMode, "No wrap", 0}, {WrapMode, "Word wrap", 1}, {WrapMode, "Wrap anywhere", 3},
};

// Replaces the combo box's items; the values become its "uiValuesList", in item order.
template<typename Values>
void fill(QComboBox *combo, const QStringList &texts, const Values &values)
{
    CEditorUtils::setupValueList(combo, texts, QVariant::fromValue(values));
}

void fillList(QComboBox *combo, List list)
{
    // The translation is looked up by context, English text and comment together, so a change to
    // one of them without the translation files shows the English text. The comment keeps equal
    // words apart: "Top" goes with "MessageName" for a name and with "Alignment" for a position.
    // Texts are translated at the moment of filling, so after a language change the box has to be
    // filled again to follow it.
    CEditorUtils::setupTableList(combo, "CEditorUtils", items, list, comments[list]);
}
}

void CEditorUtils::setupValueList(QComboBox *combo, const QStringList &texts, const QVariant &values)
{
    // Texts and values are joined by position alone, so both need the same length and order. clear
    // and addItems can emit index signals, and the value list is set after them, so a slot running
    // then still reads the earlier list.
    combo->clear();
    combo->addItems(texts);
    combo->setProperty(uiValuesList(), values);
}

const char *CEditorUtils::uiValuesList()
{
    // setupValueList writes and valueToIndex reads the property through this one name, so the two
    // cannot drift apart.
    return "uiValuesList";
}

const char *CEditorUtils::uiValueFactor()
{
    return "uiValueFactor";
}

const char *CEditorUtils::uiValueAddendum()
{
    return "uiValueAddendum";
}

const char *CEditorUtils::uiDataKey()
{
    return "uiDataKey";
}

int CEditorUtils::valueToIndex(const QObject *combo, int value)
{
    const QVariant list = combo->property(uiValuesList());
    if (!list.isValid())
        return value;
    // Keywords arrive here as texts, and a text that is no number counts as 0. For the blend modes
    // 0 therefore gives position 0 and any other value comes back unchanged.
    const QVariantList elements = list.toList();
    for (int i = 0; i < elements.size(); ++i) {
        // The request formats store -1, 0, 1 and so on, so -1 gives position 0 and 0 gives
        // position 1.
        if (elements.at(i).toInt() == value)
            return i;
    }
    // The wrap modes store 0, 1 and 3, so 2 comes back as 2 and 100 as 100; the result can lie
    // outside the box's items.
    return value;
}

void CEditorUtils::setupEasingType(QComboBox *combo)
{
    // Names and values come from two separate calls and are matched by position, so CIntrospection
    // has to return them in the same order. The names are shown as delivered, without the
    // translation that fillList brings.
    fill(combo, CIntrospection::easingTypeNames(), CIntrospection::easingTypeValues());
}

void CEditorUtils::setupAlignment(QComboBox *combo) { fillList(combo, Alignment); }
void CEditorUtils::setupAlignmentHorizontal(QComboBox *combo) { fillList(combo, AlignmentHorizontal); }
void CEditorUtils::setupAlignmentVertical(QComboBox *combo) { fillList(combo, AlignmentVertical); }
void CEditorUtils::setupAudioRecordFormat(QComboBox *combo) { fillList(combo, AudioRecordFormat); }
// The one list in the table that is stored by keyword: the shown texts are translated and the
// keywords are not, so a stored blend mode does not depend on the language.
void CEditorUtils::setupBlendMode(QComboBox *combo) { fillList(combo, BlendMode); }
// Spline charts, value 2, stand before scatter charts, value 1, so position and value differ:
// valueToIndex gives 1 for 2.
void CEditorUtils::setupChartType(QComboBox *combo) { fillList(combo, ChartType); }
void CEditorUtils::setupContentAlignment(QComboBox *combo) { fillList(combo, ContentAlignment); }
void CEditorUtils::setupControls3d(QComboBox *combo) { fillList(combo, Controls3d); }
void CEditorUtils::setupControlsInputType(QComboBox *combo) { fillList(combo, ControlsInputType); }
// The values have gaps and are out of order: the dial is 3 but stands eighth, so valueToIndex
// gives 7 for it.
void CEditorUtils::setupControlsType(QComboBox *combo) { fillList(combo, ControlsType); }
void CEditorUtils::setupFillMode(QComboBox *combo) { fillList(combo, FillMode); }
void CEditorUtils::setupFontCapitalization(QComboBox *combo) { fillList(combo, FontCapitalization); }
void CEditorUtils::setupFontWeight(QComboBox *combo) { fillList(combo, FontWeight); }
void CEditorUtils::setupGradientType(QComboBox *combo) { fillList(combo, GradientType); }
void CEditorUtils::setupHttpRequestCacheMode(QComboBox *combo) { fillList(combo, HttpRequestCacheMode); }
void CEditorUtils::setupHttpRequestFormat(QComboBox *combo) { fillList(combo, HttpRequestFormat); }
void CEditorUtils::setupMessageBubble(QComboBox *combo) { fillList(combo, MessageBubble); }
void CEditorUtils::setupMessageDateAlign(QComboBox *combo) { fillList(combo, MessageDateAlign); }
void CEditorUtils::setupMessageName(QComboBox *combo) { fillList(combo, MessageName); }
// Uses the same flags as the alignment lists, but top and bottom come first, so left, value 1, is
// at position 2.
void CEditorUtils::setupPosition(QComboBox *combo) { fillList(combo, Position); }
void CEditorUtils::setupPurchaseType(QComboBox *combo) { fillList(combo, PurchaseType); }
void CEditorUtils::setupSystemFont(QComboBox *combo) { fillList(combo, SystemFont); }
void CEditorUtils::setupTableItemPressed(QComboBox *combo) { fillList(combo, TableItemPressed); }
void CEditorUtils::setupTableLayout(QComboBox *combo) { fillList(combo, TableLayout); }
void CEditorUtils::setupVarDate(QComboBox *combo) { fillList(combo, VarDate); }
// Offers the first three modes of setupFillMode with the same values, texts and translation
// comment, so one translation serves both lists.
void CEditorUtils::setupVideoFillMode(QComboBox *combo) { fillList(combo, VideoFillMode); }
void CEditorUtils::setupVideoMaskType(QComboBox *combo) { fillList(combo, VideoMaskType); }
void CEditorUtils::setupWebPopupBehavior(QComboBox *combo) { fillList(combo, WebPopupBehavior); }
void CEditorUtils::setupWrapMode(QComboBox *combo) { fillList(combo, WrapMode); }

// Enumerations shared across the engine; their values are stored in documents and script rules.
#pragma once

#include "coreglobal.h"

#include <QObject>

class CORE_EXPORT CEnums : public QObject
{
    Q_OBJECT

public:
    enum ObjectType : int {
        Magazine = 0,
        Page = 1,
        BlockGroup = 2,
        Block = 3,
        ObjectTypeCount = 4,
        AnyObject = 5,
        PageItem = 6,
        InvalidObject = 7
    };
    Q_ENUM(ObjectType)

    // Not a Qt enumeration: script rules store its text.
    enum SubObject : int {
        NoSubObject = 0,
        BaseSubObject = 1,
        StyleSubObject = 2,
        StyleFontSubObject = 3,
        DelegateSubObject = 4,
        MagazineStyleSubObject = 5,
        ParseSubObject = 6,
        InvalidSubObject = 7
    };

    enum EasingTypes : int { Linear = 0, OutElastic = 30, OutBounce = 38 };
    Q_ENUM(EasingTypes)
    enum FillMode : int {
        Stretch = 0, PreserveAspectFit, PreserveAspectCrop, Tile, TileVertically, TileHorizontally, Pad
    };
    Q_ENUM(FillMode)
    enum WrapMode : int { NoWrap = 0, WordWrap = 1, WrapAnywhere = 3 };
    Q_ENUM(WrapMode)
    enum PageLayout : int {
        LayoutFree = 0, LayoutRandom, LayoutSymmetric, LayoutTableCountToX, LayoutTableXToCount
    };
    Q_ENUM(PageLayout)
    enum FontWeight : int {
        Thin = 0, ExtraLight = 12, Light = 25, Normal = 50, Medium = 57, DemiBold = 63, Bold = 75,
        ExtraBold = 81, Black = 87
    };
    Q_ENUM(FontWeight)
    enum FontCapitalization : int { MixedCase = 0, AllUppercase, AllLowercase, SmallCaps, Capitalize };
    Q_ENUM(FontCapitalization)
    enum Controls3d : int { Maximize = 0, Always, Never };
    Q_ENUM(Controls3d)
    enum LayoutStyle : int {
        Path = 0, List, Table, Chat, PhotoGrid, TextGrid, PhotoTextGrid, Column, Row, Flow
    };
    Q_ENUM(LayoutStyle)
    enum ControlType : int {
        Button = 0, CheckBox, ComboBox, Dial, RadioButton, Slider, SpinBox, TextArea, TextField, Tumbler,
        ImageButton, Switch, ListView, MsgBox
    };
    Q_ENUM(ControlType)
    enum WebPopupBehavior : int { Ignore = 0, OpenInTheSameWindow };
    Q_ENUM(WebPopupBehavior)
    enum AudioFormat : int { Default = 0, Flac, Wav, Mp3 };
    Q_ENUM(AudioFormat)
    enum RecorderState : int { Recording = 0, Paused, Stopped };
    Q_ENUM(RecorderState)
    enum TextHint : int { Text = 0, Numbers, Email, Password, URL, Phone, Date, Time };
    Q_ENUM(TextHint)
    enum Arithmetic : int { Addition = 0, Subtraction, Multiplication, Division, Modulus };
    Q_ENUM(Arithmetic)
    enum InitDate : int { CurrentDate = 0, EmptyDate, FixedDate };
    Q_ENUM(InitDate)
    enum HttpContentType : int { Auto = -1, html = 0, json, xml, form, formdata };
    Q_ENUM(HttpContentType)
    enum HttpCacheType : int { AlwaysNetwork = 0, PreferNetwork, PreferCache, AlwaysCache };
    Q_ENUM(HttpCacheType)
    enum CalendarEventStyle : int { Solid = 0, Border, Dot };
    Q_ENUM(CalendarEventStyle)
    enum GradientType : int { SolidColor = 0, LinearGradient, RadialGradient };
    Q_ENUM(GradientType)
    enum MessageDate : int { MessageDateNone = 0, MessageDateInner, MessageDateBottom };
    Q_ENUM(MessageDate)
    enum MessageName : int { MessageNameNone = 0, MessageNameTop, MessageNameBottom };
    Q_ENUM(MessageName)
    enum MessageBubble : int {
        MessageBubbleNone = 0, MessageBubbleCurvedTop, MessageBubbleCurvedBottom, MessageBubbleStraightTop,
        MessageBubbleStraightBottom, MessageBubbleSquareTop, MessageBubbleSquareBottom
    };
    Q_ENUM(MessageBubble)
    enum CellPressed : int { NonePressed = 0, Grow, Shrink };
    Q_ENUM(CellPressed)
    enum PurchaseType : int { Consumable = 0, Unlockable };
    Q_ENUM(PurchaseType)
    enum GroupLayout : int { LayoutAbsolute = 0, LayoutList, LayoutGrid, LayoutCard };
    Q_ENUM(GroupLayout)

    explicit CEnums(QObject *parent = nullptr);

    // Exact, case-sensitive texts; unknown text gives InvalidObject / InvalidSubObject.
    static ObjectType objectTypeFromStr(const QString &text);
    static QString objectTypeToStr(ObjectType type);
    static SubObject subObjectFromStr(const QString &text);
    static QString subObjectToStr(SubObject subObject);
};

Q_DECLARE_METATYPE(CEnums::ObjectType)

/*
 * Fills a form control from incoming values. One value goes to several settings at once, whatever
 * the control's type. A data value also sets the button images and raises eventTextChanged, while
 * a table value also sets the model and raises nothing.
 */
#include "kinds/controls/ccontrolsdelegate.h"

#include "tree/cblock.h"

CControlsDelegate::CControlsDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Controls, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}

void CControlsDelegate::startRuntime(CBlock *)
{
    const QString current = text();
    setTextEmpty(current.isEmpty());
    setTextLength(current.length());
}

void CControlsDelegate::writeDataValue(CBlockProcessor *, const QString &value)
{
    setLabel(value);
    setText(value);
    setControlCurrentIndex(value.toDouble());
    setButtonImage(value);
    setButtonSelectedImage(value);
    // This write decides the index that stays: "3" gives 3, "abc" gives 0.
    setControlCurrentIndex(double(value.toInt(nullptr, 10)));
    setCheckedFromText(value);
    raiseAdaptorEvent("eventTextChanged");
}

void CControlsDelegate::writeTableValue(const QString &value)
{
    setText(value);
    setLabel(value);
    setCheckedFromText(value);
    setControlCurrentIndex(double(value.toInt(nullptr, 10)));
    setModel(value);
}

void CControlsDelegate::setCheckedFromText(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Blanks around the word are ignored but case counts; other text, such as "yes", leaves the
    // state alone.
    if (trimmed == QLatin1String("true") || trimmed == QLatin1String("1"))
        setChecked(true);
    else if (trimmed == QLatin1String("false") || trimmed == QLatin1String("0"))
        setChecked(false);
}

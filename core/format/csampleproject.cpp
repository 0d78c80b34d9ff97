#include "csampleproject.h"

#include "cblock.h"
#include "cblockgroup.h"
#include "ccalendardelegate.h"
#include "ccomponentdelegate.h"
#include "ccontrolsdelegate.h"
#include "cgallerydelegate.h"
#include "cgenericmapmodel.h"
#include "cmagazine.h"
#include "cpage.h"
#include "cpdfdelegate.h"
#include "cscriptadaptor.h"
#include "cscriptentry.h"
#include "cstyle.h"
#include "cstylefont.h"

#include <QColor>
#include <QImage>
#include <QMetaEnum>
#include <QPainter>

namespace {
CBlock *addBlock(CBase *parent, CBlock::DelegateEnum kind, const QString &title, const QRectF &rect)
{
    const QString key = QLatin1String(QMetaEnum::fromType<CBlock::DelegateEnum>().valueToKey(kind));
    auto *block = qobject_cast<CBlock *>(parent->createChild(CEnums::Block, key));
    if (!block)
        return nullptr;
    block->setTitle(title);
    block->setGeometry(rect);
    return block;
}

// When the source block is clicked, move the target page's first block.
CScriptEntry clickRule(const CBase *source, const CBase *target)
{
    CScriptEntry rule(CScriptEntry::Connection);
    rule.setSource(CScriptObject(source->type(), CEnums::BaseSubObject, source->id()));
    rule.setTarget(CScriptObject(target->type(), CEnums::BaseSubObject, target->id()));
    CScriptMethod event(QStringLiteral("eventItemClicked"), {}, CScriptMethod::NotAnimated);
    event.objectSpecRef() = CScriptObjectSpec(source->type(), CEnums::BaseSubObject);
    rule.setEvent(event);
    // A connection's arguments are the action's own followed by the three of its condition (none here).
    const QString condition = QStringLiteral("QString");
    CScriptMethod action(QStringLiteral("doActionSetPosition"),
                         {QStringLiteral("double"), QStringLiteral("double"), condition, condition, condition},
                         CScriptMethod::NotAnimated);
    action.objectSpecRef() = CScriptObjectSpec(target->type(), CEnums::BaseSubObject);
    rule.setAction(action);
    rule.setConstArgument(0, 0.1);
    rule.setConstArgument(1, 0.2);
    rule.setDelay(250);
    return rule;
}

// A small picture: a coloured field with its number.
bool writePicture(const QString &path, const QColor &colour, int number)
{
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(colour.lightness() > 128 ? Qt::black : Qt::white);
    painter.drawRect(4, 4, image.width() - 9, image.height() - 9);
    painter.drawText(image.rect(), Qt::AlignCenter, QString::number(number));
    painter.end();
    return image.save(path, "PNG");
}

// The last page: a gallery with pictures, a PDF page block and a component.
void addMediaPage(CMagazine *magazine)
{
    CPage *media = magazine->createPage();
    media->setTitle(QStringLiteral("Media"));
    CBlock *album = addBlock(media, CBlock::Gallery, QStringLiteral("Album"), QRectF(0.05, 0.05, 0.55, 0.6));
    if (album) {
        const QStringList images = CSampleProject::galleryImages();
        const QStringList labels = CSampleProject::galleryLabels();
        for (int i = 0; i < images.size(); ++i)
            album->processor()->mapModel()->addData(0, 0, QString(), labels.at(i), images.at(i));
        // The label a viewer shows first, as a load sets it: the first picture's.
        if (auto *gallery = qobject_cast<CGalleryDelegate *>(album->delegate()))
            gallery->setCurrentLabel(labels.first());
    }
    CBlock *pages = addBlock(media, CBlock::Pdf, QStringLiteral("Pages"), QRectF(0.65, 0.05, 0.3, 0.6));
    if (auto *pdf = pages ? qobject_cast<CPdfDelegate *>(pages->delegate()) : nullptr)
        pdf->setImagesList(CSampleProject::pdfPages().join(QLatin1Char('\n')));
    CBlock *widget = addBlock(media, CBlock::Component, QStringLiteral("Counter"),
                              QRectF(0.05, 0.7, 0.9, 0.25));
    if (auto *component = widget ? qobject_cast<CComponentDelegate *>(widget->delegate()) : nullptr) {
        component->setComponentName(QStringLiteral("counter"));
        component->setComponentTitle(QStringLiteral("Counter"));
        widget->processor()->mapModel()->addRow(QStringLiteral("count"), QStringLiteral("0"));
    }
}
}

QStringList CSampleProject::galleryImages()
{
    return {QStringLiteral("sample_picture_1.png"), QStringLiteral("sample_picture_2.png"),
            QStringLiteral("sample_picture_3.png")};
}

QStringList CSampleProject::galleryLabels()
{
    return {QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")};
}

QStringList CSampleProject::pdfPages()
{
    return {QStringLiteral("sample_page_1.png"), QStringLiteral("sample_page_2.png")};
}

bool CSampleProject::writeMedia(const QString &folder)
{
    const QStringList images = galleryImages();
    const QColor colours[] = {QColor(0xc0, 0x30, 0x30), QColor(0x30, 0xa0, 0x40), QColor(0x30, 0x50, 0xc0)};
    bool written = true;
    for (int i = 0; i < images.size(); ++i)
        written = writePicture(folder + images.at(i), colours[i % 3], i + 1) && written;
    const QStringList pages = pdfPages();
    for (int i = 0; i < pages.size(); ++i)
        written = writePicture(folder + pages.at(i), QColor(0xf0, 0xf0, 0xe8).darker(100 + 20 * i), i + 1)
                  && written;
    return written;
}

namespace {
// A form control of the type, labelled with its title. Its empty text is marked empty, as a load marks
// it, so the document reads back as written.
CControlsDelegate *addControl(CBase *page, CEnums::ControlType type, const QString &title, const QRectF &rect,
                              CBlock **made = nullptr)
{
    CBlock *block = addBlock(page, CBlock::Controls, title, rect);
    if (made)
        *made = block;
    auto *control = block ? qobject_cast<CControlsDelegate *>(block->delegate()) : nullptr;
    if (control) {
        control->setControlType(type);
        control->setLabel(title);
        control->setTextEmpty(true);
    }
    return control;
}

// The form page: a text field, a slider, a list, two exclusive buttons and a calendar.
void addFormPage(CMagazine *magazine)
{
    CPage *form = magazine->createPage();
    form->setTitle(QStringLiteral("Form"));
    if (CControlsDelegate *name = addControl(form, CEnums::TextField, QStringLiteral("Your name"),
                                             QRectF(0.05, 0.05, 0.4, 0.1)))
        name->setPlaceholderText(QStringLiteral("Your name"));
    if (CControlsDelegate *volume = addControl(form, CEnums::Slider, QStringLiteral("Volume"),
                                               QRectF(0.05, 0.2, 0.4, 0.1)))
        volume->setControlOrientation(Qt::Horizontal);
    addControl(form, CEnums::ListView, QStringLiteral("Choice"), QRectF(0.05, 0.35, 0.4, 0.3));
    for (int i = 0; i < 2; ++i) {
        CControlsDelegate *option = addControl(form, CEnums::Button, i == 0 ? QStringLiteral("Yes")
                                                                              : QStringLiteral("No"),
                                               QRectF(0.05 + i * 0.2, 0.75, 0.18, 0.1));
        if (option) {
            option->setButtonCheckable(true);
            option->setExclusive(true);
        }
    }
    CBlock *dates = addBlock(form, CBlock::Calendar, QStringLiteral("Dates"), QRectF(0.5, 0.05, 0.45, 0.6));
    if (dates)
        qobject_cast<CCalendarDelegate *>(dates->delegate())->setActiveDateList(QStringLiteral("2026-12-24"));
}
}

void CSampleProject::build(CMagazine *magazine)
{
    magazine->setTitle(QStringLiteral("Kestrova sample"));

    // The first page is the master page, drawn under every page: empty, so "Cover" is the first page shown.
    magazine->createPage()->setTitle(QStringLiteral("Master"));

    CPage *cover = magazine->createPage();
    cover->setTitle(QStringLiteral("Cover"));
    cover->style()->setPageBackgroundColorStr(QStringLiteral("#20303a"));
    CBlock *heading = addBlock(cover, CBlock::Article, QStringLiteral("Heading"), QRectF(0.1, 0.1, 0.8, 0.2));
    if (heading) {
        heading->style()->font()->setFamilyStr(QStringLiteral("DejaVu Sans"));
        heading->style()->font()->setSizeStr(QStringLiteral("48"));
        heading->style()->setPageItemOpacityStr(QStringLiteral("0.9"));
        heading->setAnchorTop(true);
    }
    CBlock *pictures = addBlock(cover, CBlock::Gallery, QStringLiteral("Pictures"), QRectF(0.1, 0.35, 0.8, 0.5));
    if (pictures)
        pictures->style()->setPageItemBackgroundColorStr(QStringLiteral("#e0a030"));

    CPage *details = magazine->createPage();
    details->setTitle(QStringLiteral("Details"));
    auto *group = qobject_cast<CBlockGroup *>(details->createChild(CEnums::BlockGroup, QString()));
    if (group) {
        group->setTitle(QStringLiteral("Media"));
        group->setGeometry(QRectF(0.05, 0.05, 0.9, 0.6));
        group->style()->setPageItemBorderColorStr(QStringLiteral("#2080c0"));
        group->style()->setPageItemBorderWidthStr(QStringLiteral("8"));
        addBlock(group, CBlock::Video, QStringLiteral("Clip"), QRectF(0, 0, 0.5, 1));
        addBlock(group, CBlock::Table, QStringLiteral("List"), QRectF(0.5, 0, 0.5, 1));
    }
    CBlock *button = nullptr;
    addControl(details, CEnums::Button, QStringLiteral("Next"), QRectF(0.7, 0.8, 0.2, 0.1), &button);
    addBlock(details, CBlock::VarString, QStringLiteral("Name"), QRectF(0, 0, 0.1, 0.1));

    CPage *notes = details->createPage();
    notes->setTitle(QStringLiteral("Notes"));
    addBlock(notes, CBlock::Article, QStringLiteral("Text"), QRectF(0.1, 0.1, 0.8, 0.8));

    if (button && heading)
        button->scriptAdaptor()->setEntries({clickRule(button, heading)});

    addMediaPage(magazine);
    addFormPage(magazine);
}

/*
 * Builds a demonstration project in memory and writes the media files it refers to. build()
 * creates the pages in order under the magazine, and the page helpers fill them through
 * addBlock(), which creates a block by kind, then titles and places it; settings of one kind are
 * made on its delegate after a cast. The two halves meet in the file name lists: the page helpers
 * store these bare names in blocks, and writeMedia() appends the same names to a folder. build()
 * does not call writeMedia(), so a caller needs both for a project whose media files exist.
 */
#include "csampleproject.h"

#include "cblock.h"
#include "canimationdelegate.h"
#include "caudiodelegate.h"
#include "cblockgroup.h"
#include "ccalendardelegate.h"
#include "ccomponentdelegate.h"
#include "ccontrolsdelegate.h"
#include "cgallerydelegate.h"
#include "cdioramadelegate.h"
#include "cgenericmapmodel.h"
#include "cmagazine.h"
#include "cpage.h"
#include "cpdfdelegate.h"
#include "cpdfviewerdelegate.h"
#include "cscriptadaptor.h"
#include "cscriptentry.h"
#include "cstyle.h"
#include "cstylefont.h"
#include "ctabledelegate.h"
#include "cvararraydelegate.h"
#include "cvardatedelegate.h"
#include "cvarnumberdelegate.h"
#include "cvartimerdelegate.h"

#include <QColor>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QMetaEnum>
#include <QPainter>
#include <QPdfWriter>
#include <QtMath>

namespace {
CBlock *addBlock(CBase *parent, CBlock::DelegateEnum kind, const QString &title, const QRectF &rect)
{
    // createChild() takes the kind as text, so the enum value is turned into its key, for example
    // CBlock::Gallery into "Gallery". This needs DelegateEnum to be known to the meta-object
    // system; a value without a key would give an empty string.
    const QString key = QLatin1String(QMetaEnum::fromType<CBlock::DelegateEnum>().valueToKey(kind));
    // The cast gives null when no child was made and also when the child is not a block. Callers
    // that go on to configure the block therefore test the result first.
    auto *block = qobject_cast<CBlock *>(parent->createChild(CEnums::Block, key));
    if (!block)
        return nullptr;
    block->setTitle(title);
    // Every rectangle passed in this file stays within 0 to 1, and the blocks of a group use that
    // range anew: "Clip" takes 0 to 0.5 and "List" 0.5 to 1 of a group that itself spans 0.05 to
    // 0.95.
    block->setGeometry(rect);
    return block;
}

// When the source block is clicked, move the target page's first block.
CScriptEntry clickRule(const CBase *source, const CBase *target)
{
    CScriptEntry rule(CScriptEntry::Connection);
    // Both ends are recorded by type and id, not by pointer, so the two objects must already exist
    // when the rule is built.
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
    // Constant arguments are indexed across the whole signature: 0 and 1 are the two doubles of
    // the action, while 2 to 4 are the condition's strings and get no constant.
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
    // Lightness runs from 0 to 255, and the pen is chosen against it so that the number stays
    // readable: the red field 0xc03030 has (192 + 48) / 2 = 120 and gets white, the pale page
    // 0xf0f0e8 has 236 and gets black.
    painter.setPen(colour.lightness() > 128 ? Qt::black : Qt::white);
    // An outline drawn with a one-pixel pen covers one pixel more than its width. With 160 pixels
    // it runs from 4 to 4 + 151 = 155, which leaves a margin of four pixels on both sides; the
    // height works the same way.
    painter.drawRect(4, 4, image.width() - 9, image.height() - 9);
    painter.drawText(image.rect(), Qt::AlignCenter, QString::number(number));
    // Ends painting before the image is saved, as the painter would otherwise stay active on it
    // until the function returns.
    painter.end();
    return image.save(path, "PNG");
}

// The size of the diorama's generated background picture.
constexpr int mapWidth = 640;
// Both dimensions are used twice, by writeMap() for the picture and by addViewersPage() for the
// diorama, so the declared size matches the file.
constexpr int mapHeight = 400;

// The diorama's background: a plan of fields with a grid.
bool writeMap(const QString &path)
{
    QImage image(mapWidth, mapHeight, QImage::Format_RGB32);
    image.fill(QColor(0xd8, 0xe4, 0xc8));
    QPainter painter(&image);
    painter.setPen(QColor(0x80, 0x90, 0x70));
    // Lines fall on 0, 40 and so on up to 600, which makes 16 vertical ones; the loop below makes
    // 10 horizontal ones, up to 360. The right and bottom edges get no line.
    for (int x = 0; x < mapWidth; x += 40)
        painter.drawLine(x, 0, x, mapHeight);
    for (int y = 0; y < mapHeight; y += 40)
        painter.drawLine(0, y, mapWidth, y);
    painter.end();
    return image.save(path, "PNG");
}

// The PDF viewer's document: two pages, each with its number.
bool writeDocument(const QString &path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A5));
    QPainter painter;
    // begin() fails when the writer cannot open its file, so an unwritable path is reported here
    // before anything is drawn.
    if (!painter.begin(&writer))
        return false;
    for (int page = 1; page <= 2; ++page) {
        // The writer already has its first page open once painting begins; calling newPage() for
        // page 1 too would put a blank page in front.
        if (page > 1)
            writer.newPage();
        painter.drawText(QRect(0, 0, writer.width(), writer.height()), Qt::AlignCenter,
                         QStringLiteral("Page %1").arg(page));
    }
    // Ending the painter completes the PDF, so its result is returned instead of a plain true.
    return painter.end();
}

// The viewers' page: a recorder, a 3-D model (its placeholder sphere), a diorama over a generated plan
// with one item, and a PDF viewer of a generated two-page document.
void addViewersPage(CMagazine *magazine)
{
    CPage *viewers = magazine->createPage();
    viewers->setTitle(QStringLiteral("Viewers"));
    addBlock(viewers, CBlock::Record, QStringLiteral("Recorder"), QRectF(0.05, 0.05, 0.4, 0.15));
    addBlock(viewers, CBlock::Model3D, QStringLiteral("Model"), QRectF(0.05, 0.25, 0.4, 0.7));
    CBlock *plan = addBlock(viewers, CBlock::Diorama, QStringLiteral("Plan"), QRectF(0.5, 0.05, 0.45, 0.4));
    // The conditional keeps delegate() from being called on a null block, and the cast then turns
    // down a delegate of another class. The other helpers configure their blocks in the same way:
    // a block that could not be made is left out and the rest of the page is still built.
    if (auto *diorama = plan ? qobject_cast<CDioramaDelegate *>(plan->delegate()) : nullptr) {
        diorama->setImageWidth(mapWidth);
        diorama->setImageHeight(mapHeight);
        diorama->setBackgroundImage(CSampleProject::viewerMedia().at(0));
        // The item is given by position and label and has no image, while the gallery's entries
        // below pass 0, 0 for the position and name an image as the last argument.
        plan->processor()->mapModel()->addData(0.5, 0.5, QString(), QStringLiteral("Centre"), QString());
    }
    CBlock *reader = addBlock(viewers, CBlock::PdfViewer, QStringLiteral("Reader"),
                              QRectF(0.5, 0.5, 0.45, 0.45));
    if (auto *viewer = reader ? qobject_cast<CPdfViewerDelegate *>(reader->delegate()) : nullptr)
        viewer->setPdfFile(CSampleProject::viewerMedia().at(1));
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
        // Pictures and labels are paired by index, so galleryLabels() must have at least as many
        // entries as galleryImages().
        for (int i = 0; i < images.size(); ++i)
            album->processor()->mapModel()->addData(0, 0, QString(), labels.at(i), images.at(i));
        // The label a viewer shows first, as a load sets it: the first picture's.
        if (auto *gallery = qobject_cast<CGalleryDelegate *>(album->delegate()))
            gallery->setCurrentLabel(labels.first());
    }
    CBlock *pages = addBlock(media, CBlock::Pdf, QStringLiteral("Pages"), QRectF(0.65, 0.05, 0.3, 0.6));
    // The delegate takes the page images as one string with a line break between the names, here
    // "sample_page_1.png" and "sample_page_2.png", so a name must not contain a line break itself.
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

// One variable of each kind beside the page's string variable, for the page's rules to use.
void addVariables(CPage *page)
{
    // The variables stand in a row along the top edge, each 0.1 wide, from 0.1 for this one to 0.5
    // for the timer. They continue after the string variable, which build() puts at 0.
    CBlock *count = addBlock(page, CBlock::VarNumber, QStringLiteral("Count"), QRectF(0.1, 0, 0.1, 0.1));
    if (auto *number = count ? qobject_cast<CVarNumberDelegate *>(count->delegate()) : nullptr)
        number->setDecimals(2);
    addBlock(page, CBlock::VarBoolean, QStringLiteral("Seen"), QRectF(0.2, 0, 0.1, 0.1));
    CBlock *today = addBlock(page, CBlock::VarDate, QStringLiteral("Today"), QRectF(0.3, 0, 0.1, 0.1));
    if (auto *date = today ? qobject_cast<CVarDateDelegate *>(today->delegate()) : nullptr) {
        date->setInitDateType(CEnums::CurrentDate);
        // This is Qt's date notation, where case matters: MM is the month with two digits, while
        // mm would mean minutes.
        date->setFormattingOptions(QStringLiteral("yyyy-MM-dd"));
    }
    CBlock *colours = addBlock(page, CBlock::VarArray, QStringLiteral("Colours"), QRectF(0.4, 0, 0.1, 0.1));
    // All elements are passed as one string separated by commas, which gives three entries here.
    if (auto *array = colours ? qobject_cast<CVarArrayDelegate *>(colours->delegate()) : nullptr)
        array->setArrayString(QStringLiteral("red,green,blue"));
    CBlock *tick = addBlock(page, CBlock::VarTimer, QStringLiteral("Tick"), QRectF(0.5, 0, 0.1, 0.1));
    if (auto *timer = tick ? qobject_cast<CVarTimerDelegate *>(tick->delegate()) : nullptr)
        timer->setTimerRepeats(0);
}

// The page after it: an audio block with a short WAV, an animation of three frames, and a camera, a video
// and a video-service block without media (they show their blank views; nothing is fetched).
void addPlayersPage(CMagazine *magazine)
{
    CPage *players = magazine->createPage();
    players->setTitle(QStringLiteral("Players"));
    CBlock *sound = addBlock(players, CBlock::Audio, QStringLiteral("Sound"), QRectF(0.05, 0.05, 0.4, 0.25));
    if (auto *audio = sound ? qobject_cast<CAudioDelegate *>(sound->delegate()) : nullptr)
        audio->setAudioFile(CSampleProject::audioFile());
    CBlock *frames = addBlock(players, CBlock::Animation, QStringLiteral("Frames"),
                              QRectF(0.55, 0.05, 0.4, 0.4));
    // The frames keep the order of animationFrames() and are passed like the PDF block's pages, as
    // one string with line breaks.
    if (auto *animation = frames ? qobject_cast<CAnimationDelegate *>(frames->delegate()) : nullptr) {
        animation->setImagesList(CSampleProject::animationFrames().join(QLatin1Char('\n')));
        animation->setFrameRate(4);
        animation->setLoop(0);
    }
    addBlock(players, CBlock::Camera, QStringLiteral("Camera"), QRectF(0.05, 0.35, 0.4, 0.3));
    addBlock(players, CBlock::Video, QStringLiteral("Movie"), QRectF(0.05, 0.7, 0.4, 0.25));
    addBlock(players, CBlock::YouTube, QStringLiteral("Channel"), QRectF(0.55, 0.5, 0.4, 0.45));
}

// A page appended after the media page: the service, chart and purchase kinds. The request block names no
// address, so opening the sample sends nothing.
void addServicesPage(CMagazine *magazine)
{
    CPage *services = magazine->createPage();
    services->setTitle(QStringLiteral("Services"));
    addBlock(services, CBlock::HttpRequest, QStringLiteral("Request"), QRectF(0, 0, 0.1, 0.1));
    addBlock(services, CBlock::Charts, QStringLiteral("Chart"), QRectF(0.1, 0.2, 0.8, 0.6));
    addBlock(services, CBlock::Purchase, QStringLiteral("Purchase"), QRectF(0.9, 0, 0.1, 0.1));
}

// A page appended after the services page: a web page block without an address and a map block without a
// key, so opening the sample reaches no outside host.
void addWebPage(CMagazine *magazine)
{
    CPage *web = magazine->createPage();
    web->setTitle(QStringLiteral("Web"));
    addBlock(web, CBlock::Web, QStringLiteral("Site"), QRectF(0.05, 0.05, 0.9, 0.4));
    addBlock(web, CBlock::GoogleMaps, QStringLiteral("Map"), QRectF(0.05, 0.5, 0.9, 0.45));
}

}

// Writes a WAV file by hand: a header of 44 bytes, then the samples. One second gives 8000
// samples, so 16000 bytes of data, a RIFF size of 16036 and a file of 16044 bytes.
bool CSampleProject::writeTone(const QString &path, double seconds, int amplitude)
{
    const quint32 rate = 8000;
    // A fraction of a sample is cut off. The length must not be negative, and the sizes written
    // below have to fit into 32 bits.
    const quint32 samples = quint32(rate * seconds);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    // QDataStream writes big-endian by default, while WAV fields are little-endian. The chunk tags
    // go through writeRawData() because the stream operator would put a length in front of the
    // text.
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size leaves out the tag and the size field themselves, so it is the 36 remaining
    // header bytes plus two bytes for each sample.
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    // The type of each value sets the width of its field, so the casts must stay. In order: the
    // chunk's length, PCM, one channel, the sample rate, 16000 bytes per second, two bytes per
    // sample frame and 16 bits per sample.
    out << quint32(16) << quint16(1) << quint16(1) << rate << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    // The sine is computed in floating point, so i / rate loses nothing; one wave of 440 Hz lasts
    // about 18.2 samples. The result is cut to 16 bits, which requires an amplitude between -32767
    // and 32767.
    for (quint32 i = 0; i < samples; ++i)
        out << qint16(amplitude * qSin(2 * M_PI * 440 * i / rate));
    return out.status() == QDataStream::Ok && file.error() == QFile::NoError;
}

QString CSampleProject::audioFile()
{
    return QStringLiteral("sample_tone.wav");
}

QStringList CSampleProject::animationFrames()
{
    return {QStringLiteral("sample_frame_1.png"), QStringLiteral("sample_frame_2.png"),
            QStringLiteral("sample_frame_3.png")};
}

// The length of this list sets both the number of files writeMedia() makes and the number of
// entries in the gallery. A picture added here needs a label in galleryLabels() too.
QStringList CSampleProject::galleryImages()
{
    return {QStringLiteral("sample_picture_1.png"), QStringLiteral("sample_picture_2.png"),
            QStringLiteral("sample_picture_3.png")};
}

// Matched to galleryImages() by position, and each label names the colour that writeMedia() fills
// the picture at that index with.
QStringList CSampleProject::galleryLabels()
{
    return {QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")};
}

QStringList CSampleProject::pdfPages()
{
    return {QStringLiteral("sample_page_1.png"), QStringLiteral("sample_page_2.png")};
}

// Position matters: addViewersPage() and writeMedia() both take index 0 as the diorama's plan and
// index 1 as the PDF document.
QStringList CSampleProject::viewerMedia()
{
    return {QStringLiteral("sample_plan.png"), QStringLiteral("sample_document.pdf")};
}

bool CSampleProject::writeMedia(const QString &folder)
{
    const QStringList images = galleryImages();
    const QColor colours[] = {QColor(0xc0, 0x30, 0x30), QColor(0x30, 0xa0, 0x40), QColor(0x30, 0x50, 0xc0)};
    bool written = true;
    // The write stands to the left of &&, so it runs even after an earlier failure. With the
    // operands swapped, one failed file would keep all later ones from being written. The colour
    // index wraps, so a fourth picture would be red again.
    for (int i = 0; i < images.size(); ++i)
        written = writePicture(folder + images.at(i), colours[i % 3], i + 1) && written;
    const QStringList pages = pdfPages();
    // darker(100) leaves the colour as it is, so the first page stays pale; the second gets
    // darker(120), which divides its brightness of 240 by 1.2 and gives 200.
    for (int i = 0; i < pages.size(); ++i)
        written = writePicture(folder + pages.at(i), QColor(0xf0, 0xf0, 0xe8).darker(100 + 20 * i), i + 1)
                  && written;
    const QStringList viewers = viewerMedia();
    written = writeMap(folder + viewers.at(0)) && written;
    written = writeDocument(folder + viewers.at(1)) && written;
    const QStringList frames = animationFrames();
    // The hues are 40, 140 and 240, which makes the frames easy to tell apart. A fourth frame
    // would get 340, but a fifth would reach 440, beyond the largest hue of 359.
    for (int i = 0; i < frames.size(); ++i)
        written = writePicture(folder + frames.at(i), QColor::fromHsv(40 + 100 * i, 160, 220), i + 1)
                  && written;
    // One second at an amplitude of 2000 out of 32767, which is a quiet tone.
    written = writeTone(folder + audioFile(), 1.0, 2000) && written;
    return written;
}

namespace {
// A form control of the type, labelled with its title.
CControlsDelegate *addControl(CBase *page, CEnums::ControlType type, const QString &title, const QRectF &rect,
                              CBlock **made = nullptr)
{
    CBlock *block = addBlock(page, CBlock::Controls, title, rect);
    // The block is handed out separately because build() needs the button itself as the source of
    // a rule. It is set before the delegate is looked at, so the caller receives it even when this
    // function returns null, and receives null when no block was made.
    if (made)
        *made = block;
    auto *control = block ? qobject_cast<CControlsDelegate *>(block->delegate()) : nullptr;
    if (control) {
        control->setControlType(type);
        control->setLabel(title);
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
    // The two buttons start at 0.05 and 0.25 and are 0.18 wide, which leaves a gap of 0.02. Each
    // is made checkable as well as exclusive, so that they form one choice between two checked
    // states.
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

// Expects an empty root: pages are only appended, never looked up or replaced. Objects that refer
// to others are set up last, so the row group comes before the table that uses it, and the button
// and heading come before the rule that joins them.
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
        // The style setters used here take text, so numbers such as this size, the opacity and the
        // border width are written as strings.
        heading->style()->font()->setSizeStr(QStringLiteral("48"));
        heading->style()->setPageItemOpacityStr(QStringLiteral("0.9"));
        heading->setAnchorTop(true);
    }
    // This gallery gets a background colour but no pictures; the one with entries is on the media
    // page.
    CBlock *pictures = addBlock(cover, CBlock::Gallery, QStringLiteral("Pictures"), QRectF(0.1, 0.35, 0.8, 0.5));
    if (pictures)
        pictures->style()->setPageItemBackgroundColorStr(QStringLiteral("#e0a030"));

    CPage *details = magazine->createPage();
    details->setTitle(QStringLiteral("Details"));
    // Declared outside the group's branch because the table is created inside it but configured
    // only after its row template exists.
    CBlock *list = nullptr;
    auto *group = qobject_cast<CBlockGroup *>(details->createChild(CEnums::BlockGroup, QString()));
    if (group) {
        group->setTitle(QStringLiteral("Media"));
        group->setGeometry(QRectF(0.05, 0.05, 0.9, 0.6));
        group->style()->setPageItemBorderColorStr(QStringLiteral("#2080c0"));
        group->style()->setPageItemBorderWidthStr(QStringLiteral("8"));
        addBlock(group, CBlock::Video, QStringLiteral("Clip"), QRectF(0, 0, 0.5, 1));
        list = addBlock(group, CBlock::Table, QStringLiteral("List"), QRectF(0.5, 0, 0.5, 1));
    }
    // The list's row template: a group of the page that the list repeats for each row of its source.
    auto *row = qobject_cast<CBlockGroup *>(details->createChild(CEnums::BlockGroup, QString()));
    if (row) {
        row->setTitle(QStringLiteral("Row"));
        row->setGeometry(QRectF(0.05, 0.7, 0.6, 0.1));
        if (CBlock *cell = addBlock(row, CBlock::Article, QStringLiteral("Cell"), QRectF(0, 0, 1, 1)))
            cell->setDbFieldName(QStringLiteral("name"));
    }
    if (auto *rows = list ? qobject_cast<CTableDelegate *>(list->delegate()) : nullptr) {
        rows->setTableLayoutType(CEnums::List);
        // The table refers to its template by id, so the row group has to be created first.
        // Without a group, 0 is passed.
        rows->setTableSelectedGroup(row ? int(row->id()) : 0);
        // Without a current row, as every table of an open project starts.
        rows->setCurrentIndex(-1);
    }
    CBlock *button = nullptr;
    // The returned delegate needs no further settings here; only the block is kept, for the click
    // rule below.
    addControl(details, CEnums::Button, QStringLiteral("Next"), QRectF(0.7, 0.8, 0.2, 0.1), &button);
    addBlock(details, CBlock::VarString, QStringLiteral("Name"), QRectF(0, 0, 0.1, 0.1));
    addVariables(details);

    // Created from the details page and not from the magazine, which makes it a sub-page of
    // "Details".
    CPage *notes = details->createPage();
    notes->setTitle(QStringLiteral("Notes"));
    addBlock(notes, CBlock::Article, QStringLiteral("Text"), QRectF(0.1, 0.1, 0.8, 0.8));

    // The rule reaches across pages: a click on the button of "Details" moves the heading on
    // "Cover". It is left out when either block is missing, as it needs the ids of both.
    if (button && heading)
        button->scriptAdaptor()->setEntries({clickRule(button, heading)});

    // The order of these calls is the order of the pages. No helper uses a block made by another,
    // so they can be rearranged without breaking a reference.
    addMediaPage(magazine);
    addFormPage(magazine);
    addViewersPage(magazine);
    addPlayersPage(magazine);
    addServicesPage(magazine);
    addWebPage(magazine);
}

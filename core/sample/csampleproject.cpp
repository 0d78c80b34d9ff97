#include "csampleproject.h"

#include "tree/cblock.h"
#include "kinds/animation/canimationdelegate.h"
#include "kinds/article/carticledelegate.h"
#include "kinds/audio/caudiodelegate.h"
#include "tree/cblockgroup.h"
#include "kinds/calendar/ccalendardelegate.h"
#include "kinds/component/ccomponentdelegate.h"
#include "kinds/controls/ccontrolsdelegate.h"
#include "blockdata/cchartmodel.h"
#include "cdatabaseconverter.h"
#include "kinds/gallery/cgallerydelegate.h"
#include "kinds/diorama/cdioramadelegate.h"
#include "blockdata/cgenericmapmodel.h"
#include "kinds/googlemaps/cgooglemapsdelegate.h"
#include "tree/cmagazine.h"
#include "blockdata/cblockprocessor.h"
#include "tree/cpage.h"
#include "kinds/pdf/cpdfdelegate.h"
#include "kinds/pdfviewer/cpdfviewerdelegate.h"
#include "adaptors/cscriptadaptor.h"
#include "rules/cscriptentry.h"
#include "styles/cstyle.h"
#include "styles/cstylefont.h"
#include "styles/cstylemagazine.h"
#include "kinds/table/ctabledelegate.h"
#include "kinds/vararray/cvararraydelegate.h"
#include "kinds/vardate/cvardatedelegate.h"
#include "kinds/varnumber/cvarnumberdelegate.h"
#include "kinds/vartimer/cvartimerdelegate.h"
#include "kinds/web/cwebdelegate.h"
#include "utilities/csavefile.h"

#include <QBuffer>
#include <QColor>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMetaEnum>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtMath>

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

// When the source raises the event, the project turns to the next page ("Next page" in the editor) or
// the previous one ("Previous page").
CScriptEntry turnRule(const CBase *source, const QString &eventName, const CMagazine *magazine, bool forward)
{
    CScriptEntry rule(CScriptEntry::Connection);
    rule.setSource(CScriptObject(source->type(), CEnums::BaseSubObject, source->id()));
    rule.setTarget(CScriptObject(CEnums::Magazine, CEnums::BaseSubObject, magazine->id()));
    CScriptMethod event(eventName, {}, CScriptMethod::NotAnimated);
    event.objectSpecRef() = CScriptObjectSpec(source->type(), CEnums::BaseSubObject);
    rule.setEvent(event);
    // A connection's arguments are the action's own (none here) followed by the three of its condition.
    const QString condition = QStringLiteral("QString");
    CScriptMethod action(forward ? QStringLiteral("actionTurnForward") : QStringLiteral("actionTurnBackward"),
                         {condition, condition, condition}, CScriptMethod::NotAnimated);
    action.objectSpecRef() = CScriptObjectSpec(CEnums::Magazine, CEnums::BaseSubObject);
    rule.setAction(action);
    return rule;
}

// When a key is pressed and it is the given one, the project turns a page.
CScriptEntry keyRule(const CMagazine *magazine, Qt::Key key, bool forward)
{
    CScriptEntry rule = turnRule(magazine, QStringLiteral("eventKeyPressed"), magazine, forward);
    rule.setArgument(0, CScriptArgument::createPropertyArg(magazine->id(), CEnums::BaseSubObject,
                                                           QStringLiteral("pressedKey")));
    rule.setConstArgument(1, QStringLiteral("equal to (==)"));
    rule.setConstArgument(2, int(key));
    return rule;
}

// The project's own rules: the arrow keys and a swipe across any page turn the pages (a swipe to the left
// brings the next page, as a finger moves a sheet aside).
QVector<CScriptEntry> navigationRules(const CMagazine *magazine)
{
    return {keyRule(magazine, Qt::Key_Right, true), keyRule(magazine, Qt::Key_Left, false),
            turnRule(magazine, QStringLiteral("eventSwipeLeft"), magazine, true),
            turnRule(magazine, QStringLiteral("eventSwipeRight"), magazine, false)};
}

// Writes the bytes through a save file: an older file of that name stays whole when the write fails.
// False with *error (when not null) naming the file and the reason.
bool saveBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    QString reason;
    if (CSaveFile::writeFile(path, bytes, &reason))
        return true;
    if (error && error->isEmpty())
        *error = reason;
    return false;
}

bool savePng(const QString &path, const QImage &image, QString *error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        if (error && error->isEmpty())
            *error = QStringLiteral("Unable to write %1: the picture cannot be encoded").arg(path);
        return false;
    }
    return saveBytes(path, bytes, error);
}

// A small picture: a coloured field with its number.
QImage picture(const QColor &colour, int number)
{
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(colour.lightness() > 128 ? Qt::black : Qt::white);
    painter.drawRect(4, 4, image.width() - 9, image.height() - 9);
    painter.drawText(image.rect(), Qt::AlignCenter, QString::number(number));
    painter.end();
    return image;
}

// The size of the diorama's generated background picture.
constexpr int mapWidth = 640;
constexpr int mapHeight = 400;

// The diorama's background: a plan of fields with a grid.
QImage map()
{
    QImage image(mapWidth, mapHeight, QImage::Format_RGB32);
    image.fill(QColor(0xd8, 0xe4, 0xc8));
    QPainter painter(&image);
    painter.setPen(QColor(0x80, 0x90, 0x70));
    for (int x = 0; x < mapWidth; x += 40)
        painter.drawLine(x, 0, x, mapHeight);
    for (int y = 0; y < mapHeight; y += 40)
        painter.drawLine(0, y, mapWidth, y);
    painter.end();
    return image;
}

// The size of the cover's generated pictures.
constexpr int coverWidth = 640;
constexpr int coverHeight = 400;

// One of the cover's pictures: a landscape at sunrise (its sun, in the cover's orange, fills the middle
// of the picture), a lake, a night sky.
QImage coverPicture(int number)
{
    QImage image(coverWidth, coverHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF centre(coverWidth / 2.0, coverHeight / 2.0);
    if (number == 1) {
        image.fill(QColor(0x5b, 0x8f, 0xc7));
        painter.setBrush(QColor(0x3f, 0x8f, 0x52));
        painter.drawEllipse(QPointF(coverWidth * 0.2, coverHeight * 1.05), coverWidth * 0.45,
                            coverHeight * 0.4);
        painter.drawEllipse(QPointF(coverWidth * 0.85, coverHeight * 1.1), coverWidth * 0.5,
                            coverHeight * 0.45);
        painter.setBrush(QColor(0xe0, 0xa0, 0x30));
        painter.drawEllipse(centre, coverHeight * 0.3, coverHeight * 0.3);
    } else if (number == 2) {
        image.fill(QColor(0xa8, 0xd0, 0xe8));
        painter.setBrush(QColor(0x2a, 0x60, 0x9a));
        painter.drawRect(QRectF(0, coverHeight * 0.55, coverWidth, coverHeight * 0.45));
        painter.setBrush(QColor(0x6a, 0x4a, 0x2a));
        painter.drawRect(QRectF(coverWidth * 0.45, coverHeight * 0.6, coverWidth * 0.12, coverHeight * 0.05));
        painter.setBrush(Qt::white);
        painter.drawPolygon(QPolygonF({QPointF(coverWidth * 0.5, coverHeight * 0.35),
                                       QPointF(coverWidth * 0.5, coverHeight * 0.58),
                                       QPointF(coverWidth * 0.58, coverHeight * 0.58)}));
    } else {
        image.fill(QColor(0x14, 0x1c, 0x3a));
        painter.setBrush(QColor(0xf0, 0xe8, 0xc0));
        painter.drawEllipse(QPointF(coverWidth * 0.75, coverHeight * 0.3), coverHeight * 0.12,
                            coverHeight * 0.12);
        for (int i = 0; i < 40; ++i)
            painter.drawEllipse(QPointF((i * 151) % coverWidth, (i * 97) % int(coverHeight * 0.7)), 2, 2);
    }
    painter.end();
    return image;
}

// The chart's database: the visitors and the sales of six months (the other eight series empty).
bool writeChartDatabase(const QString &folder, const QString &fileName, QString *error)
{
    const QStringList months = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
    QStringList values = {QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("7"),
                          QStringLiteral("6"), QStringLiteral("9"), QStringLiteral("1"), QStringLiteral("2"),
                          QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("6"), QStringLiteral("7")};
    while (values.size() < 10 * months.size())
        values.append(QString());
    // Made in a folder of its own, then written in place like any other file: a failed write leaves
    // the older database whole.
    QTemporaryDir scratch;
    CDatabaseConverter converter;
    converter.setDatabaseFolder(scratch.path());
    converter.setDatabase(fileName);
    const bool made = scratch.isValid() && converter.createChartsDatabase(months, values);
    const QString scratchPath = converter.databasePath();
    converter.releaseDatabase();
    QFile file(scratchPath);
    if (!made || !file.open(QIODevice::ReadOnly)) {
        if (error && error->isEmpty())
            *error = QStringLiteral("Unable to write %1: %2")
                         .arg(folder + fileName, made ? file.errorString() : converter.errorString());
        return false;
    }
    return saveBytes(folder + fileName, file.readAll(), error);
}

// The web block's site, a folder of the package with its index page.
bool writeSite(const QString &folder, QString *error)
{
    if (!QDir(folder).mkpath(QStringLiteral("."))) {
        if (error && error->isEmpty())
            *error = QStringLiteral("Unable to create folder %1").arg(folder);
        return false;
    }
    const QByteArray html =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Kestrova sample site</title>\n"
        "<style>body { margin: 0; font-family: sans-serif; background: #f4efe4; color: #20303a; }\n"
        "header { background: #20303a; color: #f4efe4; padding: 24px 32px; font-size: 40px; }\n"
        "p { padding: 0 32px; font-size: 24px; }</style></head>\n"
        "<body><header>A page of the package</header>\n"
        "<p>This site is a folder of the project: the web block shows it without reaching any outside "
        "host.</p>"
        "\n</body></html>\n";
    return saveBytes(folder + QStringLiteral("/index.html"), html, error);
}

// The map block's own page: a plan of the sample town drawn by the page itself, no outside host.
QString mapPage()
{
    return QStringLiteral(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Sample town</title>\n"
        "<style>html, body { margin: 0; height: 100%; background: #dfe8d2; }</style></head>\n<body>\n"
        "<svg viewBox=\"0 0 400 200\" width=\"100%\" height=\"100%\" preserveAspectRatio=\"xMidYMid meet\">\n"
        "<rect width=\"400\" height=\"200\" fill=\"#dfe8d2\"/>\n"
        "<path d=\"M0 140 C 100 120, 200 170, 400 130\" stroke=\"#6aa0d8\" stroke-width=\"14\" "
        "fill=\"none\"/>\n"
        "<path d=\"M60 0 L 80 200 M 0 60 L 400 80\" stroke=\"#ffffff\" stroke-width=\"8\"/>\n"
        "<rect x=\"150\" y=\"20\" width=\"60\" height=\"40\" fill=\"#b8c8a0\"/>\n"
        "<circle cx=\"240\" cy=\"70\" r=\"10\" fill=\"#c03030\"/>\n"
        "<text x=\"256\" y=\"76\" font-family=\"sans-serif\" font-size=\"16\" fill=\"#20303a\">"
        "Town hall</text>\n"
        "</svg>\n</body></html>\n");
}

// The PDF viewer's document: two pages, each with its number.
bool writeDocument(const QString &path, QString *error)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A5));
        QPainter painter;
        if (!painter.begin(&writer)) {
            if (error && error->isEmpty())
                *error = QStringLiteral("Unable to write %1: the document cannot be drawn").arg(path);
            return false;
        }
        for (int page = 1; page <= 2; ++page) {
            if (page > 1)
                writer.newPage();
            painter.drawText(QRect(0, 0, writer.width(), writer.height()), Qt::AlignCenter,
                             QStringLiteral("Page %1").arg(page));
        }
        painter.end();
    }
    return saveBytes(path, bytes, error);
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
    if (auto *diorama = plan ? qobject_cast<CDioramaDelegate *>(plan->delegate()) : nullptr) {
        diorama->setImageWidth(mapWidth);
        diorama->setImageHeight(mapHeight);
        diorama->setBackgroundImage(CSampleProject::viewerMedia().at(0));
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

// One variable of each kind beside the page's string variable, for the page's rules to use.
void addVariables(CPage *page)
{
    CBlock *count = addBlock(page, CBlock::VarNumber, QStringLiteral("Count"), QRectF(0.1, 0, 0.1, 0.1));
    if (auto *number = count ? qobject_cast<CVarNumberDelegate *>(count->delegate()) : nullptr)
        number->setDecimals(2);
    addBlock(page, CBlock::VarBoolean, QStringLiteral("Seen"), QRectF(0.2, 0, 0.1, 0.1));
    CBlock *today = addBlock(page, CBlock::VarDate, QStringLiteral("Today"), QRectF(0.3, 0, 0.1, 0.1));
    if (auto *date = today ? qobject_cast<CVarDateDelegate *>(today->delegate()) : nullptr) {
        date->setInitDateType(CEnums::CurrentDate);
        date->setFormattingOptions(QStringLiteral("yyyy-MM-dd"));
    }
    CBlock *colours = addBlock(page, CBlock::VarArray, QStringLiteral("Colours"), QRectF(0.4, 0, 0.1, 0.1));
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
// address, so opening the sample sends nothing; the chart shows its two series from the sample's chart
// database.
void addServicesPage(CMagazine *magazine)
{
    CPage *services = magazine->createPage();
    services->setTitle(QStringLiteral("Services"));
    addBlock(services, CBlock::HttpRequest, QStringLiteral("Request"), QRectF(0, 0, 0.1, 0.1));
    CBlock *chart = addBlock(services, CBlock::Charts, QStringLiteral("Chart"), QRectF(0.1, 0.2, 0.8, 0.6));
    if (chart) {
        chart->setDataSourceType(CBlock::SqlDataSource);
        chart->setDatabase(CSampleProject::chartDatabase());
        CChartModel *series = chart->processor()->chartModel();
        series->reset();
        series->addDataRow({QStringLiteral("Visitors")});
        series->addDataRow({QStringLiteral("Sales")});
        series->setColors({QStringLiteral("#ff2080c0"), QStringLiteral("#ffe0a030")});
    }
    addBlock(services, CBlock::Purchase, QStringLiteral("Purchase"), QRectF(0.9, 0, 0.1, 0.1));
}

// A page appended after the services page: a web page block showing the site the package carries and a map
// block showing a page of its own, so opening the sample reaches no outside host.
void addWebPage(CMagazine *magazine)
{
    CPage *web = magazine->createPage();
    web->setTitle(QStringLiteral("Web"));
    CBlock *site = addBlock(web, CBlock::Web, QStringLiteral("Site"), QRectF(0.05, 0.05, 0.9, 0.4));
    if (auto *page = site ? qobject_cast<CWebDelegate *>(site->delegate()) : nullptr)
        page->setWebArchive(CSampleProject::siteFolder());
    CBlock *map = addBlock(web, CBlock::GoogleMaps, QStringLiteral("Map"), QRectF(0.05, 0.5, 0.9, 0.45));
    if (auto *plan = map ? qobject_cast<CGoogleMapsDelegate *>(map->delegate()) : nullptr) {
        plan->setUseUserHtml(true);
        plan->setHtmlCode(mapPage());
    }
}

}

QByteArray CSampleProject::tone(double seconds, int amplitude)
{
    const quint32 rate = 8000;
    const quint32 samples = quint32(rate * seconds);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << rate << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    for (quint32 i = 0; i < samples; ++i)
        out << qint16(amplitude * qSin(2 * M_PI * 440 * i / rate));
    return bytes;
}

bool CSampleProject::writeTone(const QString &path, double seconds, int amplitude)
{
    return CSaveFile::writeFile(path, tone(seconds, amplitude));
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

QStringList CSampleProject::coverImages()
{
    return {QStringLiteral("sample_cover_1.png"), QStringLiteral("sample_cover_2.png"),
            QStringLiteral("sample_cover_3.png")};
}

QStringList CSampleProject::coverLabels()
{
    return {QStringLiteral("Sunrise"), QStringLiteral("Lake"), QStringLiteral("Night")};
}

QString CSampleProject::heading()
{
    return QStringLiteral("Kestrova sample: a demonstration project");
}

QString CSampleProject::chartDatabase()
{
    return QStringLiteral("sample_chart.sqlite");
}

QString CSampleProject::siteFolder()
{
    return QStringLiteral("sample_site");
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

QStringList CSampleProject::viewerMedia()
{
    return {QStringLiteral("sample_plan.png"), QStringLiteral("sample_document.pdf")};
}

bool CSampleProject::writeMedia(const QString &folder, QString *error)
{
    const QStringList images = galleryImages();
    const QColor colours[] = {QColor(0xc0, 0x30, 0x30), QColor(0x30, 0xa0, 0x40), QColor(0x30, 0x50, 0xc0)};
    bool written = true;
    for (int i = 0; i < images.size(); ++i)
        written = savePng(folder + images.at(i), picture(colours[i % 3], i + 1), error) && written;
    const QStringList pages = pdfPages();
    for (int i = 0; i < pages.size(); ++i) {
        const QColor paper = QColor(0xf0, 0xf0, 0xe8).darker(100 + 20 * i);
        written = savePng(folder + pages.at(i), picture(paper, i + 1), error) && written;
    }
    const QStringList viewers = viewerMedia();
    written = savePng(folder + viewers.at(0), map(), error) && written;
    written = writeDocument(folder + viewers.at(1), error) && written;
    const QStringList frames = animationFrames();
    for (int i = 0; i < frames.size(); ++i) {
        const QColor colour = QColor::fromHsv(40 + 100 * i, 160, 220);
        written = savePng(folder + frames.at(i), picture(colour, i + 1), error) && written;
    }
    written = saveBytes(folder + audioFile(), tone(1.0, 2000), error) && written;
    const QStringList cover = coverImages();
    for (int i = 0; i < cover.size(); ++i)
        written = savePng(folder + cover.at(i), coverPicture(i + 1), error) && written;
    written = writeChartDatabase(folder, chartDatabase(), error) && written;
    written = writeSite(folder + siteFolder(), error) && written;
    return written;
}

namespace {
// A form control of the type, labelled with its title.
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
    // A window of the project's proportions (scaled to a smaller screen), and turning strips at the page
    // edges wide enough to find.
    magazine->setWindow(2);
    magazine->magazineStyle()->setTurningAreaSize(0.04);

    // The first page is the master page, drawn under every page: empty, so "Cover" is the first page shown.
    magazine->createPage()->setTitle(QStringLiteral("Master"));

    CPage *cover = magazine->createPage();
    cover->setTitle(QStringLiteral("Cover"));
    cover->style()->setPageBackgroundColorStr(QStringLiteral("#20303a"));
    CBlock *heading = addBlock(cover, CBlock::Article, QStringLiteral("Heading"), QRectF(0.1, 0.1, 0.8, 0.2));
    if (heading) {
        heading->style()->font()->setFamilyStr(QStringLiteral("DejaVu Sans"));
        heading->style()->font()->setSizeStr(QStringLiteral("48"));
        heading->style()->font()->setColorStr(QStringLiteral("#f4efe4"));
        heading->style()->setPageItemOpacityStr(QStringLiteral("0.9"));
        heading->setAnchorTop(true);
        if (auto *text = qobject_cast<CArticleDelegate *>(heading->delegate()))
            text->setText(CSampleProject::heading());
    }
    CBlock *pictures = addBlock(cover, CBlock::Gallery, QStringLiteral("Pictures"), QRectF(0.1, 0.35, 0.8, 0.5));
    if (pictures) {
        pictures->style()->setPageItemBackgroundColorStr(QStringLiteral("#e0a030"));
        const QStringList images = coverImages();
        const QStringList labels = coverLabels();
        for (int i = 0; i < images.size(); ++i)
            pictures->processor()->mapModel()->addData(0, 0, QString(), labels.at(i), images.at(i));
        if (auto *gallery = qobject_cast<CGalleryDelegate *>(pictures->delegate()))
            gallery->setCurrentLabel(labels.first());
    }

    CPage *details = magazine->createPage();
    details->setTitle(QStringLiteral("Details"));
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
        rows->setTableSelectedGroup(row ? int(row->id()) : 0);
        // Without a current row, as every table of an open project starts.
        rows->setCurrentIndex(-1);
    }
    CBlock *button = nullptr;
    addControl(details, CEnums::Button, QStringLiteral("Next"), QRectF(0.7, 0.8, 0.2, 0.1), &button);
    addBlock(details, CBlock::VarString, QStringLiteral("Name"), QRectF(0, 0, 0.1, 0.1));
    addVariables(details);

    if (button)
        button->scriptAdaptor()->setEntries(
            {turnRule(button, QStringLiteral("eventItemClicked"), magazine, true)});

    addMediaPage(magazine);
    addFormPage(magazine);
    addViewersPage(magazine);
    addPlayersPage(magazine);
    addServicesPage(magazine);
    addWebPage(magazine);
    magazine->scriptAdaptor()->setEntries(navigationRules(magazine));

    // A built tree belongs to no loaded project, so its groups have not listed their children yet: list
    // them as a load does, so that the project writes what it reads back.
    for (CBase *base : magazine->allItemsVar(CBase::WithPages)) {
        auto *group = qobject_cast<CBlockGroup *>(base);
        if (group && group->parentItem() && group->parentItem()->type() == CEnums::Page)
            group->recursiveUpdateModel();
    }
}

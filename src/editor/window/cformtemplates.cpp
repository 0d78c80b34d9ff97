/*
 * Fills three tabs with grids of buttons: templates from a list in the resources, samples from a
 * list in the data folder, recent packages from the settings. Each button carries its choice as a
 * dynamic property, which the click slots read through sender(). A click on a template or recent
 * package stores m_selectedFile before close(), because closeEvent() emits closed() and listeners
 * may read the choice then. A click on a sample leaves the dialog open. When the samples list is
 * not on disk it is downloaded first, and the grid is built once it arrives.
 */
#include "cformtemplates.h"

#include "canalytics.h"
#include "utilities/cappaths.h"
#include "utilities/cdatatype.h"
#include "cdownloadmanager.h"
#include "ceditorhooks.h"
#include "ceditorutils.h"
#include "utilities/cvariables.h"
#include "ui_cformtemplates.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSettings>
#include <QTextStream>

Q_LOGGING_CATEGORY(lcTemplates, "kestrova.editor.templates")

namespace {
const int IconSide = 180;
const int GridColumns = 4;
const int RecentShown = 16;
const char *const GridLabelStyle = "QLabel {font-size:14px;margin-bottom:25px;}";
const char *const SampleLabelStyle = "QLabel {font-size:14px;}";
// Names of the dynamic properties on the buttons: the package to open, the link of a sample, and
// the local path of its image. Setter and reader must use the same name, since a misspelt property
// just reads as an empty string.
const char *const OkaFile = "okaFile";
const char *const SampleLink = "sampleLink";
const char *const SampleImage = "sampleImage";

QString iconsFolder()
{
    return CAppPaths::resourcesPath() + QStringLiteral("templates/icons/");
}

QString samplesListPath()
{
    return CAppPaths::appDataPath() + QStringLiteral("samples.txt");
}

// A file that cannot be opened gives the same empty list as an empty file, so the grid built from
// it stays empty and no error is shown. Blank lines are kept and take up a cell.
QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    QTextStream stream(&file);
    while (!stream.atEnd())
        lines << stream.readLine();
    return lines;
}

QGridLayout *newGrid(QWidget *contents)
{
    auto *layout = new QGridLayout(contents);
    layout->setVerticalSpacing(15);
    return layout;
}

// QUrl keeps the scheme in lower case, so the comparison needs no case folding. Relative addresses
// have no scheme and fail here.
bool isHttpLink(const QUrl &url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}
}

CFormTemplates::CFormTemplates(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CFormTemplates>())
{
    m_ui->setupUi(this);
    showTemplatesForm();
    showSamplesForm();
    showRecentForm();
}

CFormTemplates::~CFormTemplates() = default;

// A cell takes two grid rows, the button above and the title below. Index 5 gives row (5 / 4) * 2
// = 2 and column 1, so the button goes to (2, 1) and the label to (3, 1). Without a button the
// title still fills its place and the result is null, which callers passing a computed withButton
// must check.
QPushButton *CFormTemplates::addCell(QGridLayout *layout, int index, const QString &title, const QString &icon,
                                     const QString &labelStyle, bool withButton)
{
    const int row = (index / GridColumns) * 2;
    const int column = index % GridColumns;
    QPushButton *button = nullptr;
    if (withButton) {
        button = new QPushButton(layout->parentWidget());
        button->setFlat(true);
        button->setIconSize(QSize(IconSide, IconSide));
        button->setToolTip(title);
        fitButtonToIcon(button, icon);
        layout->addWidget(button, row, column);
    }
    auto *label = new QLabel(title, layout->parentWidget());
    label->setStyleSheet(labelStyle);
    label->setAlignment(Qt::AlignHCenter);
    layout->addWidget(label, row + 1, column);
    return button;
}

void CFormTemplates::fitButtonToIcon(QPushButton *button, const QString &icon)
{
    const QIcon image(icon);
    button->setIcon(image);
    // The actual size keeps the picture's proportions and does not enlarge it: a 360×240 picture
    // gives a 180×120 button. An invalid size falls back to the full square.
    const QSize size = image.actualSize(QSize(IconSide, IconSide));
    button->setFixedSize(size.isValid() ? size : QSize(IconSide, IconSide));
}

// One line a template: title; icon file; package file ("_blank.oka" for the blank project).
void CFormTemplates::showTemplatesForm()
{
    QGridLayout *layout = newGrid(m_ui->templateViewWidgetContents);
    const QStringList lines = readLines(iconsFolder() + QStringLiteral("templates.txt"));
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList fields = lines.at(i).split(QLatin1Char(';'));
        const QString icon = fields.value(1);
        const QString package = fields.value(2).trimmed();
        // value() returns an empty string for a missing field, so a short line is harmless: one
        // without an icon or a package shows its title alone, as a plain label that cannot be
        // clicked. It still uses up index i, so the following cells keep their places.
        const bool withButton = !icon.isEmpty() && !package.isEmpty();
        QPushButton *button = addCell(layout, i, fields.value(0), iconsFolder() + icon,
                                      QLatin1String(GridLabelStyle), withButton);
        if (!button)
            continue;
        button->setProperty(OkaFile, package);
        connect(button, &QPushButton::clicked, this, &CFormTemplates::onLinkTemplatesClicked);
    }
}

// The first sixteen entries of the recent list whose packages still exist, without gaps.
void CFormTemplates::showRecentForm()
{
    qCDebug(lcTemplates) << Q_FUNC_INFO;
    m_recentLayout = newGrid(m_ui->recentsViewWidgetContents);
    m_recentCount = 0;
    // The list is cut to sixteen before the packages are looked up. If three of those sixteen are
    // gone, thirteen cells appear even when the list goes on.
    const QStringList files = QSettings().value(QStringLiteral("recentFileList")).toStringList().mid(0, RecentShown);
    for (const QString &file : files) {
        const QFileInfo info(file);
        if (!info.isFile())
            continue;
        QString previewName = info.fileName();
        // The preview is found by file name alone: with the extension .oka, house.oka gives
        // house.png in the folder of recent files. If there is no such picture, the blank icon
        // stands in.
        previewName.replace(CVariables::cacheFileExtension(), QStringLiteral(".png"));
        const QString preview = CAppPaths::recentFilesPath() + previewName;
        const QString icon = QFileInfo(preview).isFile() ? preview : iconsFolder() + QStringLiteral("blank.png");
        QString name = info.fileName();
        name.remove(CVariables::cacheFileExtension());
        // The cell index is the number of buttons made so far, not the position in the list, so a
        // skipped package leaves no hole.
        QPushButton *button = addCell(m_recentLayout, m_recentCount, name, icon,
                                      QLatin1String(GridLabelStyle), true);
        button->setProperty(OkaFile, file);
        connect(button, &QPushButton::clicked, this, &CFormTemplates::onLinkRecentClicked);
        ++m_recentCount;
    }
    m_ui->tab->setCurrentWidget(m_recentCount == 0 ? m_ui->tabTemplates : m_ui->tabRecents);
}

// One line a sample: title; image URL; link.
void CFormTemplates::showSamplesForm()
{
    // With no list on disk this only starts the download; onSamplesLoaded() calls the method again
    // when the list is there. m_samplesShown is set only past this point and keeps a later
    // download from laying a second grid over the first.
    if (!QFileInfo::exists(samplesListPath())) {
        downloadSamplesList();
        return;
    }
    m_samplesShown = true;
    QGridLayout *layout = newGrid(m_ui->sampleViewWidgetContents);
    const QStringList lines = readLines(samplesListPath());
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList fields = lines.at(i).split(QLatin1Char(';'));
        const QString image = sampleImagePath(QUrl(fields.value(1)));
        const QString icon = !image.isEmpty() && QFileInfo::exists(image)
                                 ? image
                                 : iconsFolder() + QStringLiteral("loading.png");
        QPushButton *button = addCell(layout, i, fields.value(0), icon, QLatin1String(SampleLabelStyle), true);
        button->setProperty(SampleLink, fields.value(2).trimmed());
        // The path is stored even while the image is not on disk yet and the loading icon is
        // shown, because onSampleImageLoaded() finds the button by it.
        button->setProperty(SampleImage, image);
        connect(button, &QPushButton::clicked, this, &CFormTemplates::onLinkSamplesClicked);
        m_sampleButtons << button;
    }
}

// Only the last part of the URL's path is kept: one ending in /a/house.png becomes house.png in
// the data folder. An empty result means "no image": showSamplesForm() then keeps the loading icon
// and onSamplesLoaded() fetches nothing for that line.
QString CFormTemplates::sampleImagePath(const QUrl &url)
{
    const QString name = url.fileName(QUrl::FullyDecoded);
    if (!isHttpLink(url) || name.isEmpty()
        || !CDataType::imageFileExtensions().contains(CDataType::extension(name), Qt::CaseInsensitive))
        return QString();
    return CAppPaths::appDataPath() + name;
}

void CFormTemplates::downloadSamplesList()
{
    const QString address = CEditorHooks::siteAddress(QStringLiteral("/assets/samples.txt"));
    if (address.isEmpty())
        return;
    m_samplesDownloader = new CDownloadManager(this);
    m_samplesDownloader->setMultiTask(true);
    connect(m_samplesDownloader, &CDownloadManager::downloadEnd, this, &CFormTemplates::onSamplesLoaded);
    m_samplesDownloader->doDownload(QUrl(address));
}

// Only images whose names are image names are fetched, so the list cannot overwrite itself or plant
// other files in the data folder.
void CFormTemplates::onSamplesLoaded(const QString &filename, int)
{
    // The list and the images are reported through the same signal of the same manager. The slots
    // must be swapped before the first image is requested, or a finished image would be read as a
    // list.
    disconnect(m_samplesDownloader, &CDownloadManager::downloadEnd, this, &CFormTemplates::onSamplesLoaded);
    connect(m_samplesDownloader, &CDownloadManager::downloadEnd, this, &CFormTemplates::onSampleImageLoaded);
    for (const QString &line : readLines(filename)) {
        const QUrl url(line.section(QLatin1Char(';'), 1, 1));
        if (!sampleImagePath(url).isEmpty())
            m_samplesDownloader->doDownload(url);
    }
    // After a refresh through downloadSamplesList() the existing grid stays as it is; new lines
    // appear in the next dialog created.
    if (!m_samplesShown)
        showSamplesForm();
}

void CFormTemplates::onSampleImageLoaded(const QString &filename, int)
{
    // The loop does not stop at the first match, as several samples may share an image. The paths
    // are compared as text, so the manager must report exactly what sampleImagePath() built.
    for (QPushButton *button : qAsConst(m_sampleButtons)) {
        if (button->property(SampleImage).toString() == filename)
            fitButtonToIcon(button, filename);
    }
}

void CFormTemplates::onLinkRecentClicked()
{
    const QString file = sender()->property(OkaFile).toString();
    // An entry without the package extension leaves the choice empty, and the dialog closes as if
    // nothing had been picked.
    if (file.contains(CVariables::cacheFileExtension()))
        m_selectedFile = file;
    close();
}

void CFormTemplates::onLinkTemplatesClicked()
{
    const QString file = sender()->property(OkaFile).toString();
    const QString blank = QStringLiteral("_blank") + CVariables::cacheFileExtension();
    // The blank project is tested first because its name also holds the package extension and
    // would otherwise be copied like a template. Its choice is the bare name, without a folder.
    if (file.contains(blank)) {
        m_selectedFile = blank;
    } else if (file.contains(CVariables::cacheFileExtension())) {
        const QString name = file.section(QLatin1Char('/'), -1);
        // The choice is the local copy, not the template itself. A package field houses/loft.oka
        // is looked up as loft.oka; a failed copy leaves the choice empty.
        m_selectedFile = CEditorUtils::getTemplateLocalCopy(name);
        if (m_selectedFile.isEmpty())
            qCWarning(lcTemplates) << "Unable to copy template" << file;
        CAnalytics::sendEvent(QStringLiteral("Templates"), QStringLiteral("New"), name, 0);
    }
    close();
}

// Only web links of the product's samples, tutorials and showcase are opened.
void CFormTemplates::onLinkSamplesClicked()
{
    const QString link = sender()->property(SampleLink).toString();
    const QUrl url(link);
    const bool known = link.contains(QLatin1String("varnholmskade/samples"))
                       || link.contains(QLatin1String("/learn/tutorials/"))
                       || link.contains(QLatin1String("/showcase/"));
    if (!known || !isHttpLink(url))
        return;
    CEditorHooks::openUrl(url);
    // The analytics get the last part of the link: one ending in /showcase/loft is reported as
    // loft.
    CAnalytics::sendEvent(QStringLiteral("Templates"), QStringLiteral("Sample"), link.section(QLatin1Char('/'), -1),
                          0);
}

// Connected by name in setupUi(), like any on_object_signal slot. It runs for clicks on the tab
// bar only, so the setCurrentWidget() calls elsewhere are not reported from here.
void CFormTemplates::on_tab_tabBarClicked(int index)
{
    if (index == m_ui->tab->indexOf(m_ui->tabTemplates))
        CAnalytics::sendAppview(QStringLiteral("templates"), QString(), QString());
    else if (index == m_ui->tab->indexOf(m_ui->tabSamples))
        CAnalytics::sendAppview(QStringLiteral("samples"), QString(), QString());
}

// The first showing keeps the tab chosen at creation (Templates when there is no recent package).
void CFormTemplates::showEvent(QShowEvent *event)
{
    if (m_shownBefore)
        m_ui->tab->setCurrentWidget(m_ui->tabRecents);
    m_shownBefore = true;
    // The dialog can be shown again; without this, closing it without a choice would still report
    // the one made before.
    m_selectedFile.clear();
    CAnalytics::sendAppview(QStringLiteral("templates"), QString(), QString());
    QDialog::showEvent(event);
}

void CFormTemplates::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
    emit closed();
}

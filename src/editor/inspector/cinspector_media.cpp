// CInspector: the media pickers. A choose button hands its kind of media and the target paths to the
// editor's data processor, which asks for the file and takes it to the targets; a clear button sends one
// property command that empties the property. The page icon can also be a screenshot of the view.
#include "cinspector.h"

#include "utilities/cappaths.h"
#include "utilities/csafepath.h"
#include "cbasepropertycommand.h"
#include "ceditordataprocessor.h"
#include "ceditorutils.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "styles/cstyle.h"
#include "cstylepropertycommand.h"
#include "propertycommandfactory.h"

#include <QDir>
#include <QPixmap>
#include <QTime>

namespace {
using Kind = CEditorDataProcessor::QueriedFileType;

// Style properties of the media cleared for the selection.
constexpr int pageItemBackgroundMedia = 9;
constexpr int pageItemMaskMedia = 19;
constexpr int pageItemOverlayMedia = 22;
constexpr int pageItemEffectMedia = 26;
constexpr int pageBackgroundMedia = 65;
constexpr int pageOverlayMedia = 67;
// Project-style properties.
constexpr int splashScreen = 0;
constexpr int splashIcon = 1;
// Page property.
constexpr int pageIconIndex = 6;
// The screenshot used as a page icon is this high.
constexpr int screenshotHeight = 400;

void browse(const CInspector *inspector, Kind kind, const QStringList &paths)
{
    if (CEditorDataProcessor *processor = inspector->dataProcessor())
        processor->browseForFile(kind, paths);
}

// Sends the command with the property emptied; a null command (no such object) sends nothing.
void sendCleared(CInspector *inspector, CAbstractGeneratedClassCommand *command, int index)
{
    if (!command)
        return;
    command->setPropertyValue(index, QString());
    emit inspector->execCommand(command);
}

void clearSelectedStyles(CInspector *inspector, int index)
{
    sendCleared(inspector, new CStylePropertyCommand(inspector->selectedPaths()), index);
}

void clearProjectStyle(CInspector *inspector, int index)
{
    sendCleared(inspector, createObjectPropertyCommand(CommandId::ProjectStyle, nullptr), index);
}
}

void CInspector::on_stylePageItemBackgroundMedia_clicked()
{
    browse(this, CEditorDataProcessor::QueriedStyleBlockBackgroundMedia, selectedPaths());
}

void CInspector::on_stylePageItemMaskMedia_clicked()
{
    browse(this, CEditorDataProcessor::QueriedStyleBlockMaskMedia, selectedPaths());
}

void CInspector::on_stylePageItemOverlayMedia_clicked()
{
    browse(this, CEditorDataProcessor::QueriedStyleBlockOverlayMedia, selectedPaths());
}

void CInspector::on_stylePageItemEffectMedia_clicked()
{
    browse(this, CEditorDataProcessor::QueriedStyleBlockEffectMedia, selectedPaths());
}

void CInspector::on_stylePageBackgroundMedia_clicked()
{
    browse(this, CEditorDataProcessor::QueriedStylePageBackgroundMedia, selectedPaths());
}

void CInspector::on_stylePageOverlayMedia_clicked()
{
    browse(this, CEditorDataProcessor::QueriedStylePageOverlayMedia, selectedPaths());
}

void CInspector::on_magazineStyleSplashScreen_clicked()
{
    browse(this, CEditorDataProcessor::QueriedSplashScreen, {magazine()->path()});
}

void CInspector::on_magazineStyleSplashIcon_clicked()
{
    browse(this, CEditorDataProcessor::QueriedSplashIcon, {magazine()->path()});
}

void CInspector::on_pageIcon_clicked()
{
    if (currentPage())
        browse(this, CEditorDataProcessor::QueriedPageIcon, selectedPaths());
}

void CInspector::on_stylePageItemBackgroundMediaClear_clicked()
{
    clearSelectedStyles(this, pageItemBackgroundMedia);
}

void CInspector::on_stylePageItemMaskMediaClear_clicked()
{
    clearSelectedStyles(this, pageItemMaskMedia);
}

void CInspector::on_stylePageItemOverlayMediaClear_clicked()
{
    clearSelectedStyles(this, pageItemOverlayMedia);
}

void CInspector::on_stylePageItemEffectMediaClear_clicked()
{
    clearSelectedStyles(this, pageItemEffectMedia);
}

void CInspector::on_stylePageBackgroundMediaClear_clicked()
{
    clearSelectedStyles(this, pageBackgroundMedia);
}

void CInspector::on_stylePageOverlayMediaClear_clicked()
{
    clearSelectedStyles(this, pageOverlayMedia);
}

void CInspector::on_magazineStyleSplashScreenClear_clicked()
{
    clearProjectStyle(this, splashScreen);
}

void CInspector::on_magazineStyleSplashIconClear_clicked()
{
    clearProjectStyle(this, splashIcon);
}

void CInspector::on_pageIconClear_clicked()
{
    if (CPage *page = currentPage())
        sendCleared(this, new CBasePropertyCommand(page), pageIconIndex);
}

void CInspector::on_takeScreenShot_clicked()
{
    CPage *page = currentPage();
    if (!page)
        return;
    // Named by the time of day; a second picture within the same second gets a name of its own.
    QDir().mkpath(CAppPaths::tempPath());
    const QString time = QTime::currentTime().toString(QStringLiteral("HHmmss"));
    const QString file = CSafePath::unusedFilePath(CAppPaths::tempPath(), time, QStringLiteral("jpg"));
    const QPixmap picture = CEditorUtils::grabQuickView();
    if (!picture.isNull())
        picture.scaledToHeight(screenshotHeight, Qt::SmoothTransformation).save(file);
    if (CEditorDataProcessor *processor = dataProcessor())
        processor->cacheFiles(CEditorDataProcessor::QueriedPageIcon, {page->path()}, {file});
}

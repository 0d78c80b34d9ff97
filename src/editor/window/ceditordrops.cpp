// The window's side of the media intake.
#include "ceditordrops.h"

#include "ccontentcontroller.h"
#include "ceditorhooks.h"
#include "ieditor.h"
#include "kinds/article/carticledelegate.h"
#include "pageedits.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "utilities/cdatatype.h"
#include "ui_ceditor.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QUrl>

namespace {
// The local paths of a drop text (URLs joined by ","), in order; parts that name no local file are left out.
QStringList localPaths(const QString &dropText)
{
    // QUrl::toLocalFile() gives an empty path for a URL that is not a local file and also for an
    // empty part. The text built by CEditorEventsFilter::dropText ends with a comma, so its last
    // part is always empty and is dropped here. Commas inside names arrive percent-encoded and are
    // decoded only after the split.
    QStringList paths;
    for (const QString &part : dropText.split(QLatin1Char(','))) {
        const QString path = QUrl(part).toLocalFile();
        if (!path.isEmpty())
            paths.append(path);
    }
    return paths;
}

// The file query for files dropped on a block of the widget kind: a gallery takes PDF and XPS files as
// pages (the first file decides); a PDF block takes none; the others as a new block of their kind asks.
CEditorDataProcessor::QueriedFileType queryForBlock(int kind, const QString &firstFile)
{
    if (kind == CBlock::Pdf)
        return CEditorDataProcessor::QueriedNone;
    // Section -1 is what follows the last dot, so "/a/scan.v2.pdf" gives "pdf". A path without a
    // dot gives the path itself, which matches neither suffix.
    const QString suffix = firstFile.section(QLatin1Char('.'), -1);
    if (kind == CBlock::Gallery && (suffix == QLatin1String("pdf") || suffix == QLatin1String("xps")))
        return CEditorDataProcessor::QueriedDelegatePdfFile;
    return fileQueryForNewBlock(kind);
}

// A modal question with the buttons Yes and No: true for Yes.
bool askYesNo(QMessageBox &box)
{
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // box.button() finds a button only once setStandardButtons() has created it, so the texts are
    // set afterwards.
    box.button(QMessageBox::Yes)->setText(QCoreApplication::translate("CEditor", "Yes"));
    box.button(QMessageBox::No)->setText(QCoreApplication::translate("CEditor", "No"));
    // Going through the hook lets a test answer without a window. Any result other than Yes, such
    // as dismissing the box, counts as No.
    return CEditorHooks::execMessageBox(box) == QMessageBox::Yes;
}

// The questions keep the main window's translation context.
QString translated(const char *text)
{
    // tr() of CEditorDrops would look the text up under that class's name, where the main window's
    // translations are not found.
    return QCoreApplication::translate("CEditor", text);
}
}

// Both pointers are kept without being owned and are used unchecked by the methods, so the host
// and the form must outlive this object.
CEditorDrops::CEditorDrops(IEditor *host, Ui::CEditor *form, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_form(form)
{
}

void CEditorDrops::dropFiles(const QString &dropText)
{
    // The empty path asks whether nothing is selected. If no page is shown either, the files are
    // still handed on, without a selection request.
    if (m_host->isPathSelected(QString())) {
        if (CPage *shown = CContentController::currentPage())
            emit selectionWanted({shown->path()});
    }
    // Lets the effects of the new selection that wait in the event queue run before the files are
    // announced, for at most 100 ms. Other handlers may run here too, so editor state read above
    // this line must not be relied on below it.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    emit filesDropped(localPaths(dropText));
}

void CEditorDrops::dropFilesOnBlock(const QString &dropText, int kind, const QStringList &blockPath)
{
    // A kind that takes no files has an empty list here, so nothing passes the filter and the
    // method ends without a signal. A mixed drop keeps its accepted files in their order, and the
    // first of them chooses the query in queryForBlock.
    const QStringList accepted = filesType(kind);
    QStringList files;
    for (const QString &file : localPaths(dropText)) {
        if (accepted.contains(CDataType::extension(file)))
            files.append(file);
    }
    if (files.isEmpty())
        return;
    if (kind != CBlock::Article) {
        emit filesDroppedOnBlock(queryForBlock(kind, files.first()), blockPath, files);
        return;
    }
    // All files are read before the text is touched, so an unreadable third file leaves the
    // article as it was instead of half extended.
    QByteArray bytes;
    for (const QString &file : qAsConst(files)) {
        QFile text(file);
        if (!text.open(QIODevice::ReadOnly))
            return;
        bytes += text.readAll();
    }
    // Only the first entry of blockPath is used for a text block. A missing block, or one whose
    // delegate is no CArticleDelegate, ends in a null pointer and the drop has no effect.
    CBlock *block = m_host->project()->blockByPath(blockPath.value(0));
    if (auto *article = qobject_cast<CArticleDelegate *>(block ? block->delegate() : nullptr))
        article->setText(article->text() + QString::fromUtf8(bytes));
}

QStringList CEditorDrops::filesType(int kind)
{
    // The numbers are the widget kinds as dropFilesOnBlock receives them. A kind added here must
    // also get a fitting query in queryForBlock, which is asked for every kind except Article.
    switch (kind) {
    case 0:
        return CDataType::textFileExtensions();
    case 1:
        return CDataType::imageFileExtensions() + CDataType::pdfFileExtensions();
    case 2:
        return CDataType::audioFileExtensions();
    case 6:
        return CDataType::videoFileExtensions();
    case 7:
        return CDataType::imageFileExtensions() + CDataType::videoFileExtensions();
    case 10:
        return CDataType::imageFileExtensions();
    default:
        return QStringList();
    }
}

void CEditorDrops::askGrouping()
{
    QMessageBox box(QMessageBox::NoIcon, QString(), translated("<h3>Group items into a single widget? </h3>"),
                    QMessageBox::NoButton, m_host->mainWindow());
    // The answer is stored in the intake and replaces the one given for an earlier drop.
    m_host->dataProcessor()->setBlockGrouping(askYesNo(box));
}

void CEditorDrops::askVideoConversion()
{
    QSettings settings;
    // The intake is not told anything on this path and keeps the setting it has. The stored "mp4"
    // value is read by CEditorMenuBuilder::checkPreferences.
    if (settings.value(QStringLiteral("dontAskMp4")).toBool())
        return;
    QMessageBox box(QMessageBox::NoIcon, QString(),
                    translated("<h3>Convert video for better compatibility?</h3>"), QMessageBox::NoButton,
                    m_host->mainWindow());
    box.setInformativeText(translated("<nobr>If you want your videos to have highest compatibility with "
                                      "target devices</nobr> (Mac OS X, older iOS versions or all Android "
                                      "devices)"));
    box.setCheckBox(new QCheckBox(translated("Remember my choice"), &box));
    const bool convert = askYesNo(box);
    // Both keys are written together, so a silenced question has a stored answer. Choosing No with
    // the box checked stores "dontAskMp4" true and "mp4" false, and unchecks the action; without
    // the check mark the answer reaches only the intake.
    if (box.checkBox()->isChecked()) {
        settings.setValue(QStringLiteral("dontAskMp4"), true);
        settings.setValue(QStringLiteral("mp4"), convert);
        m_form->actionConvert->setChecked(convert);
    }
    m_host->dataProcessor()->setVideoConversion(convert);
}

void CEditorDrops::setCurrentPage(CPage *page, bool busy)
{
    m_host->dataProcessor()->setCurrentPage(page);
    // The intake gets the page even while the editor is busy; only the drop area is blocked. A
    // null page disables it whatever busy says.
    m_form->dndWidget->setEnabled(page && !busy);
}

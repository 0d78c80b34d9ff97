// The main window's side of the media intake: files dropped on the view or on one block, text files
// appended to a text block, the grouping and video conversion questions, and the current page the intake
// adds to; and the widget buttons of the top bar dropped on the view.
#include "ceditor.h"

#include "kinds/article/carticledelegate.h"
#include "ccontentcontroller.h"
#include "utilities/cdatatype.h"
#include "ceditorhooks.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "pageedits.h"
#include "ui_ceditor.h"

#include <QAction>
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
    const QString suffix = firstFile.section(QLatin1Char('.'), -1);
    if (kind == CBlock::Gallery && (suffix == QLatin1String("pdf") || suffix == QLatin1String("xps")))
        return CEditorDataProcessor::QueriedDelegatePdfFile;
    return fileQueryForNewBlock(kind);
}

// A modal question with the buttons Yes and No: true for Yes.
bool askYesNo(QMessageBox &box)
{
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(CEditor::tr("Yes"));
    box.button(QMessageBox::No)->setText(CEditor::tr("No"));
    return CEditorHooks::execMessageBox(box) == QMessageBox::Yes;
}
}

void CEditor::addDragFiles(const QString &path)
{
    if (isPathSelected(QString())) {
        if (CPage *shown = CContentController::currentPage())
            setSelectedPaths({shown->path()});
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    emit addDragAndDropFiles(localPaths(path));
}

// The action's own handler adds the widget; the drop point tells addBlock where.
void CEditor::dropWidget(const QString &actionName, double x, double y)
{
    auto *action = findChild<QAction *>(actionName);
    if (!action || !CContentController::currentPage())
        return;
    m_dropPoint = QPointF(x, y);
    action->trigger();
    m_dropPoint.reset();
}

void CEditor::addDragFilesBlock(const QString &itemspaths, int type, const QStringList &blockPath)
{
    const QStringList accepted = filesType(type);
    QStringList files;
    for (const QString &file : localPaths(itemspaths)) {
        if (accepted.contains(CDataType::extension(file)))
            files.append(file);
    }
    if (files.isEmpty())
        return;
    if (type != CBlock::Article) {
        emit addDragAndDropFilesBlock(queryForBlock(type, files.first()), blockPath, files);
        return;
    }
    // Text files are appended at once, without an undo entry; one unreadable file cancels the whole drop.
    QByteArray bytes;
    for (const QString &file : qAsConst(files)) {
        QFile text(file);
        if (!text.open(QIODevice::ReadOnly))
            return;
        bytes += text.readAll();
    }
    CBlock *block = m_project->blockByPath(blockPath.value(0));
    if (auto *article = qobject_cast<CArticleDelegate *>(block ? block->delegate() : nullptr))
        article->setText(article->text() + QString::fromUtf8(bytes));
}

void CEditor::groupDialogActive()
{
    QMessageBox box(QMessageBox::NoIcon, QString(), tr("<h3>Group items into a single widget? </h3>"),
                    QMessageBox::NoButton, this);
    m_dataProcessor->setBlockGrouping(askYesNo(box));
}

void CEditor::whenDndVideoFinded()
{
    QSettings settings;
    if (settings.value(QStringLiteral("dontAskMp4")).toBool())
        return;
    QMessageBox box(QMessageBox::NoIcon, QString(), tr("<h3>Convert video for better compatibility?</h3>"),
                    QMessageBox::NoButton, this);
    box.setInformativeText(tr("<nobr>If you want your videos to have highest compatibility with target "
                              "devices</nobr> (Mac OS X, older iOS versions or all Android devices)"));
    box.setCheckBox(new QCheckBox(tr("Remember my choice"), &box));
    const bool convert = askYesNo(box);
    if (box.checkBox()->isChecked()) {
        settings.setValue(QStringLiteral("dontAskMp4"), true);
        settings.setValue(QStringLiteral("mp4"), convert);
        m_ui->actionConvert->setChecked(convert);
    }
    m_dataProcessor->setVideoConversion(convert);
}

void CEditor::whenCurrentPageChanged(CPage *newPage)
{
    m_dataProcessor->setCurrentPage(newPage);
    m_ui->dndWidget->setEnabled(newPage && !m_busy);
}

QStringList CEditor::filesType(int blockType)
{
    switch (blockType) {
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

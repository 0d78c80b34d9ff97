#include "kinds/pdfviewer/cpdfviewerdelegatescriptadaptor.h"

#include "tree/cblock.h"
#include "tree/cdownloads.h"
#include "blockdata/cblockprocessor.h"
#include "properties/cenums.h"
#include "tree/cmagazine.h"
#include "kinds/pdfviewer/cpdfviewerdelegate.h"
#include "rules/scriptaction.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

Q_LOGGING_CATEGORY(lcPdfViewerAdaptor, "core.scripting.adaptor.delegate")

namespace {
// A colour with alpha ("#" and eight hex digits) without its alpha; other texts as they are.
QString withoutAlpha(const QString &colour)
{
    return colour.size() > 7 ? QLatin1Char('#') + colour.mid(3, 6) : colour;
}

// The JSON text of a value list without its brackets: the arguments of a call.
QString callArguments(const QVariantList &values)
{
    const QByteArray json = QJsonDocument(QJsonArray::fromVariantList(values)).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}
}

CPdfViewerDelegateScriptAdaptor::CPdfViewerDelegateScriptAdaptor(CPdfViewerDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
{
    connectActions(staticMetaObject);
}

CPdfViewerDelegate *CPdfViewerDelegateScriptAdaptor::viewer() const
{
    return static_cast<CPdfViewerDelegate *>(delegate());
}

CDownloads *CPdfViewerDelegateScriptAdaptor::downloads() const
{
    auto *processor = qobject_cast<CBlockProcessor *>(delegate()->parent());
    CMagazine *project = processor && processor->block() ? processor->block()->magazine() : nullptr;
    return project ? project->downloadManager() : nullptr;
}

QString CPdfViewerDelegateScriptAdaptor::fitName(int fillMode)
{
    switch (fillMode) {
    case CEnums::PreserveAspectCrop: return QStringLiteral("page-width");
    case CEnums::PreserveAspectFit: return QStringLiteral("page-height");
    default: return QStringLiteral("auto");
    }
}

QVariantList CPdfViewerDelegateScriptAdaptor::settingsArguments(const QString &borderColor,
                                                                const QString &backgroundColor,
                                                                double projectHeight, int fillMode) const
{
    return {viewer()->pdfBorderWidth(), withoutAlpha(borderColor), viewer()->isPdfBorderShadow(),
            qRound(viewer()->pdfPadding() * projectHeight), withoutAlpha(backgroundColor), fitName(fillMode)};
}

QString CPdfViewerDelegateScriptAdaptor::settingsScript(const QString &borderColor,
                                                        const QString &backgroundColor, double projectHeight,
                                                        int fillMode) const
{
    return QStringLiteral("settings(%1)")
        .arg(callArguments(settingsArguments(borderColor, backgroundColor, projectHeight, fillMode)));
}

QString CPdfViewerDelegateScriptAdaptor::openScript(const QString &base64)
{
    return QStringLiteral("PDFViewerApplication.abc(%1)").arg(callArguments({base64}));
}

bool CPdfViewerDelegateScriptAdaptor::applyReport(const QString &report)
{
    const QStringList fields = report.split(QLatin1Char(';'));
    const QString state = fields.size() == 3 ? fields.at(2) : QString();
    const bool loaded = state == QLatin1String("loaded");
    if (loaded)
        emit eventPdfLoaded();
    else if (state == QLatin1String("error"))
        emit eventPdfError();
    if (fields.size() < 2)
        return loaded;
    const int page = fields.at(0).toInt();
    const int count = fields.at(1).toInt();
    const int oldPage = viewer()->pdfCurrentPage();
    const int oldCount = viewer()->pdfPageCount();
    qCDebug(lcPdfViewerAdaptor) << "pdfCurrentPage" << oldPage << oldCount << page << count;
    viewer()->setPdfCurrentPage(page);
    viewer()->setPdfPageCount(count);
    if (page != oldPage || count != oldCount || loaded)
        emit eventPdfPage();
    return loaded;
}

void CPdfViewerDelegateScriptAdaptor::doActionOpenFile(QString filename)
{
    beginScriptAction(lcPdfViewerAdaptor(), "doActionOpenFile", filename);
    if (filename.startsWith(QLatin1String("http://")) || filename.startsWith(QLatin1String("https://"))) {
        CDownloads *manager = downloads();
        if (!manager) {
            emit eventPdfError();
            return;
        }
        const QUrl url(filename);
        const QString saved = manager->saveFileName(url);
        if (QFile::exists(saved)) {
            viewer()->setPdfFile(saved);
            return;
        }
        m_pendingPath = saved;
        connect(manager, &CDownloads::downloadEnd, this,
                &CPdfViewerDelegateScriptAdaptor::onDownloadFinished, Qt::UniqueConnection);
        connect(manager, &CDownloads::downloadError, this,
                &CPdfViewerDelegateScriptAdaptor::whenDownloadFailed, Qt::UniqueConnection);
        manager->doDownload(url);
        return;
    }
    m_pendingPath.clear();
    const QString path = filename.startsWith(QLatin1String("file:")) ? QUrl(filename).toLocalFile()
                                                                      : filename;
    if (!path.isEmpty() && QFile::exists(path))
        viewer()->setPdfFile(path);
    else
        emit eventPdfError();
}

void CPdfViewerDelegateScriptAdaptor::onDownloadFinished(QString filename, int filesize)
{
    qCDebug(lcPdfViewerAdaptor) << Q_FUNC_INFO << filename << filesize;
    if (m_pendingPath.isEmpty() || filename != m_pendingPath)
        return;
    m_pendingPath.clear();
    doActionOpenFile(filename);
}

void CPdfViewerDelegateScriptAdaptor::whenDownloadFailed()
{
    if (m_pendingPath.isEmpty())
        return;
    m_pendingPath.clear();
    emit eventPdfError();
}

void CPdfViewerDelegateScriptAdaptor::doActionOpenBase64(QString base64)
{
    beginScriptAction(lcPdfViewerAdaptor(), "doActionOpenBase64", base64.size());
}

void CPdfViewerDelegateScriptAdaptor::doActionGotoPage(int number)
{
    beginScriptAction(lcPdfViewerAdaptor(), "doActionGotoPage", number);
}

void CPdfViewerDelegateScriptAdaptor::doActionNextPage()
{
    beginScriptAction(lcPdfViewerAdaptor(), "doActionNextPage");
}

void CPdfViewerDelegateScriptAdaptor::doActionPrevPage()
{
    beginScriptAction(lcPdfViewerAdaptor(), "doActionPrevPage");
}

void CPdfViewerDelegateScriptAdaptor::doActionZoomIn()
{
    beginScriptAction(lcPdfViewerAdaptor(), "doActionZoomIn");
}

void CPdfViewerDelegateScriptAdaptor::doActionZoomOut()
{
    beginScriptAction(lcPdfViewerAdaptor(), "doActionZoomOut");
}

void CPdfViewerDelegateScriptAdaptor::doActionFitWidth()
{
    beginScriptAction(lcPdfViewerAdaptor(), "doActionFitWidth");
}

void CPdfViewerDelegateScriptAdaptor::doActionFitHeight()
{
    beginScriptAction(lcPdfViewerAdaptor(), "doActionFitHeight");
}

// The script face of a PDF viewer: open a document from a local path, a web address or base64 text,
// move through the pages, zoom and fit. The view shows the document in the engine's PDF viewer page;
// the texts it runs in that page and the reading of the page's reports are built here.
#pragma once

#include "kinds/cdelegatescriptadaptor.h"

#include <QVariantList>

class CDownloads;
class CPdfViewerDelegate;

class CORE_EXPORT CPdfViewerDelegateScriptAdaptor : public CDelegateScriptAdaptor
{
    Q_OBJECT

public:
    explicit CPdfViewerDelegateScriptAdaptor(CPdfViewerDelegate *delegate);

    // The page's fit for a fill mode: "page-width" (PreserveAspectCrop), "page-height"
    // (PreserveAspectFit), else "auto".
    Q_INVOKABLE static QString fitName(int fillMode);
    // The arguments of the page's settings call: border width, border colour without its alpha, shadow,
    // spacing in pixels (pdfPadding times the project view's height, rounded), background colour
    // without its alpha, fit name. The colours are resolved colour texts.
    Q_INVOKABLE QVariantList settingsArguments(const QString &borderColor, const QString &backgroundColor,
                                               double projectHeight, int fillMode) const;
    // The script text of the settings call; every argument enters it as JSON data.
    Q_INVOKABLE QString settingsScript(const QString &borderColor, const QString &backgroundColor,
                                       double projectHeight, int fillMode) const;
    // The script text that opens a document given as base64 text; the text enters it as a JSON string.
    Q_INVOKABLE static QString openScript(const QString &base64);
    // Reads a report of the page ("page;count" or "page;count;loaded|error"): raises eventPdfLoaded or
    // eventPdfError for a state, stores the page and the count, and raises eventPdfPage when one of
    // them changed or the document has just loaded. True when the document has just loaded (the view
    // then sends its settings again).
    Q_INVOKABLE bool applyReport(const QString &report);

signals:
    void eventPdfLoaded();
    void eventPdfError();
    void eventPdfPage();

    void actionOpenFile(QString filename);
    void actionOpenBase64(QString base64);
    void actionGotoPage(int number);
    void actionNextPage();
    void actionPrevPage();
    void actionZoomIn();
    void actionZoomOut();
    void actionFitWidth();
    void actionFitHeight();

protected slots:
    // A web address ("http://" or "https://", as written) opens its saved file when there is one, else
    // downloads it and opens it once that download ends; anything else is a local path (a "file:" URL
    // is read as its local file) and opens when the file exists, else raises eventPdfError.
    void doActionOpenFile(QString filename);
    void doActionOpenBase64(QString base64);
    void doActionGotoPage(int number);
    void doActionNextPage();
    void doActionPrevPage();
    void doActionZoomIn();
    void doActionZoomOut();
    void doActionFitWidth();
    void doActionFitHeight();
    // Opens the finished download when it is the one this viewer waits for.
    void onDownloadFinished(QString filename, int filesize);

private:
    CPdfViewerDelegate *viewer() const;
    // The download manager of the block's project; null outside a project.
    CDownloads *downloads() const;
    // A failed download ends the wait with eventPdfError.
    void whenDownloadFailed();

    // The saved path of the requested download; empty while nothing is pending.
    QString m_pendingPath;
};

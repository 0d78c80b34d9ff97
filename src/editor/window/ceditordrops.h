// The window's side of the media intake: files dropped on the view or on one block, text files appended to
// a text block, the grouping and video conversion questions, and the current page the intake adds to. The
// main window owns it and passes its notices on to the intake; it reaches the project and the intake through
// the editor host.
#pragma once

#include "ceditordataprocessor.h"

#include <QObject>
#include <QStringList>

class CPage;
class IEditor;
namespace Ui {
class CEditor;
}

class CEditorDrops : public QObject
{
    Q_OBJECT

public:
    CEditorDrops(IEditor *host, Ui::CEditor *form, QObject *parent = nullptr);

    // Files dropped on the view (URLs joined by ","): with nothing selected the page shown is selected first,
    // so the intake adds them there. Parts that name no local file are left out.
    void dropFiles(const QString &dropText);
    // Files dropped on the block at blockPath of the widget kind; only the files of the kind's extensions
    // count. A text block appends the text files' contents at once, without an undo entry (one unreadable
    // file cancels the whole drop); the other kinds hand them to the intake with the kind's file query.
    void dropFilesOnBlock(const QString &dropText, int kind, const QStringList &blockPath);
    // The accepted file extensions of a widget kind (by its number); none for the kinds that take no files.
    static QStringList filesType(int kind);

    // Whether the intake groups the dropped items into one widget: the user is asked.
    void askGrouping();
    // Whether the intake converts dropped videos: the user is asked unless a remembered answer holds; the
    // remembered answer also sets the action "Convert".
    void askVideoConversion();
    // The intake adds to the page; dropping is possible while there is one and the editor is not busy.
    void setCurrentPage(CPage *page, bool busy);

signals:
    void selectionWanted(const QStringList &paths);
    void filesDropped(const QStringList &files);
    void filesDroppedOnBlock(CEditorDataProcessor::QueriedFileType query, const QStringList &blockPath,
                             const QStringList &files);

private:
    IEditor *m_host;
    Ui::CEditor *m_form;
};

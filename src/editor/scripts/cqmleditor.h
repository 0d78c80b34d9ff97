// The user code panel of the bottom pane: edits an object's QML file from the cache, saves it beside
// the object's file under a "-new.qml" name for the engine to pick up, and shows the engine's log lines
// about files in the cache.
#pragma once

#include "ccodeeditor.h"

class QHBoxLayout;
class QPlainTextEdit;
class QSpacerItem;

class CQmlEditor : public CCodeEditor
{
    Q_OBJECT

public:
    explicit CQmlEditor(QWidget *parent = nullptr);

    // Asks about unsaved code first, then shows the file named relative to the cache folder; a name that
    // leaves the cache folder shows nothing, and nothing is saved until another file is set.
    void setFileName(const QString &fileName, const QString &basePath);
    // Saves the code as "<file>-new.qml" with a trailing space on every other run, so each run changes
    // the file; gives the new run toggle. A failed save keeps the edits and the toggle.
    bool saveAndRun();
    void checkUnsavedChanges();
    void setCodeAreaVisible(bool visible);
    void setEditorShown(bool shown) { m_editorShown = shown; }
    bool isEditorShown() const { return m_editorShown; }
    QString fileName() const { return m_fileName; }
    QString basePath() const { return m_basePath; }

public slots:
    void clearLog();
    // The host's play mode: hidden while it lasts, shown again after it when the panel was open.
    void hideOrShowOnPlaymode(bool playmode);

protected:
    void hideEvent(QHideEvent *event) override;

private slots:
    void onLoggerMessage(QString msg, QString file);

private:
    QString m_fileName;
    QString m_basePath;
    QPlainTextEdit *m_log = nullptr;
    QHBoxLayout *m_layout = nullptr;
    QSpacerItem *m_spacer = nullptr;
    bool m_runToggle = false;
    bool m_editorShown = false;
};

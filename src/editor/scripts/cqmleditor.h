// Stand-in: the user code editor panel of the bottom pane. Until the scripts area builds it, it is an
// empty panel that remembers whether it is meant to be shown.
#pragma once

#include <QWidget>

class CQmlEditor : public QWidget
{
    Q_OBJECT

public:
    explicit CQmlEditor(QWidget *parent = nullptr);
    void setEditorShown(bool shown) { m_editorShown = shown; }
    bool isEditorShown() const { return m_editorShown; }

signals:
    // The code editor saved the file.
    void saved(const QString &fileName);

public slots:
    void clearLog();

private:
    bool m_editorShown = false;
};

// Stand-in: the visual scripts table panel ("scriptsEditor") of the bottom pane. Until the scripts area
// builds it, it is an empty panel that keeps the object it is given.
#pragma once

#include <QPointer>
#include <QWidget>

class CBase;
class CUndoCommand;

class CScriptsEditor : public QWidget
{
    Q_OBJECT

public:
    explicit CScriptsEditor(QWidget *parent = nullptr);
    CBase *base() const { return m_base; }

signals:
    void showed();
    void closed();
    void execCommand(CUndoCommand *command);
    void showHelp(const QString &url);

public slots:
    void setBase(CBase *base);
    void addScript();
    void removeScript();
    void duplicateScript();
    void runCurrentScript();
    void copyScriptToClipboard();
    void on_showAll_toggled(bool showAll);

private:
    QPointer<CBase> m_base;
};

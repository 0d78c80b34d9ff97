// Stand-in: the visual scripts table panel ("scriptsEditor") of the bottom pane. Until the scripts area
// builds the full dialog, it shows the scripts table of the object it is given through the filter model,
// adds and removes rules, and passes the model's undo commands on.
#pragma once

#include <QPointer>
#include <QWidget>

class CBase;
class CScriptsFilterModel;
class CScriptsModel;
class CUndoCommand;
class QTableView;

class CScriptsEditor : public QWidget
{
    Q_OBJECT

public:
    explicit CScriptsEditor(QWidget *parent = nullptr);
    CBase *base() const { return m_base; }
    CScriptsModel *model() const { return m_model; }
    CScriptsFilterModel *filterModel() const { return m_filter; }
    QTableView *table() const { return m_table; }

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
    CScriptsModel *m_model = nullptr;
    CScriptsFilterModel *m_filter = nullptr;
    QTableView *m_table = nullptr;
};

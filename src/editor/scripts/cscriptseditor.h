// The editor's visual scripts window: the table of the script rules of the current object (or of all rules
// of the page) beside a details pane with four tabs for the selected rule: its arguments, its condition, its
// animation and its repeats. It owns the scripts model and its filter, writes nothing itself (every change
// goes through the model, which emits an undo command that the dialog passes on) and offers the slots that
// the main window's own buttons drive.
#pragma once

#include "tree/cbase.h"

#include <QDialog>
#include <QLoggingCategory>
#include <QModelIndex>
#include <QPointer>
#include <QVector>

class CScriptArgumentEditor;
class CScriptEntry;
class CScriptsFilterModel;
class CScriptsModel;
class CTableView;
class CUndoCommand;

namespace Ui {
class CScriptsEditor;
}

Q_DECLARE_LOGGING_CATEGORY(lcScriptsEditor)

class CScriptsEditor : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(CBase *base READ base WRITE setBase NOTIFY baseChanged)

public:
    explicit CScriptsEditor(QWidget *parent = nullptr);
    ~CScriptsEditor() override;

    CBase *base() const { return m_base; }
    CScriptsModel *model() const { return m_model; }
    CScriptsFilterModel *filterModel() const { return m_filter; }
    CTableView *table() const;
    // The selected rule: a cell of the filter model, and its row in the scripts model (-1 for none).
    QModelIndex currentIndex() const { return m_currentIndex; }
    int currentRow() const { return m_currentRow; }

signals:
    void execCommand(CUndoCommand *command);
    void baseChanged(CBase *newBase);
    void showed();
    void closed();
    void showHelp(const QString &url);
    void tableSize(const QSize &size);

public slots:
    void setBase(CBase *newBase);
    void duplicateScript();
    void on_showAll_toggled(bool checked);
    void addScript();
    void removeScript();
    void showArgumentTab();
    void runCurrentScript();
    void copyScriptToClipboard();

protected slots:
    void on_pushButtonInfo_clicked();
    void whenModelLayoutChanged();
    void whenModelResetted();
    void whenSelectionRowChanged(const QModelIndex &index);
    void setActiveIndex(const QModelIndex &index);
    void whenContextMenuRequested(const QPoint &pos);
    void whenModelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                              const QVector<int> &roles);
    void updateTableSize();

private slots:
    void on_dataAnimationType_currentIndexChanged(int index);
    void on_dataAnimationDuration_valueChanged(int newDuration);
    void on_dataRepeats_valueChanged(int newRepeats);
    void on_dataRepeatInterval_valueChanged(int newRepeatInterval);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setupTable();
    void createArgumentEditors(QWidget *container, bool condition, QVector<CScriptArgumentEditor *> &editors);
    void updateRowDetails();
    void updateTabColors(const CScriptEntry &entry);
    // Selects the table row of a scripts model row (which makes its rule current), logged for the caller.
    void selectSourceRow(int row, const char *caller);
    // Writes a value of the details pane to a cell of the current row (ValueRole).
    void writeCurrentRow(int column, const QVariant &value);

    Ui::CScriptsEditor *ui;
    CScriptsModel *m_model;
    CScriptsFilterModel *m_filter;
    QPointer<CBase> m_base;
    QModelIndex m_currentIndex;
    QVector<CScriptArgumentEditor *> m_argumentEditors;
    QVector<CScriptArgumentEditor *> m_conditionEditors;
    int m_currentRow = -1;
    bool m_showAll = false;
};

// Stand-in: the content tree model of the project. Until the content area builds it, it shows no rows;
// it keeps the project and the row font it is given and offers the signals the main window connects.
#pragma once

#include <QAbstractItemModel>
#include <QFont>
#include <QStringList>

class CBase;
class CProject;
class CUndoCommand;

class CEditorContentModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    CEditorContentModel(QObject *parent, bool mainModel);

    void setProject(CProject *project) { m_project = project; }
    CProject *project() const { return m_project; }
    void setFont(const QFont &font) { m_font = font; }
    void setResetInProgress(bool inProgress) { m_resetInProgress = inProgress; }
    bool isResetInProgress() const { return m_resetInProgress; }
    bool isMainModel() const { return m_mainModel; }

    QModelIndex indexOf(CBase *base, int column = 0) const;
    // Inserts item under parent at row; returns the inserted object, or null when nothing was inserted.
    CBase *insertItem(const QModelIndex &parent, CBase *item, int row);
    void updateCurrentIds();
    // Whether an object id occurs twice in the project.
    bool hasDuplicateIds() const;
    void fixDuplicateIds();

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

signals:
    void execCommand(CUndoCommand *command);
    void emitItemAdded(CBase *item);
    void wantMoveRows(const QStringList &paths, const QString &newParentPath, int destRow);

private:
    CProject *m_project = nullptr;
    QFont m_font;
    bool m_mainModel = false;
    bool m_resetInProgress = false;
};

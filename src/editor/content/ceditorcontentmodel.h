// The editable content tree of the open project: the content model plus every structural change of the
// document (insert, take out, move, replace a page), announced to the views around each change and to the
// program as structure notices. Titles typed and boxes checked in the tree become undo commands handed out
// through execCommand. It also numbers the default titles of new objects, repairs duplicate ids and owns
// the tree's drag data and drops.
#pragma once

#include "ccontentmodel.h"

#include <QMap>

class CPage;
class CUndoCommand;
class QPixmap;

class CEditorContentModel : public CContentModel
{
    Q_OBJECT
    Q_PROPERTY(bool dataTransactionInProgress READ isDataTransactionInProgress WRITE
                   setDataTransactionInProgress NOTIFY dataTransactionInProgressChanged)

public:
    // A main model becomes the one mainInstance answers (and CContentModel's) until it is destroyed.
    CEditorContentModel(QObject *parent, bool mainModel);
    ~CEditorContentModel() override;

    static CEditorContentModel *mainInstance();

    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    // Hands the drop to the editor's move or to the importer; false always, so that no view removes the
    // dragged rows itself.
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    // Deletes the objects of the existing rows; false, changing nothing, when no row exists.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                  const QModelIndex &destinationParent, int destinationChild) override;

    // Inserts item under the parent index's object at row (the root for an invalid index); returns it, or
    // null with nothing announced when the parent cannot hold it (the caller keeps the item then).
    CBase *insertItem(const QModelIndex &parent, CBase *item, int row);
    // Takes each object out of its parent without deleting it; false at the first one without parent.
    bool takeBases(const QList<CBase *> &bases);
    // Takes the index's object out of the tree, announced like a removal, and hands it over standalone
    // (no parent, the caller owns it); null for an index of no object or of the root.
    CBase *takeItem(const QModelIndex &index);
    // Moves the objects with these ids under the object at parentPath from row on (appended for a negative
    // row or one past the end). False, changing nothing, when an id names no page, group or block or when
    // the parent cannot hold them.
    bool moveBases(const QList<uint> &ids, const QString &parentPath, int row);
    // Moves each object to its own path, the paths filled in ascending order. An object whose new parent
    // names nothing goes back where it was (logged). False when the lists do not match.
    bool moveBasesToPaths(const QList<uint> &ids, const QStringList &paths);
    // The page takes the source's content, the children's ids included; it keeps its own id.
    void replacePage(CPage *page, CPage *source);

    // The number for the default title of a new object like base.
    int currentId(CBase *base) const;
    void updateCurrentIds();
    // Whether an object id occurs twice in the project.
    bool hasDuplicateIds() const;
    // Every object whose id occurred earlier in the tree gets a new id; the message line is cleared then.
    void fixDuplicateIds();

    bool isDataTransactionInProgress() const { return m_transactionInProgress; }
    void setDataTransactionInProgress(bool inProgress);

signals:
    void execCommand(CUndoCommand *command);
    void dataTransactionInProgressChanged(bool inProgress);
    void emitItemAdded(CBase *item);

protected slots:
    void whenModelReset();
    void whenRowsAdded(const QModelIndex &parent, int first, int last);
    void whenRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void whenTitleChanged();
    void onItemVisibleChanged();

private:
    void raiseCurrentId(const CBase *base);
    // Connects (or disconnects) the title and visibility of the object and everything below it.
    void linkSubtree(CBase *base, bool connectIt);
    void linkObject(CBase *base, bool connectIt);
    // Inserts the detached object under parent at the row it lands on, announced: that row, or -1 when
    // refused.
    int insertAnnounced(CBase *parent, CBase *item, int row);
    // Hands a tree edit out, or keeps it under the running transaction.
    void sendCommand(CUndoCommand *command);
    CUndoCommand *transactionCommand() const;

    int m_pageCounter = 0;
    int m_groupCounter = 1;
    QMap<int, int> m_blockCounters;
    bool m_transactionInProgress = false;
    bool m_ownsTransaction = false;
    CUndoCommand *m_transactionCommand = nullptr;
};

// A pixmap of the file scaled into the size (aspect ratio kept), kept in the global pixmap cache.
QPixmap cachedIconPixmap(const QString &file, const QSize &size);
// The script mark (icon 0) or the user-code mark (any other icon) at the size, cached the same way.
QPixmap designerIconPixmap(int icon, const QSize &size);

// The read-only item model of a project's document tree: one column, the magazine as the invalid root
// index, every other index pointing at its document object. It keeps no copy of the document; every
// answer is read from the objects when asked. The structure notices of the tree edits are sent from here.
#pragma once

#include <QAbstractItemModel>
#include <QFont>
#include <QHash>
#include <QLoggingCategory>
#include <QStringList>

class CBase;
class CProject;

Q_DECLARE_LOGGING_CATEGORY(lcContentModelRw)

class CContentModel : public QAbstractItemModel
{
    Q_OBJECT
    Q_PROPERTY(bool isResetInProgress READ isResetInProgress NOTIFY resetInProgressChanged)

public:
    // The fields of baseData.
    enum BaseField { TypeField = 0, IconField = 1, TitleField = 2, VisibleField = 3, PathField = 4 };

    // A main model becomes the one mainInstance answers until it is destroyed.
    CContentModel(QObject *parent, bool mainModel);
    ~CContentModel() override;

    static CContentModel *mainInstance();

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void setProject(CProject *project);
    CProject *project() const { return m_project; }
    CBase *baseById(uint id, CBase *start = nullptr) const;
    CBase *baseByPath(const QString &path) const;
    // The index's object; the root for an invalid index.
    CBase *baseByIndex(const QModelIndex &index) const;
    // Invalid for the magazine and (with a warning) for null.
    QModelIndex indexOf(CBase *base, int column = 0) const;
    // Invalid for a path without numbers and for one that leaves the tree; blanks around numbers are skipped.
    QModelIndex indexByPath(const QString &path) const;
    QVariant baseData(const QModelIndex &index, int field) const;

    // Without a font the model answers no font role.
    void setFont(const QFont &font);
    // The object shown in bold (the page on display); 0 for none.
    void setBoldBaseId(uint id);
    uint boldBaseId() const { return m_boldBaseId; }
    bool isResetInProgress() const { return m_resetInProgress; }

public slots:
    void reset();

signals:
    void resetInProgressChanged(bool arg);
    // Asks the editor to move objects; the models of the tree never emit it themselves.
    void wantMoveRows(const QStringList &paths, const QString &newParentPath, int destRow);

protected:
    // Sends CProject::structureChanged for the path, or keeps it while notices are delayed.
    void notifyStructure(const QString &path);
    void delayStructureNotices();
    // Sends the kept paths, each once, in the order first kept.
    void endStructureNoticeDelay();
    CBase *root() const { return m_root; }

private slots:
    void setResetInProgress(bool newState);

private:
    QString toolTip(CBase *base) const;
    int rowOf(const CBase *base) const;
    void announceFont(uint id);

    QStringList m_pendingNotices;
    QFont m_font;
    bool m_fontSet = false;
    CProject *m_project = nullptr;
    CBase *m_root = nullptr;
    uint m_boldBaseId = 0;
    bool m_resetInProgress = false;
    bool m_noticesDelayed = false;
    bool m_mainModel = false;
    // Rows of objects as last found; each is checked against the parent before it is trusted.
    mutable QHash<const CBase *, int> m_rows;
};

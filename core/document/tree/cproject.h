// The open project: owns the project root, loads and saves it as a document, resets it, finds its
// objects by id and path, and reports the platform features it uses.
#pragma once

#include "coreglobal.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVector>

class CBase;
class CBlock;
class CItemsContainer;
class CMagazine;
class CPage;
class CPagesContainer;
class CScriptAdaptor;
class CScriptEngine;
class IDocumentFormat;

class CORE_EXPORT CProject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool resetInProgress READ isResetInProgress NOTIFY resetInProgressChanged)
    Q_PROPERTY(bool scriptingEnabled READ scriptingEnabled WRITE setScriptingEnabled NOTIFY scriptingEnabledChanged)
    Q_PROPERTY(uint loadedFormat READ loadedFormat CONSTANT)

public:
    // With registered true this project becomes the one instance() answers.
    explicit CProject(QObject *parent = nullptr, bool registered = false);
    ~CProject() override;

    // The registered project, or null (also after it was destroyed).
    static CProject *instance() { return m_instance; }
    static void setInstance(CProject *project) { m_instance = project; }

    CMagazine *magazine() const { return m_magazine; }
    CBase *magazineBase() const;
    CScriptEngine *scriptEngine() const { return m_scriptEngine; }
    uint loadedFormat() const { return m_loadedFormat; }
    Q_INVOKABLE int latestVersion() const;
    // The format version of the document the last load read, also of one it refused; -1 when the data
    // was no document file.
    int lastReadFormat() const;
    bool isResetInProgress() const { return m_resetInProgress; }
    bool scriptingEnabled() const { return m_scriptingEnabled; }

    QByteArray generateFileContent(bool exportFile = false) const;
    QByteArray generateXmlContent() const;
    QByteArray initialXmlContent() const;
    // The reason of the last failed load or save, for messages.
    QString errorText() const { return m_error; }

    // The first object in depth-first pre-order, from the root of searchIn's tree (the project root by
    // default), whose id is id; null when there is none. Lookups in the project's own tree use an index.
    CBase *baseById(uint id, CBase *searchIn = nullptr) const;
    // Adds an object just inserted into the tree, and everything below it, to the index baseById
    // answers from, so that finding them needs no walk of the whole project. Objects whose rows the
    // insertion shifted, and ids held twice, are found by a walk at their next lookup, as before.
    // An inserted id that another object of the tree already holds is remembered, so that
    // hasRepeatedIds needs no walk while no such insertion happened since the last walk.
    // index: root's place in its parent where the caller knows it (else it is looked up).
    void indexInsertedSubtree(CBase *root, int index = -1) const;
    // Whether two objects below the project root (or the root and one of them) hold the same id. Answered
    // from the index while it covers the whole tree and no insertion brought an id it already held;
    // otherwise by one walk, which also rebuilds the index.
    bool hasRepeatedIds() const;
    // Tells the index that ids of objects in the tree changed (a renumbering): the next question walks.
    void forgetIdIndex() const;
    CBase *baseByPath(const QString &path) const;
    CBlock *blockByPath(const QString &path) const;
    CPage *pageByPath(const QString &path) const;
    CPagesContainer *containerByPath(const QString &path) const;
    CItemsContainer *itemsContainerByPath(const QString &path) const;

    // Runs the adaptor's activation once the reset or load in progress ends, after the receivers of
    // resetInProgressChanged(false), in the order the adaptors asked; the caller asks once per reset.
    // One list instead of a connection per object: a load of a large project defers every object's.
    void activateAfterReset(CScriptAdaptor *adaptor);

    // The platform features the project uses, as "key;" texts in key order.
    QString getDependencyInfo() const;
    void updateLastUniqueId();
    void updatePagesCount();

signals:
    void resetInProgressChanged(bool newState);
    void scriptingEnabledChanged(bool enabled);
    void structureChanged(const QString &basePath);
    void projectDataLoaded(bool success);

public slots:
    // Refused (false, nothing changes) while another load or reset of this project is running.
    bool loadFromData(const QByteArray &data, bool importArticleImgBlocks);
    bool loadFromFile(const QString &fileName);
    // Writes through a temporary file: a failed write leaves an existing file as it was.
    bool saveToFile(const QString &fileName, bool exportFile = false);
    void reset();
    bool testModelFile(const QString &fileName);
    void reloadScripts();
    void setScriptingEnabled(bool newEnabled);
    void updateDatabase(const QString &database);

protected slots:
    void beginReset();
    void endReset();
    void qmlMagazineLoaded();

protected:
    void setResetInProgress(bool value);
    void updateDatabases(CMagazine *magazine);
    void updateLastUniqueIds(CMagazine *magazine);

private:
    void fillDeviceVariables();
    void runActivationsAfterReset();
    void rebuildIdIndex() const;
    // True while the object is still where the index saw it, at every level up to the project root.
    bool isIndexedInTree(const CBase *object) const;
    // True while the object is in the project's tree, wherever it moved since the index saw it.
    bool isInTree(const CBase *object) const;

    static CProject *m_instance;

    CMagazine *m_magazine = nullptr;
    IDocumentFormat *m_xmlData = nullptr;
    CScriptEngine *m_scriptEngine = nullptr;
    uint m_loadedFormat;
    bool m_resetInProgress = false;
    bool m_scriptingEnabled = false;
    bool m_busy = false;
    QString m_error;
    // The adaptors whose activation waits for the end of the reset in progress (null once deleted).
    QVector<QPointer<CScriptAdaptor>> m_activationsAfterReset;
    // Id -> object below the project root, the first of an id in pre-order, and each object's index in
    // its parent. A hit is checked (the object lives, has the id and every level up to the root still
    // holds it where it was); a miss or a stale hit rebuilds both.
    mutable QHash<uint, QPointer<CBase>> m_idIndex;
    mutable QHash<const CBase *, int> m_indexInParent;
    // Ids held twice at the last walk or brought in again by an insertion since; while the index is
    // complete (every object of the tree is in it, or its id is in this set) the set answers
    // hasRepeatedIds. A load, a reset or a renumbering leaves the index incomplete until the next walk.
    mutable QSet<uint> m_repeatedIds;
    mutable bool m_idIndexComplete = false;
};

// First stage of the media intake: turns the URLs or the text of one drop into a tree of intake records
// (a container per folder, a block per usable file, link and text), then merges like files of a folder
// into multi-file blocks and removes folders without blocks.
#pragma once

#include "cdataanalizerrules.h"
#include "cdatapipelinestage.h"

#include <QUrl>

#include <memory>

class CDataBlockTreeItem;
class QMimeData;

class CDataAnalizer : public CDataPipelineStage {
    Q_OBJECT

public:
    explicit CDataAnalizer(QObject *parent = nullptr);
    ~CDataAnalizer() override;

    // False when a run is still going or the data holds neither URLs nor text.
    bool start(const QMimeData *data, const CDataAnalizerRules &rules, bool sort);
    // The tree of the last run; owned here until the next run begins.
    CDataBlockTreeItem *root() const { return m_root.get(); }
    // The files of the last run that gave no block, each as "path: reason"; read once it has finished.
    QStringList notTaken() const { return m_notTaken; }

public slots:
    // Also drops a run that has not begun, and reports canceled at once.
    void cancel() override;

signals:
    void started();
    void analizeObjectStarted(const QString &path);
    void analizeObjectFinished(const QString &path);
    void analizeForEmptyPagesStarted();
    void analizeForEmptyPagesFinished();
    void analizeForMultiFileBlocksStarted();
    void analizeForMultiFileBlocksFinished();
    // A path that is not read (not a regular file, or too large); error names it and says why.
    void fileRefused(const QString &error);
    void canceled();
    void finished();

private:
    void run();
    void analizeObject(const QString &path, CDataBlockTreeItem *parent);
    void analizeLink(const QUrl &url);
    void addVideoSiteBlock(const QString &link);
    CDataBlockTreeItem *addBlock(CDataBlockTreeItem *parent, const QString &title, const QString &path,
                                 int blockType);
    void analizeForMultiFileBlocks(CDataBlockTreeItem *item);
    void analizeForEmptyPages(CDataBlockTreeItem *item);

    std::unique_ptr<CDataBlockTreeItem> m_root;
    QList<QUrl> m_urls;
    QString m_text;
    CDataAnalizerRules m_rules;
    QStringList m_notTaken;
};

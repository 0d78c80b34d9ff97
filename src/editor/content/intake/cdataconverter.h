// Fourth stage of the media intake. For now it walks the tree with all its signals and converts nothing:
// every block keeps the cache names the cacher gave it.
#pragma once

#include "cdatapipelinestage.h"

class CDataBlockTreeItem;

class CDataConverter : public CDataPipelineStage {
    Q_OBJECT

public:
    explicit CDataConverter(QObject *parent = nullptr);
    ~CDataConverter() override;

    // False only while a walk is still going; a tree without blocks walks to finished at once.
    bool start(CDataBlockTreeItem *blockTree);
    void setVideoConversion(bool on) { m_videoConversion = on; }
    void setAsAttachment(bool on) { m_asAttachment = on; }
    bool videoConversion() const { return m_videoConversion; }
    bool asAttachment() const { return m_asAttachment; }

signals:
    void started();
    void finished();
    void canceled();
    void blockConvertCheckingStarted(CDataBlockTreeItem *block);
    void blockConvertCheckingFinished(CDataBlockTreeItem *block);
    void blockConvertStarted(CDataBlockTreeItem *block);
    void blockConvertFinished(CDataBlockTreeItem *block);

private:
    void convertTree(CDataBlockTreeItem *item, CDataBlockTreeItem *root);

    bool m_videoConversion = false;
    bool m_asAttachment = false;
};

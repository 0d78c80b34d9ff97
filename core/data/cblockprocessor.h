// The data processor of a block: creates, owns and replaces the block's delegate (through the kinds
// registry) and the block's data models: the item list, the chart data of a chart block, the table
// model the block's QML view reads, and the audio recorder of a recorder block. The models are made
// on first use: blocks are loaded in the tens of thousands and most never show a list or a table.
#pragma once

#include "coreglobal.h"

#include <QObject>
#include <QStringList>

class CAbstractDelegate;
class CArticleDelegate;
class CAudioRecorder;
class CBlock;
class CChartModel;
class CComponentDelegate;
class CGalleryDelegate;
class CGenericMapModel;
class CGoogleMapsDelegate;
class CPdfDelegate;
class CQmlTableModel;
class CVarBooleanDelegate;
class CVarStringDelegate;
class CWebDelegate;

class CORE_EXPORT CBlockProcessor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(CGenericMapModel *mapModel READ mapModel CONSTANT)
    Q_PROPERTY(CChartModel *chartModel READ chartModel CONSTANT)
    Q_PROPERTY(CQmlTableModel *qmlModel READ qmlModel CONSTANT)
    Q_PROPERTY(CAbstractDelegate *delegate READ delegate NOTIFY delegateReplaced)
    // The delegate typed as each kind's class, for that kind's view; the kind is not checked.
    Q_PROPERTY(CArticleDelegate *articleDelegate READ articleDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CGalleryDelegate *galleryDelegate READ galleryDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CPdfDelegate *pdfDelegate READ pdfDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CComponentDelegate *componentDelegate READ componentDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CVarBooleanDelegate *varBooleanDelegate READ varBooleanDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CVarStringDelegate *varStringDelegate READ varStringDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CWebDelegate *webDelegate READ webDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CGoogleMapsDelegate *googleMapsDelegate READ googleMapsDelegate NOTIFY delegateReplaced)

public:
    // A Qt child of the block; creates the delegate of the block's kind (none for a kind without one).
    explicit CBlockProcessor(CBlock *block);

    CBlock *block() const { return m_block; }
    // Null for the kinds 27 to 29, for a kind text that named no kind, and for kinds not built yet.
    CAbstractDelegate *delegate() const { return m_delegate; }
    // The same pointer typed as a kind's class; the caller checks the block's kind.
    CArticleDelegate *articleDelegate() const;
    CGalleryDelegate *galleryDelegate() const;
    CPdfDelegate *pdfDelegate() const;
    CComponentDelegate *componentDelegate() const;
    CVarBooleanDelegate *varBooleanDelegate() const;
    CVarStringDelegate *varStringDelegate() const;
    CWebDelegate *webDelegate() const;
    CGoogleMapsDelegate *googleMapsDelegate() const;
    // The block's item list, made on first use; its changes raise the block's eventChanged.
    CGenericMapModel *mapModel();
    // The chart data of a block made as a chart block, made on first use; null for other kinds.
    CChartModel *chartModel();
    // The table model over the block's data source, made on first use.
    CQmlTableModel *qmlModel();
    // The recorder of a recorder block with a delegate; null otherwise.
    CAudioRecorder *recorder() const { return m_recorder; }

    // Replaces the delegate by a new one of the kind (a CBlock::DelegateEnum value). A kind without a
    // delegate changes nothing: the block's plugged "delegate" entry must never outlive its object.
    void setTransform(int kind);
    // Takes the delegate over as a Qt child (null is refused and changes nothing). The old delegate is
    // deleted once control returns to the event loop, so the block's "delegate" entry stays valid until
    // the block plugs the new one (CBlock::changeDelegateType).
    void replaceDelegate(CAbstractDelegate *delegate);

    // The delegate's settings (when both have a delegate), the item list and the chart data (when
    // both are chart blocks) of other.
    void copyData(const CBlockProcessor *other);
    // The delegate's files, then the item list's.
    QStringList files() const;
    // Always true: every block has an item list.
    bool haveSpecialData() const;

signals:
    void delegateReplaced();

private:
    // A gallery starts again at its first image whenever its item list reports changed data.
    void whenItemsChanged();

    CBlock *m_block;
    CAbstractDelegate *m_delegate = nullptr;
    // Fixed at construction: a later change of kind keeps the models of the first kind.
    const bool m_hasChart;
    CGenericMapModel *m_mapModel = nullptr;
    CChartModel *m_chartModel = nullptr;
    CQmlTableModel *m_qmlModel = nullptr;
    CAudioRecorder *m_recorder = nullptr;
};

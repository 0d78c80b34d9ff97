// The data processor of a block: creates, owns and replaces the block's delegate (through the kinds
// registry) and the block's data models: the item list, the chart data of a chart block, the table
// model the block's QML view reads with the model of its data source, and the audio recorder of a
// recorder block. It writes the selected value of the block's data row into the delegate and the
// delegate's content file into the block. The item list and the table model are made on first use:
// blocks are loaded in the tens of thousands and most never show a list or a table; a block gets its
// table model at the latest when it is given a data source.
#pragma once

#include "coreglobal.h"

#include <QObject>
#include <QStringList>

class CAbstractDelegate;
class CAnimationDelegate;
class CArticleDelegate;
class CAudioDelegate;
class CBlock;
class CBlockScriptAdaptor;
class CCameraDelegate;
class CBinder;
class CCalendarDelegate;
class CChartModel;
class CChartsDelegate;
class CComponentDelegate;
class CDioramaDelegate;
class CControlsDelegate;
class CGalleryDelegate;
class ITableDataSource;
class CGenericMapModel;
class CMagazine;
class CModel3DDelegate;
class CGoogleMapsDelegate;
class CPdfDelegate;
class CPdfViewerDelegate;
class CHttpRequestDelegate;
class CPurchaseDelegate;
class CQmlTableModel;
class CRecordDelegate;
class CRecorder;
class CTableDelegate;
class CVarArrayDelegate;
class CVarBooleanDelegate;
class CVarDateDelegate;
class CVarNumberDelegate;
class CVarStringDelegate;
class CVarTimerDelegate;
class CVideoDelegate;
class CYouTubeDelegate;
class CWebDelegate;

class CORE_EXPORT CBlockProcessor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(CGenericMapModel *mapModel READ mapModel CONSTANT)
    Q_PROPERTY(CChartModel *chartModel READ chartModel CONSTANT)
    Q_PROPERTY(CQmlTableModel *qmlModel READ qmlModel CONSTANT)
    // The delegate typed as each kind's class, for that kind's view; the kind is not checked.
    Q_PROPERTY(CArticleDelegate *articleDelegate READ articleDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CGalleryDelegate *galleryDelegate READ galleryDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CAudioDelegate *audioDelegate READ audioDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CWebDelegate *webDelegate READ webDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CYouTubeDelegate *youTubeDelegate READ youTubeDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CGoogleMapsDelegate *googleMapsDelegate READ googleMapsDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CVideoDelegate *videoDelegate READ videoDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CAnimationDelegate *animationDelegate READ animationDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CCameraDelegate *cameraDelegate READ cameraDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CPdfDelegate *pdfDelegate READ pdfDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CDioramaDelegate *dioramaDelegate READ dioramaDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CModel3DDelegate *model3DDelegate READ model3DDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CChartsDelegate *chartsDelegate READ chartsDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CTableDelegate *tableDelegate READ tableDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CControlsDelegate *controlsDelegate READ controlsDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CCalendarDelegate *calendarDelegate READ calendarDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CRecordDelegate *recordDelegate READ recordDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CComponentDelegate *componentDelegate READ componentDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CHttpRequestDelegate *httpRequestDelegate READ httpRequestDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CVarStringDelegate *varStringDelegate READ varStringDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CVarNumberDelegate *varNumberDelegate READ varNumberDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CVarBooleanDelegate *varBooleanDelegate READ varBooleanDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CVarDateDelegate *varDateDelegate READ varDateDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CVarArrayDelegate *varArrayDelegate READ varArrayDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CVarTimerDelegate *varTimerDelegate READ varTimerDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CPurchaseDelegate *purchaseDelegate READ purchaseDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CPdfViewerDelegate *pdfViewerDelegate READ pdfViewerDelegate NOTIFY delegateReplaced)
    Q_PROPERTY(CAbstractDelegate *delegate READ delegate NOTIFY delegateReplaced)

public:
    // A Qt child of the block; creates the delegate of the block's kind (none for a kind without one).
    explicit CBlockProcessor(CBlock *block);

    CBlock *block() const { return m_block; }
    // Null for the kinds 27 to 29 and for a kind text that named no kind.
    CAbstractDelegate *delegate() const { return m_delegate; }
    // The same pointer typed as one kind's class; null when the block is of another kind.
    CArticleDelegate *articleDelegate() const;
    CGalleryDelegate *galleryDelegate() const;
    CAudioDelegate *audioDelegate() const;
    CWebDelegate *webDelegate() const;
    CYouTubeDelegate *youTubeDelegate() const;
    CGoogleMapsDelegate *googleMapsDelegate() const;
    CVideoDelegate *videoDelegate() const;
    CAnimationDelegate *animationDelegate() const;
    CCameraDelegate *cameraDelegate() const;
    CPdfDelegate *pdfDelegate() const;
    CDioramaDelegate *dioramaDelegate() const;
    CModel3DDelegate *model3DDelegate() const;
    CChartsDelegate *chartsDelegate() const;
    CTableDelegate *tableDelegate() const;
    CControlsDelegate *controlsDelegate() const;
    CCalendarDelegate *calendarDelegate() const;
    CRecordDelegate *recordDelegate() const;
    CComponentDelegate *componentDelegate() const;
    CHttpRequestDelegate *httpRequestDelegate() const;
    CVarStringDelegate *varStringDelegate() const;
    CVarNumberDelegate *varNumberDelegate() const;
    CVarBooleanDelegate *varBooleanDelegate() const;
    CVarDateDelegate *varDateDelegate() const;
    CVarArrayDelegate *varArrayDelegate() const;
    CVarTimerDelegate *varTimerDelegate() const;
    CPurchaseDelegate *purchaseDelegate() const;
    CPdfViewerDelegate *pdfViewerDelegate() const;
    // The block's item list, made on first use; its changes raise the block's eventChanged.
    CGenericMapModel *mapModel();
    // The chart data of a block made as a chart block, made with the block; null for other kinds. Its type
    // follows the chart delegate's chartType (design and script values alike).
    CChartModel *chartModel();
    // The table model over the block's data source, made on first use or with a data source. Its
    // selection follows the block's dbRowId, dbSelectedRowCount and dbFieldName; its total row count
    // becomes the block's dbRowCount and raises the block adaptor's eventDatabaseRowsCount.
    CQmlTableModel *qmlModel();
    // The recorder of a recorder block with a delegate; null otherwise.
    CRecorder *recorder() const { return m_recorder; }

    // Replaces the delegate by a new one of the kind (a CBlock::DelegateEnum value). A kind without a
    // delegate changes nothing: the block's plugged "delegate" entry must never outlive its object.
    // Models, their couplings and the content-file connection stay as made for the first kind.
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
    // A form control's check state from a data value: the trimmed texts "true" and "1" check it, "false"
    // and "0" uncheck it (letter case counts), any other text leaves it.
    static void setCheckedFromText(CControlsDelegate *controls, const QString &text);

signals:
    void delegateReplaced();

private slots:
    // Replaces the model behind the table model by a new one of the type (a CBlock::DataSourceTypeEnum
    // value): an SQL model over the block's database and query, a Parse query model, or none. The old
    // model, when the processor made it, is deleted later; a type outside the enumeration leaves none.
    void setDataSource(int dataSourceType);
    void setRowCount(int rowCount);
    // Writes the selected field of the selected row into the delegate as the kind's main content. The
    // argument is not read: the table model's selection decides. A block without a data source keeps
    // its content.
    void setRowIdContent(const QString &rowId);
    void whenSqlDataChanged();
    // The block's content full path, file name, folder and extension from a data reference.
    void setContentFullPath(const QString &fileName);

private:
    // The block reaches these through its own change handlers, without a connection per block.
    friend class CBlock;
    // The block's database name changed: registered with the block's project, whose row is reset.
    void whenDatabaseChanged();
    // The block entered a project (null: left one): its database is registered there and the data
    // source re-reads its query.
    void whenMoved(CMagazine *magazine);

    // A gallery or a video starts again at its first item whenever its item list reports changed data.
    void whenItemsChanged();
    // Couples the chart model's type to the chart delegate's chartType, replacing an earlier coupling.
    void bindChartType();
    void connectContentFile();
    CBlockScriptAdaptor *blockAdaptor() const;
    // The data-source models, children of the processor, coupled to the block; null when none can be made.
    ITableDataSource *makeSqlModel();
    ITableDataSource *makeParseModel();
    // The kind's main content, by the block's kind.
    void writeContent(const QString &content);
    void writeControls(CControlsDelegate *controls, const QString &content);
    void writeCalendar(CCalendarDelegate *calendar, const QString &content);
    void writeVariable(const QString &content);
    // Raises the delegate adaptor's event signal (and before it its init signal) by name.
    void raiseDelegateEvent(const char *event, bool init = false);

    CBlock *m_block;
    CAbstractDelegate *m_delegate = nullptr;
    // Fixed at construction: a later change of kind keeps the models of the first kind.
    const bool m_hasChart;
    CGenericMapModel *m_mapModel = nullptr;
    CChartModel *m_chartModel = nullptr;
    CBinder *m_chartTypeBinder = nullptr;
    CQmlTableModel *m_qmlModel = nullptr;
    CRecorder *m_recorder = nullptr;
};

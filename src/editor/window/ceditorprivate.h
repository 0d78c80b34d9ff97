// The main window's state: the areas and tools it owns, the engine's objects it works on and the plain
// values of its properties (the selection and the run side, which every area reads, come whole). Only the window's sources see it; the tools are children of the window, which
// owns and destroys them.
#pragma once

#include "calignrepeat.h"
#include "ceditorclipboard.h"
#include "ceditorrun.h"
#include "ceditorselection.h"

#include <QPointF>
#include <QPointer>
#include <QString>
#include <QVector>

#include <array>
#include <optional>

class CBase;
class CBindingProcessor;
class CBlock;
class CCacheController;
class CContentTreeMenu;
class CEditorContentModel;
class CEditorDataProcessor;
class CEditorDrops;
class CEditorEventsFilter;
class CEditorMenuBuilder;
class CEditorProjectFiles;
class CEditorProperties;
class CEditorRunControls;
class CEditorUserCode;
class CEditorViewController;
class CFormTemplates;
class CMagazine;
class CMapModelEditor;
class CNetworkExporter;
class CObjectImporterModule;
class CPageItemEditor;
class CProject;
class CQmlEditor;
class CRuleCounter;
class CSaveWorker;
class CScriptsEditor;
class CUserStyleMenu;
class IInspector;
class QAction;
class QMenu;
class QProgressDialog;
class QQuickView;
class QStyle;
class QUndoStack;
class QUndoView;
class QWidget;
namespace Ui {
class CEditor;
}

class CEditorPrivate
{
public:
    CEditorPrivate();
    ~CEditorPrivate();
    CEditorPrivate(const CEditorPrivate &) = delete;
    CEditorPrivate &operator=(const CEditorPrivate &) = delete;

    CEditorSelection *m_selection = nullptr;
    CEditorRun *m_run = nullptr;
    CEditorRunControls *m_runControls = nullptr;
    CEditorUserCode *m_userCode = nullptr;
    CEditorDrops *m_drops = nullptr;
    CEditorProjectFiles *m_files = nullptr;
    CEditorViewController *m_view = nullptr;
    CEditorMenuBuilder *m_menus = nullptr;
    CNetworkExporter *m_networkExporter = nullptr;
    Ui::CEditor *m_ui = nullptr;
    QUndoStack *m_undoStack = nullptr;
    QUndoView *m_undoView = nullptr;
    CFormTemplates *m_templatesForm = nullptr;
    CScriptsEditor *m_scriptsEditor = nullptr;
    CObjectImporterModule *m_importerModule = nullptr;
    CBindingProcessor *m_bindingProcessor = nullptr;
    CEditorDataProcessor *m_dataProcessor = nullptr;
    CEditorContentModel *m_contentModel = nullptr;
    CProject *m_project = nullptr;
    CMagazine *m_magazine = nullptr;
    CContentTreeMenu *m_contentTreeMenu = nullptr;
    QString m_componentsPath;
    std::array<IInspector *, 8> m_inspectors{};
    QQuickView *m_quickView = nullptr;
    QWidget *m_viewContainer = nullptr;
    CQmlEditor *m_qmlEditor = nullptr;
    CSaveWorker *m_saveWorker = nullptr;
    CCacheController *m_cacheController = nullptr;
    CEditorProperties *m_properties = nullptr;
    CPageItemEditor *m_pageItemEditor = nullptr;
    // While a dropped widget button's action runs: where the new block goes (page fractions).
    std::optional<QPointF> m_dropPoint;
    CMapModelEditor *m_mapModelEditor = nullptr;
    // The object the content model added last, for selectLastItem.
    QPointer<CBase> m_lastAddedItem;
    bool m_showBlocks = false;
    CEditorClipboard m_clipboard;
    double m_scale = 1.0;
    bool m_initFinished = false;
    bool m_scriptingDisabled = false;
    bool m_scriptingDisabledBeforeBusy = false;
    QString m_videoRenderer;
    bool m_busy = false;
    bool m_resetInProgress = false;
    bool m_disableQmlContent = false;
    std::array<QAction *, 5> m_recentFileActions{};
    QAction *m_recentFilesSeparator = nullptr;
    QProgressDialog *m_cacheProgressDialog = nullptr;
    float m_groupX = 0;
    float m_groupY = 0;
    QStyle *m_menuStyle = nullptr;
    CRuleCounter *m_ruleCounter = nullptr;
    CAlignRepeat m_alignRepeat;
    CUserStyleMenu *m_userStyleMenu = nullptr;
    int m_arrangeCount = 1;
    QList<CBlock *> *m_templateBlocks = nullptr;
    CEditorEventsFilter *m_eventsFilter = nullptr;
    // Set only while pasteItemIntoOrAfter or duplicateItem runs.
    bool m_pasteInProgress = false;
    // Whether the project's width is below its height, as last seen.
    bool m_magazinePortrait = false;
    QVector<QMenu *> m_deviceMenus;
};

// The project adaptor's construction, page wiring, expanded-item search, navigation and history, and the
// actions that only reach the scenes, the root or QML outside the engine. Files, downloads and links are in
// cmagazinescriptadaptor_files.cpp.
#include "adaptors/cmagazinescriptadaptor.h"

#include "tree/cblock.h"
#include "utilities/cenginecontext.h"
#include "tree/cmagazine.h"
#include "adaptors/cmagazinescriptadaptor_p.h"
#include "tree/cpage.h"
#include "tree/cpagenumbers.h"
#include "adaptors/cpagescriptadaptor.h"
#include "rules/scriptaction.h"

// The category is built on the first call, so both source files of the adaptor can use it whatever
// the order of static initialisation. The reference is not const because the constructor changes
// the category through it.
QLoggingCategory &lcMagazineAdaptor()
{
    static QLoggingCategory category("core.scripting.adaptor.magazine");
    return category;
}

CMagazineScriptAdaptor::CMagazineScriptAdaptor(CMagazine *magazine)
    : CScriptAdaptor(magazine)
    , m_magazine(magazine)
{
    lcMagazineAdaptor().setEnabled(QtDebugMsg, true);
    // staticMetaObject names this class's own meta-object here, so the base is handed the signals
    // and slots declared in CMagazineScriptAdaptor.
    connectActions(staticMetaObject);
    // Made before any page exists, so the project's page events come before the pages' own.
    if (CEngineContext *context = CEngineContext::instance()) {
        // Qt calls slots in the order they were connected, which is why the moment of this call
        // matters. As this is the receiver, the connection ends with the adaptor. If there is no
        // engine context yet, this constructor leaves the page-change events unconnected.
        connect(context, &CEngineContext::pageChangingInProgressChanged, this,
                &CMagazineScriptAdaptor::onPageChangingInProgressChanged);
    }
}

CGeneratedClass *CMagazineScriptAdaptor::base() const
{
    // Null when the adaptor was made with the constructor's default argument; the methods below
    // that need the magazine check for that.
    return m_magazine;
}

void CMagazineScriptAdaptor::pageAddedEvent(CPage *page)
{
    linkPageTree(page, CSignalLink::Connect);
}

// Disconnecting repeats the same walk over the page's sub-pages, so it has to run while the page
// still lists them. A sub-page taken out of the list earlier would not be reached by this walk.
void CMagazineScriptAdaptor::beforePageRemovedEvent(CPage *page)
{
    linkPageTree(page, CSignalLink::Disconnect);
}

void CMagazineScriptAdaptor::linkPageTree(CPage *page, CSignalLink::Action action)
{
    // One lambda serves both directions: the action decides whether CSignalLink connects or
    // disconnects, so the list of linked signals cannot differ between adding and removing a page.
    auto apply = [this, action](CPage *p) {
        // Only events are linked: the adaptor as it is, its actions not necessarily connected.
        auto *adaptor = static_cast<CPageScriptAdaptor *>(p->scriptAdaptor());
        if (!adaptor)
            return;
        using Page = CPageScriptAdaptor;
        using Project = CMagazineScriptAdaptor;
        // Expanding and shrinking go through slots, because the magazine's title and flag must be
        // updated before the project event is raised. The links after these two join signal to
        // signal, with no code of this class run in between.
        CSignalLink::apply(action, adaptor, &Page::eventExpandItem, this, &Project::onItemExpandToggled);
        CSignalLink::apply(action, adaptor, &Page::eventShrinkItem, this, &Project::onItemShrinkToggled);
        CSignalLink::apply(action, adaptor, &Page::eventItemPressed, this, &Project::eventPressed);
        CSignalLink::apply(action, adaptor, &Page::eventItemClicked, this, &Project::eventClicked);
        CSignalLink::apply(action, adaptor, &Page::eventMouseOver, this, &Project::eventMouseOver);
        CSignalLink::apply(action, adaptor, &Page::eventSwipeUp, this, &Project::eventSwipeUp);
        CSignalLink::apply(action, adaptor, &Page::eventSwipeDown, this, &Project::eventSwipeDown);
        CSignalLink::apply(action, adaptor, &Page::eventSwipeLeft, this, &Project::eventSwipeLeft);
        CSignalLink::apply(action, adaptor, &Page::eventSwipeRight, this, &Project::eventSwipeRight);
    };
    if (!page)
        return;
    apply(page);
    // The page's sub-pages only: the walk never meets its blocks and groups, which are no fault.
    for (CPage *subPage : page->allPages())
        apply(subPage);
}

// Action is a pointer to a signal of CPageScriptAdaptor without parameters. The template is
// defined in this source file, so its callers, doActionShrinkAll() and
// doActionUnloadUnusedPages(), have to stay here too, or the definition must move to the header.
template<typename Action>
void CMagazineScriptAdaptor::emitOnPages(Action action)
{
    if (!m_magazine)
        return;
    // The count is read again on each turn, because slots run by the emit below may change the
    // pages while the loop is under way.
    for (int i = 0; i < m_magazine->pageCountAbs(); ++i) {
        CPage *page = m_magazine->pageAtAbs(i);
        // A missing page or adaptor is passed over and the loop goes on. Since emit expands to
        // nothing, the next line is an ordinary call through the member pointer.
        if (CPageScriptAdaptor *adaptor = page ? page->pageScriptAdaptor() : nullptr)
            emit(adaptor->*action)();
    }
}

// ---- Expanded item ----------------------------------------------------------------------------------

void CMagazineScriptAdaptor::onItemExpandToggled()
{
    if (!m_magazine)
        return;
    // The flag goes up before the search and before the event, so a handler of eventExpandItem
    // already finds it set. It stays set even when the search below finds no expanded item, in
    // which case the title is left as it was.
    m_magazine->setHaveExpandedItem(true);
    for (int i = 0; i < m_magazine->pageCountAbs(); ++i) {
        CPage *page = m_magazine->pageAtAbs(i);
        if (!page)
            continue;
        // An expanded group of the page ends the search; otherwise the page's last expanded block counts.
        for (CBase *object : page->allItemsVar(CBase::WithoutPages)) {
            // The type is tested first, since only that makes the static_cast to CPageItem valid.
            if (object->type() == CEnums::BlockGroup && static_cast<CPageItem *>(object)->isIncreased()) {
                m_magazine->setMaximizedTitle(object->title());
                emit eventExpandItem();
                // Leaving here skips the remaining pages and the emit at the end, so the event is
                // raised once for each call.
                return;
            }
        }
        for (int b = 0; b < page->blocksCount(); ++b) {
            const CBlock *block = page->blockAt(b);
            // There is no break, so later finds overwrite earlier ones, across pages too. With
            // blocks A and B expanded on the first page and a group G on the second, the title
            // becomes A, then B, then G, where the search ends; an expanded block on a third page
            // is not looked at.
            if (block && block->isIncreased())
                m_magazine->setMaximizedTitle(block->title());
        }
    }
    emit eventExpandItem();
}

// No search is made here: the shrink of one item resets the title and the flag for the whole
// project. Both are reset before the event, so handlers read the cleared state. Unlike the expand
// slot, this one raises its event even without a magazine.
void CMagazineScriptAdaptor::onItemShrinkToggled()
{
    if (m_magazine) {
        m_magazine->setMaximizedTitle(QString());
        m_magazine->setHaveExpandedItem(false);
    }
    emit eventShrinkItem();
}

void CMagazineScriptAdaptor::onPageChangingInProgressChanged(bool inProgress)
{
    // A full page change therefore gives eventLeavedPage when progress starts and eventEnteredPage
    // when it ends.
    if (inProgress)
        emit eventLeavedPage();
    else
        emit eventEnteredPage();
}

// ---- Navigation and history -------------------------------------------------------------------------

void CMagazineScriptAdaptor::showPageNumber(int number)
{
    // Items are shrunk before the page is requested, while the old page is still the current one.
    // The slot is called directly, so this does not raise the project's own actionShrinkAll
    // signal.
    doActionShrinkAll();
    if (CEngineContext *context = CEngineContext::instance())
        context->requestPageNumber(number, false);
}

void CMagazineScriptAdaptor::doActionShowObjectByNum(int num)
{
    beginScriptAction(lcMagazineAdaptor(), "doActionShowObjectByNum", num);
    // Page numbers start at 1. Asking for the page already shown returns before the shrink, so on
    // page 3 a request for 3 leaves an expanded item as it is. The upper end is not checked here;
    // the number goes on to the engine context.
    if (num < 1 || num == CEngineContext::currentPageNumber())
        return;
    showPageNumber(num);
}

void CMagazineScriptAdaptor::doActionShowObjectByName(const QString &name)
{
    beginScriptAction(lcMagazineAdaptor(), "doActionShowObjectByName", name);
    if (!m_magazine)
        return;
    for (int i = 0; i < m_magazine->pageCountAbs(); ++i) {
        const CPage *page = m_magazine->pageAtAbs(i);
        // The match is exact and case-sensitive, and with equal titles the first page in absolute
        // order wins. An unknown name does nothing.
        if (page && page->title() == name) {
            // The id passes through int because the action's parameter is one, and
            // doActionShowObjectById() turns it back into uint. An id beyond the int range
            // survives the trip: 4294967295 becomes -1 and then 4294967295 again.
            doActionShowObjectById(int(page->id()));
            return;
        }
    }
}

void CMagazineScriptAdaptor::doActionShowObjectById(int id)
{
    beginScriptAction(lcMagazineAdaptor(), "doActionShowObjectById", id);
    const CPage *current = CEngineContext::currentPage();
    if (current && current->id() == uint(id))
        return;
    doActionShrinkAll();
    if (CEngineContext *context = CEngineContext::instance())
        context->requestObjectById(uint(id), false);
}

void CMagazineScriptAdaptor::doActionTurnForward()
{
    beginScriptAction(lcMagazineAdaptor(), "doActionTurnForward");
    // Goes straight to showPageNumber(), so on the last page the items are shrunk and the next
    // number is still requested.
    showPageNumber(CEngineContext::currentPageNumber() + 1);
}

void CMagazineScriptAdaptor::doActionTurnBackward()
{
    beginScriptAction(lcMagazineAdaptor(), "doActionTurnBackward");
    const int current = CEngineContext::currentPageNumber();
    // From page 2 the request is for page 1; on page 1, or with no valid page number, nothing is
    // shrunk or requested.
    if (current < 2)
        return;
    showPageNumber(current - 1);
}

// The history index has already moved when this runs, since the callers make the move while
// evaluating the argument. m_magazine is used unchecked, so callers must test it first.
void CMagazineScriptAdaptor::showHistoryPage(bool moved)
{
    if (!moved)
        return;
    CPageNumbers *history = m_magazine->pageNumbers();
    // A move through the history is not recorded as a new entry.
    history->setChangeForBackward(true);
    // By now currentPageNumber() is the target of the move. Going through
    // doActionShowObjectByNum() means that an entry equal to the page on screen changes nothing.
    // The flag covers only what happens during this call, so the page change has to be recorded
    // before it returns.
    doActionShowObjectByNum(history->currentPageNumber());
    history->setChangeForBackward(false);
}

void CMagazineScriptAdaptor::doActionBackward()
{
    beginScriptAction(lcMagazineAdaptor(), "doActionBackward");
    if (m_magazine)
        showHistoryPage(m_magazine->pageNumbers()->indexBackward());
}

void CMagazineScriptAdaptor::doActionForward()
{
    beginScriptAction(lcMagazineAdaptor(), "doActionForward");
    if (m_magazine)
        showHistoryPage(m_magazine->pageNumbers()->indexForward());
}

// ---- Pages ------------------------------------------------------------------------------------------

void CMagazineScriptAdaptor::doActionShrinkAll()
{
    beginScriptAction(lcMagazineAdaptor(), "doActionShrinkAll");
    emitOnPages(&CPageScriptAdaptor::actionShrinkAll);
}

void CMagazineScriptAdaptor::doActionUnloadUnusedPages()
{
    // Each page that has an adaptor gets the action; which pages count as unused is not decided
    // here.
    beginScriptAction(lcMagazineAdaptor(), "doActionUnloadUnusedPages");
    emitOnPages(&CPageScriptAdaptor::actionUnloadPage);
}

void CMagazineScriptAdaptor::doActionStopAll()
{
    beginScriptAction(lcMagazineAdaptor(), "doActionStopAll");
    // The project only announces the stop; whatever is playing or running has to react to the
    // event.
    emit eventStopAll();
}

// The binder runs the code while it prepares the arguments.
void CMagazineScriptAdaptor::doActionExecute(const QString &code)
{
    beginScriptAction(lcMagazineAdaptor(), "doActionExecute", code);
}

// ---- Work of the magazine scene ---------------------------------------------------------------------

void CMagazineScriptAdaptor::doActionQuit()
{
    beginScriptAction(lcMagazineAdaptor(), "doActionQuit");
}

void CMagazineScriptAdaptor::doActionRotate()
{
    beginScriptAction(lcMagazineAdaptor(), "doActionRotate");
}

void CMagazineScriptAdaptor::doActionPrint()
{
    beginScriptAction(lcMagazineAdaptor(), "doActionPrint");
}

void CMagazineScriptAdaptor::doActionSaveAsImage(const QString &fileName)
{
    beginScriptAction(lcMagazineAdaptor(), "doActionSaveAsImage", fileName);
}

// ---- Root services ----------------------------------------------------------------------------------

void CMagazineScriptAdaptor::doActionOpenCameraPicker()
{
    beginScriptAction(lcMagazineAdaptor(), "doActionOpenCameraPicker");
    // The argument picks the source: 1 for the camera here, 0 for the photo library in the next
    // slot.
    if (m_magazine)
        m_magazine->openImagePicker(1);
}

void CMagazineScriptAdaptor::doActionOpenPhotoPicker()
{
    beginScriptAction(lcMagazineAdaptor(), "doActionOpenPhotoPicker");
    if (m_magazine)
        m_magazine->openImagePicker(0);
}

void CMagazineScriptAdaptor::doActionOpenContactPicker()
{
    beginScriptAction(lcMagazineAdaptor(), "doActionOpenContactPicker");
}

// Switches at once, whatever the project's dark-mode setting and current state.
void CMagazineScriptAdaptor::doActionSetDarkMode(bool active)
{
    beginScriptAction(lcMagazineAdaptor(), "doActionSetDarkMode", active);
    if (m_magazine)
        m_magazine->darkModeActive(active, true);
}

void CMagazineScriptAdaptor::doActionClearProjectCache()
{
    beginScriptAction(lcMagazineAdaptor(), "doActionClearProjectCache");
    // The request goes to the engine context and not to the magazine, so it is dropped when no
    // context exists.
    if (CEngineContext *context = CEngineContext::instance())
        context->requestClearNetworkCache();
}

// ---- Cloud hooks: QML outside the engine serves these -----------------------------------------------

namespace {
// Passwords and sign-in codes stay out of the log, which the debug lines reach.
const QString maskedSecret = QStringLiteral("<hidden>");
}

// The slots from here on pass their arguments to beginScriptAction() and do nothing else. A new
// one that receives a secret must pass maskedSecret in its place, as the password and code slots
// do.
void CMagazineScriptAdaptor::doActionFirebaseAuthGoogle()
{
    beginScriptAction(lcMagazineAdaptor(), "doActionFirebaseAuthGoogle");
}

void CMagazineScriptAdaptor::doActionFirebaseAuthFacebook()
{
    beginScriptAction(lcMagazineAdaptor(), "doActionFirebaseAuthFacebook");
}

void CMagazineScriptAdaptor::doActionFirebaseAuthEmailRegister(const QString &email, const QString &password)
{
    // The mask takes the password's position, so the logged call keeps the two arguments of the
    // signature.
    Q_UNUSED(password)
    beginScriptAction(lcMagazineAdaptor(), "doActionFirebaseAuthEmailRegister", email, maskedSecret);
}

void CMagazineScriptAdaptor::doActionFirebaseAuthEmailSignin(const QString &email, const QString &password)
{
    Q_UNUSED(password)
    beginScriptAction(lcMagazineAdaptor(), "doActionFirebaseAuthEmailSignin", email, maskedSecret);
}

void CMagazineScriptAdaptor::doActionFirebaseAuthEmailReset(const QString &email)
{
    beginScriptAction(lcMagazineAdaptor(), "doActionFirebaseAuthEmailReset", email);
}

void CMagazineScriptAdaptor::doActionFirebaseAuthPhoneRegister(const QString &phone)
{
    beginScriptAction(lcMagazineAdaptor(), "doActionFirebaseAuthPhoneRegister", phone);
}

void CMagazineScriptAdaptor::doActionFirebaseAuthPhoneCode(const QString &code)
{
    // The code is the only argument, so the log shows just that the action ran.
    Q_UNUSED(code)
    beginScriptAction(lcMagazineAdaptor(), "doActionFirebaseAuthPhoneCode", maskedSecret);
}

void CMagazineScriptAdaptor::doActionFirebaseAuthSignOut()
{
    beginScriptAction(lcMagazineAdaptor(), "doActionFirebaseAuthSignOut");
}

void CMagazineScriptAdaptor::doActionFirebaseAuthDeleteUser()
{
    beginScriptAction(lcMagazineAdaptor(), "doActionFirebaseAuthDeleteUser");
}

void CMagazineScriptAdaptor::doActionFirebaseAuthSetEmail(const QString &email)
{
    beginScriptAction(lcMagazineAdaptor(), "doActionFirebaseAuthSetEmail", email);
}

void CMagazineScriptAdaptor::doActionFirebaseAuthSetUserName(const QString &name)
{
    beginScriptAction(lcMagazineAdaptor(), "doActionFirebaseAuthSetUserName", name);
}

void CMagazineScriptAdaptor::doActionFirebaseAuthSetUserPhoto(const QString &photo)
{
    beginScriptAction(lcMagazineAdaptor(), "doActionFirebaseAuthSetUserPhoto", photo);
}

void CMagazineScriptAdaptor::doActionFirebaseSubscribeTopic(const QString &topic)
{
    beginScriptAction(lcMagazineAdaptor(), "doActionFirebaseSubscribeTopic", topic);
}

void CMagazineScriptAdaptor::doActionFirebaseUnsubscribeTopic(const QString &topic)
{
    beginScriptAction(lcMagazineAdaptor(), "doActionFirebaseUnsubscribeTopic", topic);
}

// No result comes back through this slot; success and failure arrive as
// eventFirebaseStorageUploaded and eventFirebaseStorageError, raised from QML.
void CMagazineScriptAdaptor::doActionFirebaseStorageUpload(const QString &filename, const QString &path)
{
    beginScriptAction(lcMagazineAdaptor(), "doActionFirebaseStorageUpload", filename, path);
}

void CMagazineScriptAdaptor::doActionFirebaseStorageRemove(const QString &filename)
{
    beginScriptAction(lcMagazineAdaptor(), "doActionFirebaseStorageRemove", filename);
}

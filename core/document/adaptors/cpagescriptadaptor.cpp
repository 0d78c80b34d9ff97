#include "adaptors/cpagescriptadaptor.h"

#include "utilities/cenginecontext.h"
#include "tree/cpage.h"
#include "tree/cpageitem.h"
#include "adaptors/cpageitemscriptadaptor.h"
#include "rules/scriptaction.h"

namespace {
// Not Q_LOGGING_CATEGORY: the constructor switches its debug lines off.
QLoggingCategory &lcPageAdaptor()
{
    static QLoggingCategory category("core.scripting.adaptor.page");
    return category;
}

const QString zeroPath = QStringLiteral("0");
}

CPageScriptAdaptor::CPageScriptAdaptor(CPage *page)
    : CScriptAdaptor(page)
    , m_page(page)
{
    lcPageAdaptor().setEnabled(QtDebugMsg, false);
    connectActions(staticMetaObject);
    if (CEngineContext *context = CEngineContext::instance()) {
        connect(context, &CEngineContext::pageChangingInProgressChanged, this,
                &CPageScriptAdaptor::onPageChangingInProgressChanged);
        connect(context, &CEngineContext::currentPathChanged, this,
                &CPageScriptAdaptor::onCurrentPathChanged);
    }
    if (page)
        connect(page, &CPage::loadedChanged, this, &CPageScriptAdaptor::onPageLoaded);
}

CGeneratedClass *CPageScriptAdaptor::base() const
{
    return m_page;
}

void CPageScriptAdaptor::itemAddedEvent(CPageItem *item)
{
    linkItemTree(item, CSignalLink::Connect);
}

void CPageScriptAdaptor::beforeItemRemovedEvent(CPageItem *item)
{
    linkItemTree(item, CSignalLink::Disconnect);
}

void CPageScriptAdaptor::signalEnterPage(bool isEnter)
{
    if (!isEnter) {
        m_entered = false;
        emit eventLeaved();
        return;
    }
    if (m_entered || !m_page || !m_page->loaded())
        return;
    const CEngineContext *context = CEngineContext::instance();
    const QString path = m_page->path();
    if (path != zeroPath && !(context && context->currentPath() == path))
        return;
    m_entered = true;
    emit eventEntered();
}

void CPageScriptAdaptor::doActionEntered()
{
    beginScriptAction(lcPageAdaptor(), "doActionEntered");
    emit eventEntered();
}

// The three item actions write their debug line but keep the property selector as it is.
void CPageScriptAdaptor::doActionItemPressed()
{
    qCDebug(lcPageAdaptor) << "doActionItemPressed";
    emit eventItemPressed();
}

void CPageScriptAdaptor::doActionItemClicked()
{
    qCDebug(lcPageAdaptor) << "doActionItemClicked";
    emit eventItemClicked();
}

void CPageScriptAdaptor::doActionItemDoublePressed()
{
    qCDebug(lcPageAdaptor) << "doActionItemDoublePressed";
    emit eventItemDoublePressed();
}

// The binder runs the code while it prepares the arguments.
void CPageScriptAdaptor::doActionExecute(const QString &code)
{
    beginScriptAction(lcPageAdaptor(), "doActionExecute", code);
}

void CPageScriptAdaptor::doActionShrinkAll()
{
    beginScriptAction(lcPageAdaptor(), "doActionShrinkAll");
    for (CPageItem *item : pageItems())
        emit item->pageItemScriptAdaptor()->actionShrink();
}

// The page scene saves the image.
void CPageScriptAdaptor::doActionSaveAsImage(const QString &fileName)
{
    beginScriptAction(lcPageAdaptor(), "doActionSaveAsImage", fileName);
}

// The page scene unloads the page.
void CPageScriptAdaptor::doActionUnloadPage()
{
    beginScriptAction(lcPageAdaptor(), "doActionUnloadPage");
}

void CPageScriptAdaptor::doActionShowItemByName(const QString &name)
{
    beginScriptAction(lcPageAdaptor(), "doActionShowItemByName", name);
    for (CPageItem *item : pageItems()) {
        if (item->title() == name)
            emit item->pageItemScriptAdaptor()->actionShow();
    }
}

void CPageScriptAdaptor::doActionHideItemByName(const QString &name)
{
    beginScriptAction(lcPageAdaptor(), "doActionHideItemByName", name);
    for (CPageItem *item : pageItems()) {
        if (item->title() == name)
            emit item->pageItemScriptAdaptor()->actionHide();
    }
}

// The page takes every toggle of any of its items as expanding or shrinking its one expanded item.
void CPageScriptAdaptor::onItemExpandToggled()
{
    const bool hadExpanded = m_page && m_page->isHaveExpandedItem();
    if (hadExpanded)
        emit eventShrinkItem();
    else
        emit eventExpandItem();
    if (m_page)
        m_page->setHaveExpandedItem(!hadExpanded);
}

void CPageScriptAdaptor::onCurrentPathChanged(const QString &path)
{
    if (m_page && path == m_page->path())
        emit eventBeforeEnter();
}

void CPageScriptAdaptor::onPageChangingInProgressChanged(bool inProgress)
{
    const CEngineContext *context = CEngineContext::instance();
    if (!m_page || !context || m_page->path() != context->currentPath())
        return;
    if (inProgress) {
        m_entered = false;
        emit eventLeaved();
    } else {
        signalEnterPage(true);
    }
}

void CPageScriptAdaptor::onPageLoaded(bool loaded)
{
    if (loaded)
        signalEnterPage(true);
}

void CPageScriptAdaptor::linkItemTree(CPageItem *item, CSignalLink::Action action)
{
    auto apply = [this, action](CPageItem *pageItem) {
        // Only events are linked: the adaptor as it is, its actions not necessarily connected.
        auto *adaptor = static_cast<CPageItemScriptAdaptor *>(pageItem->scriptAdaptor());
        if (!adaptor)
            return;
        CSignalLink::apply(action, adaptor, &CPageItemScriptAdaptor::eventToggleExpand, this,
                           &CPageScriptAdaptor::onItemExpandToggled);
        CSignalLink::apply(action, adaptor, &CPageItemScriptAdaptor::eventMouseOver, this,
                           &CPageScriptAdaptor::eventMouseOver);
    };
    if (!item)
        return;
    apply(item);
    for (CBase *object : item->allItemsVar(CBase::WithPages)) {
        auto *child = qobject_cast<CPageItem *>(object);
        if (!child) {
            qCWarning(lcPageAdaptor) << "Child of PageItem is not a PageItem!";
            continue;
        }
        apply(child);
    }
}

QList<CPageItem *> CPageScriptAdaptor::pageItems() const
{
    QList<CPageItem *> items;
    if (!m_page)
        return items;
    for (CBase *object : m_page->allItemsVar(CBase::WithPages)) {
        const int type = object->type();
        if (type != CEnums::BlockGroup && type != CEnums::Block)
            continue;
        auto *item = static_cast<CPageItem *>(object);
        if (item->pageItemScriptAdaptor())
            items << item;
    }
    return items;
}

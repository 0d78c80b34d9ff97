// Script adaptor of pages: the page's enter and leave events, the events it gathers from its items
// and the page-level actions.
#pragma once

#include "adaptors/cscriptadaptor.h"
#include "utilities/csignallink.h"

class CPage;
class CPageItem;

class CORE_EXPORT CPageScriptAdaptor : public CScriptAdaptor
{
    Q_OBJECT

public:
    explicit CPageScriptAdaptor(CPage *page = nullptr);

    CGeneratedClass *base() const override;
    bool isEntered() const { return m_entered; }
    // Connects the item's and its descendants' expand and mouse-over events to this page's.
    void itemAddedEvent(CPageItem *item);
    void beforeItemRemovedEvent(CPageItem *item);

signals:
    void eventEntered();
    void eventLeaved();
    void eventBeforeEnter();
    // Touch events of the page's own area (the page scene raises them too).
    void eventItemPressed();
    void eventItemClicked();
    void eventItemDoublePressed();
    void eventExpandItem();
    void eventShrinkItem();
    void eventMouseOver();
    void eventLoaded();
    void eventSwipeLeft();
    void eventSwipeRight();
    void eventSwipeUp();
    void eventSwipeDown();

    void actionEntered();
    void actionItemPressed();
    void actionItemClicked();
    void actionItemDoublePressed();
    void actionExecute(const QString &code);
    void actionShrinkAll();
    // The page scene saves the page as an image and unloads the page.
    void actionSaveAsImage(const QString &fileName);
    void actionUnloadPage();
    void actionShowItemByName(const QString &name);
    void actionHideItemByName(const QString &name);

public slots:
    // Enters the page when it is loaded, not entered yet and current (or the page "0"); false leaves it.
    void signalEnterPage(bool isEnter);

protected slots:
    void doActionEntered();
    void doActionItemPressed();
    void doActionItemClicked();
    void doActionItemDoublePressed();
    void doActionExecute(const QString &code);
    void doActionShrinkAll();
    void doActionSaveAsImage(const QString &fileName);
    void doActionUnloadPage();
    void doActionShowItemByName(const QString &name);
    void doActionHideItemByName(const QString &name);

    void onItemExpandToggled();
    void onCurrentPathChanged(const QString &path);
    void onPageChangingInProgressChanged(bool inProgress);
    void onPageLoaded(bool loaded);

private:
    void linkItemTree(CPageItem *item, CSignalLink::Action action);
    // Every group and block among the page's descendants, in walk order.
    QList<CPageItem *> pageItems() const;

    bool m_entered = false;
    CPage *m_page;
};

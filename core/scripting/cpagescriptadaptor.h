// Script adaptor of pages: the page's own events and those it gathers from its items.
#pragma once

#include "cscriptadaptor.h"
#include "csignallink.h"

class CPage;
class CPageItem;

class CORE_EXPORT CPageScriptAdaptor : public CScriptAdaptor
{
    Q_OBJECT

public:
    explicit CPageScriptAdaptor(CPage *page);

    CGeneratedClass *base() const override;
    // Connects the item's and its descendants' expand and mouse-over events to this page's.
    void itemAddedEvent(CPageItem *item);
    void beforeItemRemovedEvent(CPageItem *item);

signals:
    void eventLoaded();
    void eventMouseOver();
    void eventItemExpandToggled();
    void eventEntered();
    // Touch events of the page's own area (the page scene raises them).
    void eventItemPressed();
    void eventItemClicked();
    void eventItemDoublePressed();
    void eventSwipeLeft();
    void eventSwipeRight();
    void eventSwipeUp();
    void eventSwipeDown();
    // Actions the page scene carries out: save the page as an image, unload the page.
    void actionSaveAsImage(const QString &fileName);
    void actionUnloadPage();

public slots:
    void onItemExpandToggled();

private:
    void linkItemTree(CPageItem *item, CSignalLink::Action action);

    CPage *m_page;
};

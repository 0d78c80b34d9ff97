// Script adaptor of block groups: the page-item actions and events, and the scrolling and paging
// actions and events of a group whose content scrolls. The group's scene does the work of each action.
#pragma once

#include "adaptors/cpageitemscriptadaptor.h"

class CBlockGroup;

class CORE_EXPORT CBlockGroupScriptAdaptor : public CPageItemScriptAdaptor
{
    Q_OBJECT

public:
    explicit CBlockGroupScriptAdaptor(CBlockGroup *group = nullptr);

    CGeneratedClass *base() const override;

signals:
    void eventScroll();
    void eventScrollStop();
    void eventScrollDown();
    void eventScrollUp();
    void eventScrollLeft();
    void eventScrollRight();
    void eventScrollContentSize();
    void eventCurrentIndex();
    void actionScrollToWidget(int widgetNum);
    void actionScrollToWidgetName(const QString &widgetName);
    void actionScrollToPos(double xPos, double yPos);
    void actionScrollToTop();
    void actionScrollToBottom();
    void actionScrollToLeft();
    void actionScrollToRight();
    void actionDisableVScroll();
    void actionDisableHScroll();
    void actionEnableVScroll();
    void actionEnableHScroll();
    void actionGroupNext();
    void actionGroupPrev();

protected slots:
    void doActionScrollToWidget(int widgetNum);
    void doActionScrollToWidgetName(const QString &widgetName);
    void doActionScrollToPos(double xPos, double yPos);
    void doActionScrollToTop();
    void doActionScrollToBottom();
    void doActionScrollToLeft();
    void doActionScrollToRight();
    void doActionDisableVScroll();
    void doActionDisableHScroll();
    void doActionEnableVScroll();
    void doActionEnableHScroll();
    void doActionGroupNext();
    void doActionGroupPrev();

private:
    CBlockGroup *m_group;
};

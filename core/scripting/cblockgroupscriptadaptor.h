// Script adaptor of block groups.
#pragma once

#include "cpageitemscriptadaptor.h"

class CBlockGroup;

class CORE_EXPORT CBlockGroupScriptAdaptor : public CPageItemScriptAdaptor
{
    Q_OBJECT

public:
    explicit CBlockGroupScriptAdaptor(CBlockGroup *group);

signals:
    // Scrolling of the group's content, raised by the group scene.
    void eventScroll();
    void eventScrollUp();
    void eventScrollDown();
    void eventScrollLeft();
    void eventScrollRight();
    void eventScrollContentSize();
    void eventCurrentIndex();
    // Actions the group scene carries out.
    void actionSaveAsImage(const QString &fileName);
    void actionScrollToWidget(int widgetNum);
    void actionScrollToWidgetName(const QString &widgetName);
    void actionScrollToPos(double xPos, double yPos);
    void actionDisableVScroll(bool disable);
    void actionDisableHScroll(bool disable);
};

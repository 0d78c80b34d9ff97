// The script face of a diorama: centre on a point or an item, zoom, close the open label. The view does
// the visual side of each action.
#pragma once

#include "kinds/cdelegatescriptadaptor.h"

class CDioramaDelegate;

class CORE_EXPORT CDioramaDelegateScriptAdaptor : public CDelegateScriptAdaptor
{
    Q_OBJECT

public:
    explicit CDioramaDelegateScriptAdaptor(CDioramaDelegate *delegate);

signals:
    void eventItemClicked();

    void actionCenterOnPoint(double x, double y);
    void actionCenterOnItem(int index);
    void actionZoom(int zoom);
    void actionUnselectAll();

protected slots:
    void doActionCenterOnPoint(double x, double y);
    void doActionCenterOnItem(int index);
    void doActionZoom(int zoom);
    // Centres on no item (-1), which closes the open label.
    void doActionUnselectAll();
};

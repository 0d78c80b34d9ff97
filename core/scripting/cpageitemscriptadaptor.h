// Script adaptor of page items (blocks and groups): their script events and the requests their
// QML views carry out.
#pragma once

#include "cscriptadaptor.h"

class CPageItem;

class CORE_EXPORT CPageItemScriptAdaptor : public CScriptAdaptor
{
    Q_OBJECT

public:
    explicit CPageItemScriptAdaptor(CPageItem *item);

    CGeneratedClass *base() const override;
    CPageItem *pageItem() const { return m_item; }

signals:
    void eventItemPressedChanged();
    void eventItemReleased();
    void eventToggleExpand();
    void eventMouseOver();
    void actionSetPosition(double newX, double newY);
    void actionSetSize(double newWidth, double newHeight);
    void actionRotate(double newAngle);
    void actionRotateWithAnimation(double newAngle, int animationType, int animationDuration);
    void actionSetX(double newX);
    void actionSetY(double newY);
    void actionSetWidth(double newW);
    void actionSetHeight(double newH);

private:
    CPageItem *m_item;
};

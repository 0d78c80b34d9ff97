// Script adaptor of page items (blocks and groups): their script events and the requests their
// QML views carry out.
#pragma once

#include "cscriptadaptor.h"

class CPageItem;

// Event signals carry what happened in the view out to listeners, while action signals carry
// requests to the view. The class has no slots of its own, so emitting an action has an effect
// only through what is connected to it.
class CORE_EXPORT CPageItemScriptAdaptor : public CScriptAdaptor
{
    Q_OBJECT

public:
    explicit CPageItemScriptAdaptor(CPageItem *item);

    CGeneratedClass *base() const override;
    // The block adaptor builds on this pointer, returning it as its base and casting it down to
    // CBlock.
    CPageItem *pageItem() const { return m_item; }

signals:
    void eventItemPressedChanged();
    void eventItemReleased();
    // The page's adaptor connects to this for each item in an added tree and answers with its own
    // eventItemExpandToggled.
    void eventToggleExpand();
    // Travels up two levels: the page's adaptor repeats it as its own signal, and the project's
    // adaptor repeats that one.
    void eventMouseOver();
    // Raised by the item's frame in the scene.
    void eventMouseOut();
    void eventItemPressed();
    void eventItemClicked();
    void eventItemDoublePressed();
    void eventLoaded();
    void actionSetPosition(double newX, double newY);
    void actionSetSize(double newWidth, double newHeight);
    void actionRotate(double newAngle);
    // Takes the same value as actionRotate, followed by the animation's type and duration.
    void actionRotateWithAnimation(double newAngle, int animationType, int animationDuration);
    void actionSetX(double newX);
    void actionSetY(double newY);
    void actionSetWidth(double newW);
    void actionSetHeight(double newH);
    // Animated actions the item's frame plays.
    void actionSetPositionWithAnimation(double newX, double newY, int animationType, int animationDuration);
    void actionSetSizeWithAnimation(double newWidth, double newHeight, int animationType,
                                    int animationDuration);
    void actionSetXWithAnimation(double newX, int animationType, int animationDuration);
    void actionSetYWithAnimation(double newY, int animationType, int animationDuration);
    void actionSetWidthWithAnimation(double newW, int animationType, int animationDuration);
    void actionSetHeightWithAnimation(double newH, int animationType, int animationDuration);
    void actionSetScaleWithAnimation(double newScale, int animationType, int animationDuration);
    void actionSetOpacityWithAnimation(double newOpacity, int animationType, int animationDuration);
    void actionSetTextureXWithAnimation(double newX, int animationType, int animationDuration);
    void actionSetTextureYWithAnimation(double newY, int animationType, int animationDuration);

private:
    // Set once by the constructor and neither reassigned nor deleted by this class.
    CPageItem *m_item;
};

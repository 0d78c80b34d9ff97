// Script adaptor of page items (blocks and groups): their pointer, gesture and visibility events and
// the actions that move, size, rotate, show, hide, expand, restyle and stack them. Each action signal
// runs its doAction slot (connected by the constructor); the item's QML view listens to the same signal.
#pragma once

#include "adaptors/cscriptadaptor.h"

class CStyle;

class CORE_EXPORT CPageItemScriptAdaptor : public CScriptAdaptor
{
    Q_OBJECT

public:
    explicit CPageItemScriptAdaptor(CPageItem *item);

    CPageItem *pageItem() const { return m_item; }

signals:
    void eventToggleExpand();
    void eventExpand();
    void eventShrink();
    void eventHided();
    void eventShowed();
    void eventToggleVisible();
    void eventItemPressed();
    void eventItemPressedChanged();
    void eventItemReleased();
    void eventItemClicked();
    void eventItemDoublePressed();
    void eventItemHold();
    void eventMouseOver();
    void eventMouseOut();
    void eventLoaded();
    void eventSwipeLeft();
    void eventSwipeRight();
    void eventSwipeUp();
    void eventSwipeDown();
    void actionSetPosition(double newX, double newY);
    void actionSetPositionWithAnimation(double newX, double newY, int animationType, int animationDuration);
    void actionSetSize(double newWidth, double newHeight);
    void actionSetSizeWithAnimation(double newWidth, double newHeight, int animationType,
                                    int animationDuration);
    void actionSetSizeAndPosition(double lt, double rb);
    void actionSetSizeAndPositionWithAnimation(double lt, double rb, int animationType,
                                               int animationDuration);
    void actionSetSizeAndPositionCancel();
    void actionSetSizeAndPositionCancelWithAnimation(int animationType, int animationDuration);
    void actionBringToFront();
    void actionSendToBack();
    void actionExpand();
    void actionExpandWithAnimation(int animationType, int animationDuration);
    void actionShrink();
    void actionShrinkWithAnimation(int animationType, int animationDuration);
    void actionToggleExpand();
    void actionToggleExpandWithAnimation(int animationType, int animationDuration);
    void actionSaveAsImage(const QString &fileName);
    void actionSetScale(double newScale);
    void actionSetScaleWithAnimation(double newScale, int animationType, int animationDuration);
    void actionShow();
    void actionHide();
    void actionToggleVisible();
    void actionDisable();
    void actionEnable();
    void actionSetInteractive(bool newInteractive);
    void actionDisableInput();
    void actionEnableInput();
    void actionSetVisible(bool newVisible);
    void actionItemPressed();
    void actionItemReleased();
    void actionItemClicked();
    void actionItemDoublePressed();
    void actionSetOpacity(double newOpacity);
    void actionSetOpacityWithAnimation(double newOpacity, int animationType, int animationDuration);
    void actionSetColor(const QString &newColor);
    void actionSetColorWithAnimation(const QString &newColor, int animationType, int animationDuration);
    void actionSetOverlayColor(const QString &newColor);
    void actionSetOverlayColorWithAnimation(const QString &newColor, int animationType,
                                            int animationDuration);
    void actionSetBlur(int newBlur);
    void actionSetBlurWithAnimation(int newBlur, int animationType, int animationDuration);
    void actionSetX(double newX);
    void actionSetXWithAnimation(double newX, int animationType, int animationDuration);
    void actionSetY(double newY);
    void actionSetYWithAnimation(double newY, int animationType, int animationDuration);
    void actionSetWidth(double newW);
    void actionSetWidthWithAnimation(double newW, int animationType, int animationDuration);
    void actionSetHeight(double newH);
    void actionSetHeightWithAnimation(double newH, int animationType, int animationDuration);
    void actionRotate(double newAngle);
    void actionRotateWithAnimation(double newAngle, int animationType, int animationDuration);
    void actionRotateX(double newAngle);
    void actionRotateXWithAnimation(double newAngle, int animationType, int animationDuration);
    void actionRotateY(double newAngle);
    void actionRotateYWithAnimation(double newAngle, int animationType, int animationDuration);
    void actionSetTextureX(double newX);
    void actionSetTextureXWithAnimation(double newX, int animationType, int animationDuration);
    void actionSetTextureY(double newY);
    void actionSetTextureYWithAnimation(double newY, int animationType, int animationDuration);

protected slots:
    virtual void doActionSetPosition(double newX, double newY);
    virtual void doActionSetPositionWithAnimation(double newX, double newY, int animationType,
                                                  int animationDuration);
    virtual void doActionSetSize(double newWidth, double newHeight);
    virtual void doActionSetSizeWithAnimation(double newWidth, double newHeight, int animationType,
                                              int animationDuration);
    virtual void doActionSetSizeAndPosition(double lt, double rb);
    virtual void doActionSetSizeAndPositionWithAnimation(double lt, double rb, int animationType,
                                                         int animationDuration);
    virtual void doActionSetSizeAndPositionCancel();
    virtual void doActionSetSizeAndPositionCancelWithAnimation(int animationType, int animationDuration);
    void doActionBringToFront();
    void doActionSendToBack();
    void doActionExpand();
    void doActionExpandWithAnimation(int animationType, int animationDuration);
    void doActionShrink();
    void doActionShrinkWithAnimation(int animationType, int animationDuration);
    void doActionToggleExpand();
    void doActionToggleExpandWithAnimation(int animationType, int animationDuration);
    void doActionSaveAsImage(const QString &fileName);
    void doActionSetScale(double newScale);
    void doActionSetScaleWithAnimation(double newScale, int animationType, int animationDuration);
    void doActionShow();
    void doActionHide();
    void doActionToggleVisible();
    void doActionDisable();
    void doActionEnable();
    void doActionSetInteractive(bool newInteractive);
    void doActionDisableInput();
    void doActionEnableInput();
    void doActionSetVisible(bool newVisible);
    void doActionItemPressed();
    void doActionItemReleased();
    void doActionItemClicked();
    void doActionItemDoublePressed();
    virtual void doActionSetOpacity(double newOpacity);
    virtual void doActionSetOpacityWithAnimation(double newOpacity, int animationType, int animationDuration);
    virtual void doActionSetColor(const QString &newColor);
    virtual void doActionSetColorWithAnimation(const QString &newColor, int animationType,
                                               int animationDuration);
    virtual void doActionSetOverlayColor(const QString &newColor);
    virtual void doActionSetOverlayColorWithAnimation(const QString &newColor, int animationType,
                                                      int animationDuration);
    virtual void doActionSetBlur(int newBlur);
    virtual void doActionSetBlurWithAnimation(int newBlur, int animationType, int animationDuration);
    virtual void doActionSetX(double newX);
    virtual void doActionSetXWithAnimation(double newX, int animationType, int animationDuration);
    virtual void doActionSetY(double newY);
    virtual void doActionSetYWithAnimation(double newY, int animationType, int animationDuration);
    virtual void doActionSetWidth(double newW);
    virtual void doActionSetWidthWithAnimation(double newW, int animationType, int animationDuration);
    virtual void doActionSetHeight(double newH);
    virtual void doActionSetHeightWithAnimation(double newH, int animationType, int animationDuration);
    virtual void doActionRotate(double newAngle);
    virtual void doActionRotateWithAnimation(double newAngle, int animationType, int animationDuration);
    virtual void doActionRotateX(double newAngle);
    virtual void doActionRotateXWithAnimation(double newAngle, int animationType, int animationDuration);
    virtual void doActionRotateY(double newAngle);
    virtual void doActionRotateYWithAnimation(double newAngle, int animationType, int animationDuration);
    void doActionSetTextureX(double newX);
    void doActionSetTextureXWithAnimation(double newX, int animationType, int animationDuration);
    void doActionSetTextureY(double newY);
    void doActionSetTextureYWithAnimation(double newY, int animationType, int animationDuration);

private:
    // Raises (or lowers) the item and every group around it above (below) all items of its page.
    void restack(bool toFront);
    void toggleExpand(bool animated, int animationType, int animationDuration);
    void toggleVisible();
    // Runs a geometry setter at once while no QML view is there to animate the change.
    bool noViewToAnimate() const { return !haveQmlInstance(); }
    // A block takes the style text itself; a group hands the action on to its direct children.
    template<typename Arg, typename Value>
    void applyLook(void (CStyle::*setter)(const QString &), const QString &text,
                   void (CPageItemScriptAdaptor::*action)(Arg), const Value &value);

    CPageItem *m_item;
};

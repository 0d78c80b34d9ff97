/*
 * Carries out scripted actions on one page item by changing the item directly and raising events
 * about the change. Show, hide, expand and shrink first test the item's state and then go through
 * one shared toggle each, so their events follow real changes only. Expanding asks the project
 * adaptor to shrink everything before the item itself grows. Colours, opacity and blur are written
 * to the style of a block, while a group passes them on to its children's adaptors. Some animated
 * variants apply the final value at once when there is no view to animate; others leave the item's
 * values untouched. The slots use the item without a null check.
 */
#include "adaptors/cpageitemscriptadaptor.h"

#include "tree/cmagazine.h"
#include "adaptors/cmagazinescriptadaptor.h"
#include "tree/cpage.h"
#include "tree/cpageitem.h"
#include "styles/cstyle.h"
#include "utilities/cenginecontext.h"
#include "rules/scriptaction.h"

#include <algorithm>

namespace {
// Not Q_LOGGING_CATEGORY: the constructor switches its debug lines on.
QLoggingCategory &lcPageItemAdaptor()
{
    static QLoggingCategory category("core.scripting.adaptor.pageitem");
    return category;
}

// Sends actionShrink() to every block and group through the project adaptor, so that another
// expanded item shrinks first; a project outside the running engine has no root to ask.
void shrinkAllOthers()
{
    // The signal is the way in from here, because the project adaptor's doActionShrinkAll() slot
    // is protected.
    if (CMagazine *magazine = CEngineContext::magazine())
        emit magazine->magazineScriptAdaptor()->actionShrinkAll();
}
}

CPageItemScriptAdaptor::CPageItemScriptAdaptor(CPageItem *item)
    : CScriptAdaptor(item)
    , m_item(item)
{
    lcPageItemAdaptor().setEnabled(QtDebugMsg, true);
    // As in the project adaptor, staticMetaObject is this class's own, so the base receives the
    // actions declared for page items.
    connectActions(staticMetaObject);
}

void CPageItemScriptAdaptor::doActionSetPosition(double newX, double newY)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetPosition", newX, newY);
    // The coordinates are set one after the other, so for a moment the item has the new x with the
    // old y.
    m_item->setX(newX);
    m_item->setY(newY);
}

void CPageItemScriptAdaptor::doActionSetPositionWithAnimation(double newX, double newY, int animationType,
                                                              int animationDuration)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetPositionWithAnimation", newX, newY, animationType,
                      animationDuration);
    // Without a view nothing would run the animation, so the end position is set at once and the
    // type and duration are ignored. The plain slot begins its own script action, so the log then
    // shows both names.
    if (noViewToAnimate())
        doActionSetPosition(newX, newY);
}

void CPageItemScriptAdaptor::doActionSetSize(double newWidth, double newHeight)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetSize", newWidth, newHeight);
    m_item->setWidth(newWidth);
    m_item->setHeight(newHeight);
}

void CPageItemScriptAdaptor::doActionSetSizeWithAnimation(double newWidth, double newHeight,
                                                          int animationType, int animationDuration)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetSizeWithAnimation", newWidth, newHeight, animationType,
                      animationDuration);
}

// The geometry is not changed here. toggleExpand() raises this action with 0.0 for both values
// when an item is expanded without animation.
void CPageItemScriptAdaptor::doActionSetSizeAndPosition(double lt, double rb)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetSizeAndPosition", lt, rb);
}

void CPageItemScriptAdaptor::doActionSetSizeAndPositionWithAnimation(double lt, double rb, int animationType,
                                                                     int animationDuration)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetSizeAndPositionWithAnimation", lt, rb, animationType,
                      animationDuration);
}

// The counterpart for shrinking: toggleExpand() raises it after it has cleared the increased
// state.
void CPageItemScriptAdaptor::doActionSetSizeAndPositionCancel()
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetSizeAndPositionCancel");
}

void CPageItemScriptAdaptor::doActionSetSizeAndPositionCancelWithAnimation(int animationType,
                                                                           int animationDuration)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetSizeAndPositionCancelWithAnimation", animationType,
                      animationDuration);
}

void CPageItemScriptAdaptor::doActionBringToFront()
{
    beginScriptAction(lcPageItemAdaptor(), "doActionBringToFront");
    restack(true);
}

void CPageItemScriptAdaptor::doActionSendToBack()
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSendToBack");
    restack(false);
}

void CPageItemScriptAdaptor::doActionExpand()
{
    beginScriptAction(lcPageItemAdaptor(), "doActionExpand");
    // Needed because the last step is a toggle: run on an item that is already expanded, it would
    // shrink it.
    if (m_item->isIncreased())
        return;
    // Must come before the toggle. The shrink request goes to this item as well and does nothing
    // while it is not yet increased; sent afterwards, it would undo the expansion.
    shrinkAllOthers();
    doActionToggleExpand();
}

void CPageItemScriptAdaptor::doActionExpandWithAnimation(int animationType, int animationDuration)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionExpandWithAnimation", animationType, animationDuration);
    // The same guard and order as in doActionExpand(); only the final toggle differs, as it
    // carries the animation's type and duration.
    if (m_item->isIncreased())
        return;
    shrinkAllOthers();
    doActionToggleExpandWithAnimation(animationType, animationDuration);
}

void CPageItemScriptAdaptor::doActionShrink()
{
    beginScriptAction(lcPageItemAdaptor(), "doActionShrink");
    // The test makes repeated shrinking harmless. A project-wide shrink reaches items that are not
    // expanded too, and without the test the toggle would open them.
    if (m_item->isIncreased())
        doActionToggleExpand();
}

void CPageItemScriptAdaptor::doActionShrinkWithAnimation(int animationType, int animationDuration)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionShrinkWithAnimation", animationType, animationDuration);
    if (m_item->isIncreased())
        doActionToggleExpandWithAnimation(animationType, animationDuration);
}

void CPageItemScriptAdaptor::doActionToggleExpand()
{
    beginScriptAction(lcPageItemAdaptor(), "doActionToggleExpand");
    // The two zeros are placeholders: toggleExpand() reads the type and duration only when
    // animated is true.
    toggleExpand(false, 0, 0);
}

void CPageItemScriptAdaptor::doActionToggleExpandWithAnimation(int animationType, int animationDuration)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionToggleExpandWithAnimation", animationType,
                      animationDuration);
    toggleExpand(true, animationType, animationDuration);
}

void CPageItemScriptAdaptor::doActionSaveAsImage(const QString &fileName)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSaveAsImage", fileName);
}

void CPageItemScriptAdaptor::doActionSetScale(double newScale)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetScale", newScale);
    m_item->setScale(newScale);
}

void CPageItemScriptAdaptor::doActionSetScaleWithAnimation(double newScale, int animationType,
                                                           int animationDuration)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetScaleWithAnimation", newScale, animationType,
                      animationDuration);
}

void CPageItemScriptAdaptor::doActionShow()
{
    beginScriptAction(lcPageItemAdaptor(), "doActionShow");
    // Showing a visible item does nothing, so neither eventShowed nor eventToggleVisible is raised
    // for it.
    if (!m_item->isVisible())
        doActionToggleVisible();
}

void CPageItemScriptAdaptor::doActionHide()
{
    beginScriptAction(lcPageItemAdaptor(), "doActionHide");
    if (m_item->isVisible())
        doActionToggleVisible();
}

void CPageItemScriptAdaptor::doActionToggleVisible()
{
    beginScriptAction(lcPageItemAdaptor(), "doActionToggleVisible");
    toggleVisible();
}

void CPageItemScriptAdaptor::doActionDisable()
{
    beginScriptAction(lcPageItemAdaptor(), "doActionDisable");
    // Sets the interactive property, which is separate from the action property that
    // doActionDisableInput() sets. Enabling one does not bring back the other.
    m_item->setInteractive(false);
}

void CPageItemScriptAdaptor::doActionEnable()
{
    beginScriptAction(lcPageItemAdaptor(), "doActionEnable");
    m_item->setInteractive(true);
}

void CPageItemScriptAdaptor::doActionSetInteractive(bool newInteractive)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetInteractive", newInteractive);
    // Passes through the enable and disable slots, so the log also shows which of the two ran.
    if (newInteractive)
        doActionEnable();
    else
        doActionDisable();
}

void CPageItemScriptAdaptor::doActionDisableInput()
{
    beginScriptAction(lcPageItemAdaptor(), "doActionDisableInput");
    // Only the action property changes; visibility and the interactive property stay as they were.
    m_item->setAction(false);
}

void CPageItemScriptAdaptor::doActionEnableInput()
{
    beginScriptAction(lcPageItemAdaptor(), "doActionEnableInput");
    m_item->setAction(true);
}

void CPageItemScriptAdaptor::doActionSetVisible(bool newVisible)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetVisible", newVisible);
    // The requested state is reached through the guarded slots, so asking for the state the item
    // already has raises no event.
    if (newVisible)
        doActionShow();
    else
        doActionHide();
}

void CPageItemScriptAdaptor::doActionItemPressed()
{
    beginScriptAction(lcPageItemAdaptor(), "doActionItemPressed");
    // Lets a rule raise the event without real input. This and the next three slots change no
    // property of the item.
    emit eventItemPressed();
}

void CPageItemScriptAdaptor::doActionItemReleased()
{
    beginScriptAction(lcPageItemAdaptor(), "doActionItemReleased");
    emit eventItemReleased();
}

void CPageItemScriptAdaptor::doActionItemClicked()
{
    beginScriptAction(lcPageItemAdaptor(), "doActionItemClicked");
    // A scripted click raises the click event alone; handlers waiting for a press or a release are
    // not called by it.
    emit eventItemClicked();
}

void CPageItemScriptAdaptor::doActionItemDoublePressed()
{
    beginScriptAction(lcPageItemAdaptor(), "doActionItemDoublePressed");
    emit eventItemDoublePressed();
}

void CPageItemScriptAdaptor::doActionSetOpacity(double newOpacity)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetOpacity", newOpacity);
    // The style takes text, with at most six significant digits: 0.5 gives "0.5" and 1.0/3 gives
    // "0.333333", while a value below 0.0001 such as 0.00005 turns into "5e-05". The children of a
    // group receive the unrounded number, and each block among them makes its own text from it.
    applyLook(&CStyle::setPageItemOpacityStr, QString::number(newOpacity, 'g', 6),
              &CPageItemScriptAdaptor::actionSetOpacity, newOpacity);
}

void CPageItemScriptAdaptor::doActionSetOpacityWithAnimation(double newOpacity, int animationType,
                                                             int animationDuration)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetOpacityWithAnimation", newOpacity, animationType,
                      animationDuration);
}

void CPageItemScriptAdaptor::doActionSetColor(const QString &newColor)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetColor", newColor);
    // The colour text goes unchanged both to the style setter and to a group's children; nothing
    // here checks that it names a colour.
    applyLook(&CStyle::setPageItemBackgroundColorStr, newColor, &CPageItemScriptAdaptor::actionSetColor,
              newColor);
}

void CPageItemScriptAdaptor::doActionSetColorWithAnimation(const QString &newColor, int animationType,
                                                           int animationDuration)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetColorWithAnimation", newColor, animationType,
                      animationDuration);
}

void CPageItemScriptAdaptor::doActionSetOverlayColor(const QString &newColor)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetOverlayColor", newColor);
    // Works as the background colour does, but on the style's separate overlay colour, so the two
    // can be set independently.
    applyLook(&CStyle::setPageItemOverlayColorStr, newColor, &CPageItemScriptAdaptor::actionSetOverlayColor,
              newColor);
}

void CPageItemScriptAdaptor::doActionSetOverlayColorWithAnimation(const QString &newColor, int animationType,
                                                                  int animationDuration)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetOverlayColorWithAnimation", newColor, animationType,
                      animationDuration);
}

void CPageItemScriptAdaptor::doActionSetBlur(int newBlur)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetBlur", newBlur);
    // Blur is kept in the style as the effect strength, written as a whole decimal number.
    applyLook(&CStyle::setPageItemEffectStrengthStr, QString::number(newBlur),
              &CPageItemScriptAdaptor::actionSetBlur, newBlur);
}

void CPageItemScriptAdaptor::doActionSetBlurWithAnimation(int newBlur, int animationType,
                                                          int animationDuration)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetBlurWithAnimation", newBlur, animationType,
                      animationDuration);
}

void CPageItemScriptAdaptor::doActionSetX(double newX)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetX", newX);
    m_item->setX(newX);
}

void CPageItemScriptAdaptor::doActionSetXWithAnimation(double newX, int animationType, int animationDuration)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetXWithAnimation", newX, animationType,
                      animationDuration);
    // Falls back to the plain slot, as the animated position change does, and leaves y alone.
    if (noViewToAnimate())
        doActionSetX(newX);
}

void CPageItemScriptAdaptor::doActionSetY(double newY)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetY", newY);
    m_item->setY(newY);
}

void CPageItemScriptAdaptor::doActionSetYWithAnimation(double newY, int animationType, int animationDuration)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetYWithAnimation", newY, animationType,
                      animationDuration);
    if (noViewToAnimate())
        doActionSetY(newY);
}

void CPageItemScriptAdaptor::doActionSetWidth(double newW)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetWidth", newW);
    m_item->setWidth(newW);
}

void CPageItemScriptAdaptor::doActionSetWidthWithAnimation(double newW, int animationType,
                                                           int animationDuration)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetWidthWithAnimation", newW, animationType,
                      animationDuration);
    // Only the width gets its final value here; the height is left as it is.
    if (noViewToAnimate())
        doActionSetWidth(newW);
}

void CPageItemScriptAdaptor::doActionSetHeight(double newH)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetHeight", newH);
    m_item->setHeight(newH);
}

void CPageItemScriptAdaptor::doActionSetHeightWithAnimation(double newH, int animationType,
                                                            int animationDuration)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetHeightWithAnimation", newH, animationType,
                      animationDuration);
    if (noViewToAnimate())
        doActionSetHeight(newH);
}

void CPageItemScriptAdaptor::doActionRotate(double newAngle)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionRotate", newAngle);
    // The action without an axis in its name turns the item about z; the x and y axes have slots
    // of their own. The angle is set as an absolute value, not added to the present one.
    m_item->setRotationZ(newAngle);
}

void CPageItemScriptAdaptor::doActionRotateWithAnimation(double newAngle, int animationType,
                                                         int animationDuration)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionRotateWithAnimation", newAngle, animationType,
                      animationDuration);
}

void CPageItemScriptAdaptor::doActionRotateX(double newAngle)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionRotateX", newAngle);
    m_item->setRotationX(newAngle);
}

void CPageItemScriptAdaptor::doActionRotateXWithAnimation(double newAngle, int animationType,
                                                          int animationDuration)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionRotateXWithAnimation", newAngle, animationType,
                      animationDuration);
}

void CPageItemScriptAdaptor::doActionRotateY(double newAngle)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionRotateY", newAngle);
    m_item->setRotationY(newAngle);
}

void CPageItemScriptAdaptor::doActionRotateYWithAnimation(double newAngle, int animationType,
                                                          int animationDuration)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionRotateYWithAnimation", newAngle, animationType,
                      animationDuration);
}

void CPageItemScriptAdaptor::doActionSetTextureX(double newX)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetTextureX", newX);
    // Sets the texture's coordinate, not the item's, so the item keeps its place on the page.
    m_item->setTextureX(newX);
}

void CPageItemScriptAdaptor::doActionSetTextureXWithAnimation(double newX, int animationType,
                                                              int animationDuration)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetTextureXWithAnimation", newX, animationType,
                      animationDuration);
}

void CPageItemScriptAdaptor::doActionSetTextureY(double newY)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetTextureY", newY);
    m_item->setTextureY(newY);
}

void CPageItemScriptAdaptor::doActionSetTextureYWithAnimation(double newY, int animationType,
                                                              int animationDuration)
{
    beginScriptAction(lcPageItemAdaptor(), "doActionSetTextureYWithAnimation", newY, animationType,
                      animationDuration);
}

// Gives the item a z-order one step beyond the blocks and groups directly on its page. With orders
// 0, 3 and 7, bringing to front gives 8 and sending to back gives -1. The item is part of the scan
// when it lies directly on the page, so bringing it to front again raises it from 8 to 9.
void CPageItemScriptAdaptor::restack(bool toFront)
{
    // The start values also decide the result when there is nothing to compare with: -1 leads to 0
    // in front and 100 leads to 99 at the back. They bound the outcome as well, so the front order
    // is never below 0 and the back order never above 99.
    int order = toFront ? -1 : 100;
    if (const CPage *page = m_item->page()) {
        for (int i = 0; i < page->childCount(); ++i) {
            const CBase *child = page->childAt(i);
            // Other kinds of children have no part in the stacking, and the static_cast below is
            // valid only for these two types. Items inside a group are not looked at; the group's
            // own order stands for them.
            if (child->type() != CEnums::Block && child->type() != CEnums::BlockGroup)
                continue;
            const int z = static_cast<const CPageItem *>(child)->zOrder();
            order = toFront ? std::max(order, z) : std::min(order, z);
        }
    }
    order += toFront ? 1 : -1;
    // Each group around the item takes the same order, because the scan compared the page's direct
    // children and an item inside a group is represented there by the group. The climb stops at
    // the first parent that is not a group. For a block in a group within another group, all three
    // end up with 8 in the example above.
    for (CBase *parent = m_item->parentItem(); parent && parent->type() == CEnums::BlockGroup;
         parent = parent->parentItem())
        static_cast<CPageItem *>(parent)->setZOrder(order);
    m_item->setZOrder(order);
}

// Flips the expanded state and reports it. It does not shrink other items; only the expand slots
// ask for that beforehand, so a direct toggle leaves another expanded item open.
void CPageItemScriptAdaptor::toggleExpand(bool animated, int animationType, int animationDuration)
{
    if (m_item->isIncreased()) {
        // The state changes before any signal goes out, so slots that run during the emits see the
        // new value, and a shrink request arriving then is ignored.
        m_item->setIncreased(false);
        if (animated)
            emit actionSetSizeAndPositionCancelWithAnimation(animationType, animationDuration);
        else
            emit actionSetSizeAndPositionCancel();
        emit eventShrink();
    } else {
        m_item->setIncreased(true);
        if (animated)
            emit actionSetSizeAndPositionWithAnimation(0.0, 0.0, animationType, animationDuration);
        else
            emit actionSetSizeAndPosition(0.0, 0.0);
        // Raised as a signal and not done by calling restack(), so that other listeners of the
        // action hear of it too. It comes before eventExpand, and shrinking has no matching step:
        // the item keeps its raised order.
        emit actionBringToFront();
        emit eventExpand();
    }
    // Raised in both directions, after the specific event, for rules that do not care which way
    // the item went.
    emit eventToggleExpand();
}

// Flips visibility without a guard; doActionShow() and doActionHide() test the state before they
// come here. The property changes first, then the specific event is raised and last the general
// one, as in toggleExpand().
void CPageItemScriptAdaptor::toggleVisible()
{
    if (m_item->isVisible()) {
        m_item->setVisible(false);
        emit eventHided();
    } else {
        m_item->setVisible(true);
        emit eventShowed();
    }
    emit eventToggleVisible();
}

// Arg and Value are deduced separately because the signal may take a reference: for a colour, Arg
// is const QString & while Value is QString, and a single parameter could not match both. The
// setter and text serve a block, the action and value serve a group's children.
template<typename Arg, typename Value>
void CPageItemScriptAdaptor::applyLook(void (CStyle::*setter)(const QString &), const QString &text,
                                       void (CPageItemScriptAdaptor::*action)(Arg), const Value &value)
{
    if (m_item->type() == CEnums::Block) {
        // A block without a style is left unchanged. For a block the action signal is not raised
        // again, which would lead back into this method.
        if (CStyle *style = m_item->style())
            (style->*setter)(text);
        return;
    }
    // Any other kind of page item ignores the look actions.
    if (m_item->type() != CEnums::BlockGroup)
        return;
    for (int i = 0; i < m_item->childCount(); ++i) {
        // The cast gives null for children that are not page items, and these are skipped.
        auto *child = qobject_cast<CPageItem *>(m_item->childAt(i));
        // Raising the action on the child runs the child's own slot, which comes back to this
        // method for that child. Nested groups are thus handled level by level: a group holding a
        // block and an inner group with two blocks ends with three styles written.
        if (child && child->pageItemScriptAdaptor())
            emit(child->pageItemScriptAdaptor()->*action)(value);
    }
}

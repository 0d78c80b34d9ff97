/*
 * Moves through a gallery's images and edits its list for scripts. Forward and backward work out
 * the neighbouring index and hand it to doActionItemIndex, which alone stores it and raises the
 * events. List changes go through a CDelegateItemList made on the spot for the delegate.
 */
#include "kinds/gallery/cgallerydelegatescriptadaptor.h"

#include "kinds/cdelegateitemlist.h"
#include "kinds/gallery/cgallerydelegate.h"
#include "rules/scriptaction.h"

Q_LOGGING_CATEGORY(lcGalleryAdaptor, "core.scripting.adaptor.delegate")

CGalleryDelegateScriptAdaptor::CGalleryDelegateScriptAdaptor(CGalleryDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
{
    connectActions(staticMetaObject);
}

CGalleryDelegate *CGalleryDelegateScriptAdaptor::gallery() const
{
    return static_cast<CGalleryDelegate *>(delegate());
}

void CGalleryDelegateScriptAdaptor::doActionListForward()
{
    beginScriptAction(lcGalleryAdaptor(), "doActionListForward");
    // With a single item the next index is the current one, so doActionItemIndex raises nothing.
    doActionItemIndex(CDelegateItemList(delegate()).next(gallery()->itemIndex()));
}

void CGalleryDelegateScriptAdaptor::doActionListBackward()
{
    beginScriptAction(lcGalleryAdaptor(), "doActionListBackward");
    doActionItemIndex(CDelegateItemList(delegate()).previous(gallery()->itemIndex()));
}

void CGalleryDelegateScriptAdaptor::doActionItemIndex(int index)
{
    beginScriptAction(lcGalleryAdaptor(), "doActionItemIndex", index);
    // Kept before setItemIndex overwrites it, since the direction is judged against it: 1 to 3 is
    // forward, 3 to 1 backward.
    const int old = gallery()->itemIndex();
    if (index == old)
        return;
    gallery()->setItemIndex(index);
    gallery()->setCurrentImage(CDelegateItemList(delegate()).fileAt(index));
    // Index and image are both stored by now, so handlers see the new item.
    emit eventItemIndex();
    if (index < old)
        emit eventListedBackward();
    else
        emit eventListedForward();
}

void CGalleryDelegateScriptAdaptor::doActionShowAlbum()
{
    beginScriptAction(lcGalleryAdaptor(), "doActionShowAlbum");
}

void CGalleryDelegateScriptAdaptor::doActionSetImage(QString image)
{
    beginScriptAction(lcGalleryAdaptor(), "doActionSetImage", image);
    // The current image follows only when the list was really replaced.
    if (CDelegateItemList(delegate()).replaceWith(image))
        gallery()->setCurrentImage(image);
}

void CGalleryDelegateScriptAdaptor::doActionAddImage(QString image)
{
    beginScriptAction(lcGalleryAdaptor(), "doActionAddImage", image);
    CDelegateItemList(delegate()).append(image);
}

void CGalleryDelegateScriptAdaptor::doActionClearImages()
{
    beginScriptAction(lcGalleryAdaptor(), "doActionClearImages");
    // The current index and image are not reset here.
    CDelegateItemList(delegate()).clear();
}

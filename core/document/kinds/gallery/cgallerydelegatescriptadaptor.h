// The script face of an image gallery: move through the images, show the album, replace, extend or
// clear the image list (the items of the block's item list).
#pragma once

#include "kinds/cdelegatescriptadaptor.h"

class CGalleryDelegate;

class CORE_EXPORT CGalleryDelegateScriptAdaptor : public CDelegateScriptAdaptor
{
    Q_OBJECT

public:
    explicit CGalleryDelegateScriptAdaptor(CGalleryDelegate *delegate);

signals:
    void eventListedForward();
    void eventListedBackward();
    void eventItemIndex();

    void actionListForward();
    void actionListBackward();
    void actionItemIndex(int index);
    void actionShowAlbum();
    void actionSetImage(QString image);
    void actionAddImage(QString image);
    void actionClearImages();

protected slots:
    // To the next image, from the last to the first.
    void doActionListForward();
    // To the previous image, from the first to the last.
    void doActionListBackward();
    // Nothing for the current index; otherwise stores the index (no bounds) and the image there (empty
    // when there is none), then raises eventItemIndex and the direction's event.
    void doActionItemIndex(int index);
    void doActionShowAlbum();
    // Makes the image the only one, unless it is empty or already the first.
    void doActionSetImage(QString image);
    // Appends a non-empty image.
    void doActionAddImage(QString image);
    // Empties the list; the navigation rows keep their values.
    void doActionClearImages();

private:
    CGalleryDelegate *gallery() const;
};

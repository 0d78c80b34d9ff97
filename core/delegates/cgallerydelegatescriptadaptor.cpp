#include "cgallerydelegatescriptadaptor.h"

#include "cblockprocessor.h"
#include "cgallerydelegate.h"
#include "cgenericmapmodel.h"
#include "scriptaction.h"

Q_LOGGING_CATEGORY(lcGalleryAdaptor, "core.scripting.adaptor.delegate")

namespace {
constexpr int fileColumn = 4;
}

CGalleryDelegateScriptAdaptor::CGalleryDelegateScriptAdaptor(CGalleryDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
{
    connectActions(staticMetaObject);
}

CGalleryDelegate *CGalleryDelegateScriptAdaptor::gallery() const
{
    return static_cast<CGalleryDelegate *>(delegate());
}

CGenericMapModel *CGalleryDelegateScriptAdaptor::images() const
{
    auto *processor = qobject_cast<CBlockProcessor *>(delegate()->parent());
    return processor ? processor->mapModel() : nullptr;
}

QString CGalleryDelegateScriptAdaptor::imageAt(int row) const
{
    CGenericMapModel *list = images();
    return list ? list->getData(row, fileColumn).toString() : QString();
}

int CGalleryDelegateScriptAdaptor::imageCount() const
{
    CGenericMapModel *list = images();
    return list ? list->count() : 0;
}

void CGalleryDelegateScriptAdaptor::doActionListForward()
{
    beginScriptAction(lcGalleryAdaptor(), "doActionListForward");
    const int index = gallery()->itemIndex();
    doActionItemIndex(index < imageCount() - 1 ? index + 1 : 0);
}

void CGalleryDelegateScriptAdaptor::doActionListBackward()
{
    beginScriptAction(lcGalleryAdaptor(), "doActionListBackward");
    const int index = gallery()->itemIndex();
    doActionItemIndex(index > 0 ? index - 1 : imageCount() - 1);
}

void CGalleryDelegateScriptAdaptor::doActionItemIndex(int index)
{
    beginScriptAction(lcGalleryAdaptor(), "doActionItemIndex", index);
    const int old = gallery()->itemIndex();
    if (index == old)
        return;
    gallery()->setItemIndex(index);
    gallery()->setCurrentImage(imageAt(index));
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
    CGenericMapModel *list = images();
    if (image.isEmpty() || image == imageAt(0) || !list)
        return;
    list->clearModel();
    list->addData(0, 0, QString(), QString(), image);
    gallery()->setCurrentImage(image);
}

void CGalleryDelegateScriptAdaptor::doActionAddImage(QString image)
{
    beginScriptAction(lcGalleryAdaptor(), "doActionAddImage", image);
    CGenericMapModel *list = images();
    if (!image.isEmpty() && list)
        list->addData(0, 0, QString(), QString(), image);
}

void CGalleryDelegateScriptAdaptor::doActionClearImages()
{
    beginScriptAction(lcGalleryAdaptor(), "doActionClearImages");
    if (CGenericMapModel *list = images())
        list->clearModel();
}

// Run-time values set after a load: what blocks show first and the state they start from. Delegate
// settings are reached by their names, so every delegate class of a kind serves.
#include "cxmldata.h"

#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "blockdata/cgenericmapmodel.h"
#include "tree/cmagazine.h"
#include "kinds/cabstractdelegate.h"
#include "blockdata/cblockprocessor.h"
#include "tree/cpage.h"

#include <QMetaObject>
#include <QUrl>

namespace {
// Calls a slot of object taking one argument of type T; nothing when object has no such slot.
template<typename T>
void callSlot(QObject *object, const char *name, const T &value)
{
    if (!object)
        return;
    const char *type = QMetaType::typeName(qMetaTypeId<T>());
    const QByteArray signature =
        QMetaObject::normalizedSignature(QByteArray(name).append('(').append(type).append(')').constData());
    if (object->metaObject()->indexOfMethod(signature.constData()) >= 0)
        QMetaObject::invokeMethod(object, name, Qt::DirectConnection, QArgument<T>(type, value));
}

void callSlot(QObject *object, const char *name)
{
    if (object && object->metaObject()->indexOfMethod(QByteArray(name).append("()").constData()) >= 0)
        QMetaObject::invokeMethod(object, name, Qt::DirectConnection);
}

QString dataUrl(const QString &path)
{
    return CAppPaths::urlForData(path).toString();
}
}

void CXmlData::setRuntimeVars(CMagazine *magazine, const QDomElement *) const
{
    if (magazine->pageCountAbs() <= 0)
        return;
    forEachPageBlock(magazine, [](CPage *, CBlock *block) {
        block->setDbRowCount(0);
        CAbstractDelegate *delegate = block->delegate();
        // A block of a kind without a delegate has no run-time values.
        if (!delegate)
            return;
        // The item list is made on first use: only the kinds that show an item of it read it here.
        auto currentItem = [block, delegate](int column) {
            const int item = setting(delegate, "itemIndex").toInt();
            return block->processor()->mapModel()->getData(item, column).toString();
        };
        switch (block->delegateType()) {
        case CBlock::Gallery:
            callSlot(delegate, "setCurrentImage", currentItem(4));
            callSlot(delegate, "setCurrentLabel", currentItem(3));
            break;
        case CBlock::Video:
            callSlot(delegate, "setCurrentVideo", currentItem(4));
            break;
        case CBlock::Audio:
            block->setContentFullPath(dataUrl(setting(delegate, "audioFile")));
            break;
        case CBlock::Diorama:
            block->setContentFullPath(dataUrl(setting(delegate, "backgroundImage")));
            break;
        case CBlock::Animation: {
            const QStringList images = setting(delegate, "imagesList").split(QLatin1Char('\n'));
            if (!images.isEmpty())
                block->setContentFullPath(dataUrl(images.first()));
            break;
        }
        case CBlock::Table:
            // The saved row number stays (it is the table's design value); the run-time rows start empty.
            callSlot(delegate, "setCurrentRowId", QString());
            callSlot(delegate, "setCurrentFirebaseRowId", QString());
            break;
        case CBlock::Controls: {
            const QString text = setting(delegate, "text");
            callSlot(delegate, "setTextEmpty", text.isEmpty());
            callSlot(delegate, "setTextLength", text.length());
            break;
        }
        case CBlock::GoogleMaps:
            // The action's request without its switch to script values, which would leave the opened
            // project on script values and the run-time values of the blocks after it out of the document.
            if (setting(delegate, "showUserLocation") == QLatin1String("true")
                || setting(delegate, "openUserLocation") == QLatin1String("true"))
                callSlot(delegate->scriptAdaptor(), "retrieveUserCity");
            break;
        case CBlock::VarString:
        case CBlock::VarNumber:
        case CBlock::VarBoolean:
        case CBlock::VarDate:
        case CBlock::VarArray:
            // Its own start signal: the adaptor's action connections are not needed for it.
            callSlot(delegate->pluggedScriptAdaptor(), "init");
            break;
        default:
            break;
        }
    });
}

/*
 * Reads and writes the settings of form-control blocks by property name, for blocks that must
 * react to one another. Every access starts with the kind test in of(). One method clears the
 * other exclusive controls of a container, the other copies a model line into the text.
 */
#include "kinds/controls/ccontrolssettings.h"

#include "kinds/cabstractdelegate.h"
#include "properties/cenums.h"
#include "tree/cblock.h"
#include "tree/citemscontainer.h"

QObject *CControlsSettings::of(const CBlock *block)
{
    CAbstractDelegate *delegate = CAbstractDelegate::ofBlock(block);
    return delegate && delegate->delegateKind() == CBlock::Controls ? delegate : nullptr;
}

void CControlsSettings::uncheckOthers(const CBlock *block)
{
    CItemsContainer *container = block->parentContainer();
    if (!container)
        return;
    for (int i = 0; i < container->itemsCount(); ++i) {
        auto *other = qobject_cast<CBlock *>(container->itemAt(i));
        // Items that are no blocks, and the block itself, are passed over.
        if (!other || other == block)
            continue;
        QObject *settings = of(other);
        if (!settings || !settings->property("exclusive").toBool())
            continue;
        // The flag is up just while checked is written, so code that runs on that change can tell
        // it from another one.
        settings->setProperty("exclusiveHelper", true);
        settings->setProperty("checked", false);
        settings->setProperty("exclusiveHelper", false);
    }
}

void CControlsSettings::showModelLine(const CBlock *block, double index)
{
    QObject *settings = of(block);
    if (!settings)
        return;
    const int control = settings->property("controlType").toInt();
    if (control != CEnums::ListView && control != CEnums::Tumbler)
        return;
    const QString model = settings->property("model").toString();
    const QStringList lines = model.split(QLatin1Char('\n'));
    // With three lines, an index above 2 changes nothing.
    if (model.isEmpty() || index > lines.size() - 1)
        return;
    // A tumbler takes the first line for any index that passed the test above, -1 included.
    if (control == CEnums::Tumbler)
        index = 0;
    const QString text = index >= 0 ? lines.at(int(index)) : QString();
    settings->setProperty("text", text);
}

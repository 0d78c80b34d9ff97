/*
 * Finds a control's caption by name, refusing unnamed controls, which would otherwise match any
 * label called just "Label".
 */
#include "findcontrollabel.h"

#include <QLabel>

QLabel *findControlLabel(QObject *parent, QObject *control)
{
    if (!parent || !control || control->objectName().isEmpty())
        return nullptr;
    return parent->findChild<QLabel *>(control->objectName() + QStringLiteral("Label"));
}

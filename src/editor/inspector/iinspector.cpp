/*
 * Base behaviour of the inspector panels: each keeps its kind, can name it for display and reports
 * it when closed.
 */
#include "iinspector.h"

#include <QCoreApplication>

#include <iterator>

namespace {
// The display names, by kind.
const char *const typeNames[] = {
    QT_TRANSLATE_NOOP("IInspector", "Widget"),       QT_TRANSLATE_NOOP("IInspector", "Geometry"),
    QT_TRANSLATE_NOOP("IInspector", "Appearance"),   QT_TRANSLATE_NOOP("IInspector", "Interactive"),
    QT_TRANSLATE_NOOP("IInspector", "Page"),         QT_TRANSLATE_NOOP("IInspector", "Presentation"),
    QT_TRANSLATE_NOOP("IInspector", "Font"),         QT_TRANSLATE_NOOP("IInspector", "AllInOne"),
};
}

IInspector::IInspector(IEditor *host, int type, QWidget *parent)
    : IModuleWidget(host, parent)
    , m_type(Type(type))
{
}

QString IInspector::typeName(int type)
{
    // The kind is used as an index into the eight names, so 0 to 7 are valid and anything else
    // reads "Invalid".
    if (type < 0 || type >= int(std::size(typeNames)))
        return QCoreApplication::translate("IInspector", "Invalid");
    // The table only marks the names for translation; looking them up here on each call follows
    // the language installed at that time.
    return QCoreApplication::translate("IInspector", typeNames[type]);
}

void IInspector::closeEvent(QCloseEvent *)
{
    // Passes the kind along, so a receiver can tell which inspector closed.
    emit closed(m_type);
}

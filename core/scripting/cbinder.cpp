/*
 * Builds property-to-property bindings and resolves ids to live objects. An id is looked up in the
 * current project, then narrowed to the object itself or one of its plugged parts, and the script
 * adaptor is taken from that result; a failed step yields null. A binder also watches both its
 * ends and forgets them together when either is destroyed.
 */
#include "cbinder.h"

#include "cbase.h"
#include "cpropertybinder.h"
#include "cproject.h"
#include "cscriptobject.h"

#include <QLoggingCategory>

// Debug lines are off unless logging rules switch them on; warnings show.
Q_LOGGING_CATEGORY(lcBinder, "core.binder", QtWarningMsg)

CBinder::CBinder(QObject *source, int sourceIndex, QObject *destination, int destinationIndex, QObject *parent)
    : QObject(parent)
    , m_source(source)
    , m_destination(destination)
    , m_sourceIndex(sourceIndex)
    , m_destinationIndex(destinationIndex)
{
    connect(source, &QObject::destroyed, this, &CBinder::whenMemberObjectDeleted);
    connect(destination, &QObject::destroyed, this, &CBinder::whenMemberObjectDeleted);
}

// Losing one end makes the pair useless, so both pointers are cleared and both indexes go to -1,
// including those of the end that still exists.
void CBinder::whenMemberObjectDeleted()
{
    m_source = nullptr;
    m_destination = nullptr;
    m_sourceIndex = -1;
    m_destinationIndex = -1;
}

CBinder *CBinder::bindProperties(QObject *source, const QString &sourceProperty, QObject *destination,
                                 const QString &destinationProperty, QObject *parent)
{
    if (!source || !destination)
        return nullptr;
    const int sourceIndex = source->metaObject()->indexOfProperty(sourceProperty.toLatin1().constData());
    const int destinationIndex =
        destination->metaObject()->indexOfProperty(destinationProperty.toLatin1().constData());
    // indexOfProperty() gives -1 for an unknown name; rejecting it here keeps a CPropertyBinder
    // from being built on an index that names no property.
    if (sourceIndex < 0 || destinationIndex < 0)
        return nullptr;
    return new CPropertyBinder(source, sourceIndex, destination, destinationIndex, parent);
}

CAbstractGeneratedClass *CBinder::getObject(uint id, CEnums::SubObject subObject)
{
    const CProject *project = CProject::instance();
    CBase *base = project ? project->baseById(id) : nullptr;
    if (!base)
        return nullptr;
    const auto notHandled = [&](const char *reason) {
        qCDebug(lcBinder).noquote() << Q_FUNC_INFO << reason << id << base->type() << subObject;
        return nullptr;
    };
    // Relies on the order of the type enum: only types up to and including Block get past this
    // point, so the position of a new type decides whether it can be resolved.
    if (base->type() > CEnums::Block)
        return notHandled("Request is not handled");
    switch (subObject) {
    case CEnums::BaseSubObject:
        return base;
    case CEnums::StyleSubObject:
    case CEnums::StyleFontSubObject: {
        CAbstractGeneratedClass *style = base->getPluggedObject(QStringLiteral("style"));
        if (!style)
            return notHandled("Request is not handled: No plugged style object. Wat?");
        // The font object hangs off the style object, so it takes two lookups: "style" first, then
        // "style-font-block-body" on the result.
        return subObject == CEnums::StyleSubObject
                   ? style
                   : style->getPluggedObject(QStringLiteral("style-font-block-body"));
    }
    case CEnums::DelegateSubObject:
        return base->getPluggedObject(QStringLiteral("delegate"));
    case CEnums::MagazineStyleSubObject:
        return base->getPluggedObject(QStringLiteral("magazineStyle"));
    case CEnums::ParseSubObject:
        return base->getPluggedObject(QStringLiteral("parse"));
    default:
        return notHandled("Request is not handled");
    }
}

CAbstractGeneratedClass *CBinder::getObject(const CScriptObject &object)
{
    return getObject(object.id(), object.subObject());
}

QObject *CBinder::getScriptAdaptor(uint id, CEnums::SubObject subObject)
{
    CAbstractGeneratedClass *object = getObject(id, subObject);
    if (!object || !object->pluggedObjectNames().contains(QStringLiteral("scriptAdaptor")))
        return nullptr;
    CAbstractGeneratedClass *adaptor = object->getPluggedObject(QStringLiteral("scriptAdaptor"));
    return adaptor ? adaptor->getQObject() : nullptr;
}

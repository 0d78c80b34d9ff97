#include "ceditorutils.h"

#include <QAction>
#include <QMetaProperty>
#include <QPointer>
#include <QWindow>

namespace {
const char programmaticalChange[] = "programmaticalChange";
const char reactiveChange[] = "reactiveChange";

QPointer<QWindow> &presentation()
{
    static QPointer<QWindow> window;
    return window;
}
}

void CEditorUtils::setPresentationWindow(QWindow *window)
{
    presentation() = window;
}

QWindow *CEditorUtils::presentationWindow()
{
    return presentation();
}

QString CEditorUtils::getTemplateFilename(const QString &)
{
    return QString();
}

QString CEditorUtils::getTemplateLocalCopy(const QString &)
{
    return QString();
}

int CEditorUtils::getChangeType(const QObject *object)
{
    if (object->property(programmaticalChange).toBool())
        return 1;
    return object->property(reactiveChange).toBool() ? 2 : 0;
}

int CEditorUtils::valueToIndex(const QObject *object, int value)
{
    const QVariant list = object->property("uiValuesList");
    if (!list.isValid())
        return value;
    return list.toList().indexOf(value);
}

QByteArray CEditorUtils::getValuePropertyName(const QObject *object)
{
    if (qobject_cast<const QAction *>(object))
        return QByteArrayLiteral("checked");
    if (object->inherits("CActionGroup"))
        return QByteArrayLiteral("checkedActionId");
    return QByteArray(object->metaObject()->userProperty().name());
}

void CEditorUtils::setWidgetValue(QObject *object, const QVariant &value)
{
    object->setProperty(programmaticalChange, true);
    object->setProperty(getValuePropertyName(object).constData(), value);
    object->setProperty(programmaticalChange, false);
}

QPixmap CEditorUtils::grabQuickView()
{
    return QPixmap();
}

void CEditorUtils::printPresentation()
{
}

#include "ceditorutils.h"

#include "cappaths.h"
#include "cvariables.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QQuickWindow>
#include <QMetaProperty>
#include <QPointer>
#include <QWindow>

const QString CEditorUtils::contentTreeMimeType = QStringLiteral("application/x-varnholmskade-content-tree");
const QString CEditorUtils::importContentTreeMimeType =
    QStringLiteral("application/x-varnholmskade-import-content-tree");
const QString CEditorUtils::scriptEntriesMimeType = QStringLiteral("application/x-varnholmskade-script-entries");
const QString CEditorUtils::plainTextMimeType = QStringLiteral("text/plain");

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

// Only a bare package name is looked up, so no name reaches outside the templates folder.
QString CEditorUtils::getTemplateFilename(const QString &name)
{
    const bool bare = !name.isEmpty() && QFileInfo(name).fileName() == name && name != QLatin1String("..")
                      && !name.contains(QLatin1Char('\\'));
    if (!bare || !name.endsWith(CVariables::cacheFileExtension(), Qt::CaseInsensitive))
        return QString();
    const QString path = CAppPaths::resourcesPath() + QStringLiteral("templates/") + name;
    return QFileInfo(path).isFile() ? path : QString();
}

// "<documents>/Kestrova Projects/<name>_<n>.oka" with the smallest free n from 1.
QString CEditorUtils::getTemplateLocalCopy(const QString &name)
{
    const QString source = getTemplateFilename(name);
    if (source.isEmpty())
        return QString();
    QDir folder(CAppPaths::documentsPath());
    const QString projects = QStringLiteral("Kestrova Projects");
    if (!folder.mkpath(projects) || !folder.cd(projects))
        return QString();
    const QString base = QFileInfo(name).completeBaseName();
    for (int n = 1; n < 10000; ++n) {
        const QString target = folder.absoluteFilePath(
            QStringLiteral("%1_%2%3").arg(base).arg(n).arg(CVariables::cacheFileExtension()));
        if (QFileInfo::exists(target))
            continue;
        return QFile::copy(source, target) ? target : QString();
    }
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
    auto *window = qobject_cast<QQuickWindow *>(presentationWindow());
    return window ? QPixmap::fromImage(window->grabWindow()) : QPixmap();
}

void CEditorUtils::printPresentation()
{
}

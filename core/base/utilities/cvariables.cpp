/*
 * Hands out fixed names, extensions and dialog filters through static functions, so C++ callers
 * need no object; instance() supplies one for reading the properties. The file names are composed
 * from magazineFileExtension(), but the filters spell their patterns out, so a new extension has
 * to be entered in both.
 */
#include "utilities/cvariables.h"

#include <QPointer>

CVariables::CVariables(QObject *parent)
    : QObject(parent)
{
}

CVariables *CVariables::instance(QObject *parent)
{
    // The parent owns the object; should it go, the next call makes a new one.
    static QPointer<CVariables> variables;
    if (!variables)
        variables = new CVariables(parent);
    return variables;
}

QString CVariables::cacheFileExtension() { return QStringLiteral(".oka"); }
QString CVariables::componentFileExtension() { return QStringLiteral(".okc"); }
QString CVariables::magazineFileExtension() { return QStringLiteral(".mgp"); }

QString CVariables::magazineFilename()
{
    // Built on the first call and shared afterwards: "magazine.mgp".
    static const QString name = QStringLiteral("magazine") + magazineFileExtension();
    return name;
}

QString CVariables::autosaveFilename()
{
    static const QString name = QStringLiteral("autosave") + magazineFileExtension();
    return name;
}

QString CVariables::urlScheme() { return QStringLiteral("kestrova"); }
// tr() looks the text up on each call, so the translation installed at that moment decides.
QString CVariables::cachePackageFileFilter() { return tr("Kestrova Archive (*.oka)"); }
QString CVariables::componentFileFilter() { return tr("Kestrova Component (*.okc)"); }
QString CVariables::magazineAnyFileFilter() { return tr("Kestrova files (*.oka)"); }
QString CVariables::magazineFileFilter() { return tr("Kestrova settings file (*.mgp)"); }
QString CVariables::okcAndOkaFileExtension() { return tr("Kestrova Component (*.okc *.oka *.kestrovax)"); }

QString CVariables::exportFileExtension(const QString &platform)
{
    // The comparison minds case: "Mac" gives ".exe".
    return platform == QLatin1String("mac") ? QStringLiteral(".zip") : QStringLiteral(".exe");
}

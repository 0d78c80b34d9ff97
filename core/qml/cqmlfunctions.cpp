/*
 * Answers each call from its arguments, the application settings and, for listings, the URL scheme
 * from CVariables, and keeps no state between calls.
 */
#include "cqmlfunctions.h"

#include "utilities/cvariables.h"

#include <QCryptographicHash>
#include <QImageReader>
#include <QSettings>
#include <QUrl>

CQmlFunctions::CQmlFunctions(QObject *parent)
    : QObject(parent)
{
}

QSize CQmlFunctions::getImageSize(const QString &fileName) const
{
    const QUrl url(fileName);
    // A plain path has no "file" scheme, so it reaches the reader unchanged; only a file URL is
    // converted first.
    const QString path = url.isLocalFile() ? url.toLocalFile() : fileName;
    QImageReader reader(path);
    return reader.size();
}

QString CQmlFunctions::passwordSalt()
{
    static const QString builtIn = QStringLiteral("5E0B7A3C9D21F4866C1AE3075B9D2F48");
    // The setting overrides the built-in value, and a hash made under one salt does not match one
    // made under another.
    return QSettings().value(QStringLiteral("passwordSalt"), builtIn).toString();
}

QString CQmlFunctions::getHash(const QString &password) const
{
    const QByteArray bytes = (password + passwordSalt()).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QString CQmlFunctions::cloudListingUrl(const QString &incoming) const
{
    QString base = QSettings().value(QStringLiteral("network/cloudListingUrl")).toString();
    if (base.isEmpty())
        return QString();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QString scheme = CVariables::urlScheme() + QStringLiteral("://");
    const QString name = incoming.startsWith(scheme) ? incoming.mid(scheme.size()) : incoming;
    return base + QStringLiteral("media/xml/") + QString::fromLatin1(QUrl::toPercentEncoding(name))
           + QStringLiteral(".xml");
}

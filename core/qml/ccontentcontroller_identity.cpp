// The project identity: the signed list of seven texts an exported application carries beside the
// player program in "project.info", and the signing secret.
#include "ccontentcontroller.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSettings>

namespace {
const int identityFields = 7;
const int signatureField = 3;
const int splashField = 5;
// Fields stored as Base64 of their UTF-8 bytes (the splash image is Base64 already).
const int encodedFields[] = {0, 1, 2, 4, 6};

QString signature(const QStringList &fields)
{
    const QString input = fields.at(0) + CContentController::appSecret() + fields.at(1) + fields.at(4)
                          + fields.at(splashField);
    return QString::fromLatin1(QCryptographicHash::hash(input.toUtf8(), QCryptographicHash::Sha512).toHex());
}

QString fromBase64(const QString &text)
{
    return QString::fromUtf8(QByteArray::fromBase64(text.toLatin1()));
}
}

QString CContentController::appSecret()
{
    static const QString builtIn = QStringLiteral(
        "7F3A9C21E4B85D06A1C3E5F7092B4D6F8E1A3C5B7D9F0214365870A9CBEDF1324"
        "65798BADCFE0F1E2D3C4B5A69788796A5B4C3D2E1F00F1E2D3C4B5A6978879A");
    return QSettings().value(QStringLiteral("appSecret"), builtIn).toString();
}

QStringList CContentController::encodeCloudInfo(QStringList plain)
{
    if (plain.size() < identityFields)
        return QStringList{QString(), QString(), QString(), QString(), QString(), QString()};
    const QString digest = signature(plain);
    for (int field : encodedFields)
        plain[field] = QString::fromLatin1(plain.at(field).toUtf8().toBase64());
    plain[signatureField] = QString::fromLatin1(digest.toUtf8().toBase64());
    return plain;
}

QStringList CContentController::decodeCloudInfo(QStringList stored)
{
    if (stored.size() < identityFields)
        return QStringList();
    for (int field : encodedFields)
        stored[field] = fromBase64(stored.at(field));
    stored[signatureField] = fromBase64(stored.at(signatureField));
    if (signature(stored) != stored.at(signatureField))
        return QStringList();
    return stored;
}

QStringList CContentController::getAppId()
{
    QFile file(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("project.info")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringList();
    const QStringList parts = QString::fromUtf8(file.readAll()).split(QLatin1Char(':'));
    return parts.size() == identityFields ? decodeCloudInfo(parts) : QStringList();
}

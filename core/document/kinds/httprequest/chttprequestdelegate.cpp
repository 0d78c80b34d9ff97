/*
 * Turns the attachment text, one file per line, into paths that a request may send. Relative lines
 * are resolved under the data folder, while absolute ones must lie inside the data, downloads or
 * temporary folder. One refused line discards the whole list and leaves a message for the caller.
 */
#include "kinds/httprequest/chttprequestdelegate.h"

#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "utilities/csafepath.h"

#include <QDir>
#include <QFileInfo>

CHttpRequestDelegate::CHttpRequestDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::HttpRequest, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}

// The error pointer must not be null: a refusal writes through it unchecked. On success it is left
// untouched.
QStringList CHttpRequestDelegate::attachmentFiles(QString *error) const
{
    QStringList files;
    const QStringList lines = httpAttachment().split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // Stays empty for a refused absolute path, so that message has no bracketed reason.
        QString reason;
        const QString file = QDir::isAbsolutePath(line) ? insideProjectFolders(line)
                                                         : CSafePath::resolve(CAppPaths::dataPath(), line, &reason);
        if (file.isEmpty()) {
            *error = QStringLiteral("Attachment refused: %1").arg(line)
                + (reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason));
            return QStringList();
        }
        files.append(file);
    }
    return files;
}

QString CHttpRequestDelegate::insideProjectFolders(const QString &path)
{
    const QString folders[] = {CAppPaths::dataPath(), CAppPaths::downloadsPath(), CAppPaths::tempPath()};
    for (const QString &folder : folders) {
        if (!folder.isEmpty() && CSafePath::isInside(folder, path))
            return QDir::cleanPath(path);
    }
    return QString();
}

QVariantMap CHttpRequestDelegate::attachments() const
{
    QString error;
    // Splitting an empty string yields one empty line, so empty text must bypass the check to mean
    // no attachments.
    const QStringList files = httpAttachment().isEmpty() ? QStringList() : attachmentFiles(&error);
    return {{QStringLiteral("files"), files}, {QStringLiteral("error"), error}};
}

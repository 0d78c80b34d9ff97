#include "cqmlfilewriter.h"

#include "utilities/csavefile.h"

#include <QFile>
#include <QTextCodec>
#include <QTextStream>

CQmlFileWriter::CQmlFileWriter(QObject *parent)
    : QObject(parent)
{
}

void CQmlFileWriter::write(const QString &filePath, const QString &value, bool appendMode)
{
    if (appendMode) {
        QFile file(filePath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        QTextStream stream(&file);
        stream << value;
        return;
    }
    // A replaced file goes through a temporary one, so a failed write keeps the old text.
    // Encoded as the appending stream above encodes it.
    CSaveFile::writeFile(filePath, QTextCodec::codecForLocale()->fromUnicode(value));
}

#include "utilities/cdatatype.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaEnum>
#include <QSettings>

const QStringList CDataType::m_imageFileExtensions = {
    QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("tiff"),
    QStringLiteral("bmp"), QStringLiteral("svg"), QStringLiteral("gif"),  QStringLiteral("psd"),
    QStringLiteral("webp"), QStringLiteral("heic"), QStringLiteral("heif")};
const QStringList CDataType::m_videoFileExtensions = {
    QStringLiteral("avi"), QStringLiteral("mp4"), QStringLiteral("wmv"),  QStringLiteral("mkv"),
    QStringLiteral("mov"), QStringLiteral("m4v"), QStringLiteral("webm"), QStringLiteral("3gp"),
    QStringLiteral("3g2"), QStringLiteral("m2v")};
const QStringList CDataType::m_audioFileExtensions = {QStringLiteral("mp3"), QStringLiteral("ogg"),
                                                      QStringLiteral("wav"), QStringLiteral("m4a"),
                                                      QStringLiteral("flac"), QStringLiteral("webm")};
const QStringList CDataType::m_pdfFileExtensions = {QStringLiteral("pdf"), QStringLiteral("xps")};
const QStringList CDataType::m_pdfViewerFileExtensions = {QStringLiteral("pdf"), QStringLiteral("xps")};
const QStringList CDataType::m_textFileExtensions = {QStringLiteral("txt"), QStringLiteral("json")};
const QStringList CDataType::m_qmlFileExtensions = {QStringLiteral("qml")};
const QStringList CDataType::m_model3DExtensions = {QStringLiteral("obj"), QStringLiteral("ply"),
                                                    QStringLiteral("stl")};
const QStringList CDataType::m_sqliteFileExtensions = {QStringLiteral("sqlite"), QStringLiteral("sqlite3")};
const QStringList CDataType::m_icnsFileExtensions = {QStringLiteral("icns")};
const QStringList CDataType::m_animationFileExtensions = {
    QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("tiff"),
    QStringLiteral("bmp"), QStringLiteral("svg"), QStringLiteral("gif"),  QStringLiteral("psd"),
    QStringLiteral("avi"), QStringLiteral("mp4"), QStringLiteral("wmv"),  QStringLiteral("mkv"),
    QStringLiteral("mov"), QStringLiteral("m4v"), QStringLiteral("webm"), QStringLiteral("3gp"),
    QStringLiteral("3g2"), QStringLiteral("m2v"), QStringLiteral("json")};
const QStringList CDataType::m_emptyList;

CDataType::CDataType(QObject *parent)
    : QObject(parent)
{
}

QString CDataType::extension(const QString &path)
{
    return QFileInfo(path).suffix().toLower();
}

const QStringList &CDataType::dataTypeExtensions(DataTypes type)
{
    switch (type) {
    case Image: return m_imageFileExtensions;
    case Video: return m_videoFileExtensions;
    case Audio: return m_audioFileExtensions;
    case Pdf: return m_pdfFileExtensions;
    case Text: return m_textFileExtensions;
    case QmlFile: return m_qmlFileExtensions;
    case Model3D: return m_model3DExtensions;
    case SQLITE: return m_sqliteFileExtensions;
    case Icns: return m_icnsFileExtensions;
    case Animation: return m_animationFileExtensions;
    case PdfViewer: return m_pdfViewerFileExtensions;
    case Unknown:
    case Directory:
    case Charts:
        break;
    }
    return m_emptyList;
}

bool CDataType::isImageFile(const QString &path) { return m_imageFileExtensions.contains(extension(path)); }
bool CDataType::isVideoFile(const QString &path) { return m_videoFileExtensions.contains(extension(path)); }
bool CDataType::isAudioFile(const QString &path) { return m_audioFileExtensions.contains(extension(path)); }
bool CDataType::isPdfFile(const QString &path) { return m_pdfFileExtensions.contains(extension(path)); }
bool CDataType::isTextFile(const QString &path) { return m_textFileExtensions.contains(extension(path)); }
bool CDataType::isQmlFile(const QString &path) { return m_qmlFileExtensions.contains(extension(path)); }
bool CDataType::is3DModelFile(const QString &path) { return m_model3DExtensions.contains(extension(path)); }
bool CDataType::isSqliteFile(const QString &path) { return m_sqliteFileExtensions.contains(extension(path)); }
bool CDataType::isIcnsFile(const QString &path) { return m_icnsFileExtensions.contains(extension(path)); }

bool CDataType::isPdfViewerFile(const QString &path)
{
    return m_pdfViewerFileExtensions.contains(extension(path));
}

bool CDataType::isAnimationFile(const QString &path)
{
    return m_animationFileExtensions.contains(extension(path));
}

bool CDataType::isDirectory(const QString &path)
{
    return QFileInfo(path).isDir();
}

bool CDataType::isFile(const QString &path)
{
    return QFileInfo(path).isFile();
}

CDataType::DataTypes CDataType::type(const QString &path)
{
    if (isDirectory(path))
        return Directory;
    // Order matters: an extension that two kinds share belongs to the first (webm is video, json text).
    static const DataTypes order[] = {Image, Video, Audio, Text, QmlFile, Model3D, SQLITE, Icns, Animation};
    const QString suffix = extension(path);
    for (DataTypes kind : order) {
        if (dataTypeExtensions(kind).contains(suffix))
            return kind;
    }
    if (m_pdfFileExtensions.contains(suffix)) {
        // The media browser sets "pdf_convert" for the content a PDF file is being chosen for.
        return QSettings().value(QStringLiteral("pdf_convert"), false).toBool() ? Pdf : PdfViewer;
    }
    return Unknown;
}

QString CDataType::dataTypeFilterHelper(DataTypes type)
{
    QString patterns = dataTypeExtensions(type).join(QLatin1String(" *."));
    if (!patterns.isEmpty())
        patterns.prepend(QLatin1String("*."));

    const char *text = nullptr;
    switch (type) {
    case Image: text = QT_TR_NOOP("Image files (%1)"); break;
    case Video: text = QT_TR_NOOP("Video files (%1)"); break;
    case Audio: text = QT_TR_NOOP("Audio files (%1)"); break;
    case Pdf: text = QT_TR_NOOP("PDF files (%1)"); break;
    case Text: text = QT_TR_NOOP("Text files (%1)"); break;
    case QmlFile: text = QT_TR_NOOP("QML files (%1)"); break;
    case Model3D: text = QT_TR_NOOP("3D model files (%1)"); break;
    case SQLITE: text = QT_TR_NOOP("SQLITE files (%1)"); break;
    case Icns: text = QT_TR_NOOP("Icns files (%1)"); break;
    case Animation: text = QT_TR_NOOP("Animation files (%1)"); break;
    case PdfViewer: text = QT_TR_NOOP("PDF files (%1)"); break;
    case Unknown:
    case Directory:
    case Charts:
        break;
    }
    if (!text)
        return tr("All files (*)");
    return tr(text).arg(patterns);
}

QStringList CDataType::dataTypeFilter(int mask)
{
    const QMetaEnum keys = QMetaEnum::fromType<DataTypes>();
    QStringList filters;
    for (int i = 0; i < keys.keyCount(); ++i) {
        const int value = keys.value(i);
        if (value & mask)
            filters.append(dataTypeFilterHelper(DataTypes(value)));
    }
    return filters;
}

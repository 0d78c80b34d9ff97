// File kinds: what a file holds, judged by its extension, with extension lists and file-dialog filters.
#pragma once

#include "coreglobal.h"

#include <QObject>
#include <QStringList>

class CORE_EXPORT CDataType : public QObject
{
    Q_OBJECT

public:
    // Bit masks; PdfViewer shares the bits of Charts and Animation.
    enum DataTypes {
        Unknown = 0,
        Directory = 1,
        Image = 2,
        Video = 4,
        Audio = 8,
        Pdf = 16,
        Text = 32,
        QmlFile = 64,
        Model3D = 128,
        Charts = 256,
        SQLITE = 512,
        Icns = 1024,
        Animation = 2048,
        PdfViewer = 2304
    };
    Q_ENUM(DataTypes)

    // The suffix after the last dot of the file name, lower case.
    static QString extension(const QString &path);

    static const QStringList &imageFileExtensions() { return m_imageFileExtensions; }
    static const QStringList &videoFileExtensions() { return m_videoFileExtensions; }
    static const QStringList &audioFileExtensions() { return m_audioFileExtensions; }
    static const QStringList &pdfFileExtensions() { return m_pdfFileExtensions; }
    static const QStringList &pdfViewerFileExtensions() { return m_pdfViewerFileExtensions; }
    static const QStringList &textFileExtensions() { return m_textFileExtensions; }
    static const QStringList &model3DFileExtensions() { return m_model3DExtensions; }
    static const QStringList &sqliteFileExtensions() { return m_sqliteFileExtensions; }
    static const QStringList &icnsFileExtensions() { return m_icnsFileExtensions; }
    static const QStringList &animationFileExtensions() { return m_animationFileExtensions; }
    // The list of exactly one kind; empty for Unknown, Directory, Charts and combined masks.
    static const QStringList &dataTypeExtensions(DataTypes type);

    static bool isImageFile(const QString &path);
    static bool isVideoFile(const QString &path);
    static bool isAudioFile(const QString &path);
    static bool isPdfFile(const QString &path);
    static bool isPdfViewerFile(const QString &path);
    static bool isTextFile(const QString &path);
    static bool isQmlFile(const QString &path);
    static bool is3DModelFile(const QString &path);
    static bool isSqliteFile(const QString &path);
    static bool isIcnsFile(const QString &path);
    static bool isAnimationFile(const QString &path);
    static bool isDirectory(const QString &path);
    static bool isFile(const QString &path);

    // The first matching kind; PDF files are Pdf when the setting "pdf_convert" is true, else PdfViewer.
    static DataTypes type(const QString &path);

    // One file-dialog filter, "All files (*)" for kinds without extensions.
    static QString dataTypeFilterHelper(DataTypes type);
    // The filters of every kind that shares a bit with mask, in enumeration order.
    static QStringList dataTypeFilter(int mask);

private:
    explicit CDataType(QObject *parent = nullptr);

    static const QStringList m_imageFileExtensions;
    static const QStringList m_videoFileExtensions;
    static const QStringList m_audioFileExtensions;
    static const QStringList m_pdfFileExtensions;
    static const QStringList m_pdfViewerFileExtensions;
    static const QStringList m_textFileExtensions;
    static const QStringList m_qmlFileExtensions;
    static const QStringList m_model3DExtensions;
    static const QStringList m_sqliteFileExtensions;
    static const QStringList m_icnsFileExtensions;
    static const QStringList m_animationFileExtensions;
    static const QStringList m_emptyList;
};

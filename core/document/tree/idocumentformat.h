// The document file format a project reads and writes through: checking and reading a document, moving
// what was read into the project root, and writing the root back as file or XML text. The format's class
// lives with the file formats and sets the factory each project makes its reader from.
#pragma once

#include "coreglobal.h"

#include <QByteArray>
#include <QString>

#include <functional>

class CMagazine;
class QObject;

class CORE_EXPORT IDocumentFormat
{
public:
    // The reader is a QObject owned by parent.
    using Factory = std::function<IDocumentFormat *(QObject *parent)>;

    // A new reader owned by parent, made by the factory; a program without one stops here.
    static IDocumentFormat *create(QObject *parent);
    static void setFactory(Factory factory);

    virtual ~IDocumentFormat() = default;

    // The format number documents are written in.
    virtual int latestVersion() const = 0;
    virtual QByteArray fileContent(const CMagazine *magazine) const = 0;
    virtual QByteArray xmlContent(const CMagazine *magazine) const = 0;

    // preload checks a document; readDocument checks it and reads its objects outside any project;
    // finishLoading moves what was read into the project.
    virtual bool preload(const QByteArray &fileData) = 0;
    virtual bool readDocument(const QByteArray &fileData) = 0;
    virtual bool finishLoading(CMagazine *magazine, bool convertArticles) const = 0;
    // The XML of the last preload, the format number of the last document read, the reason of the last
    // failure.
    virtual QByteArray preloadedContent() const = 0;
    virtual int format() const = 0;
    virtual QString errorText() const = 0;

private:
    static Factory &factory();
};

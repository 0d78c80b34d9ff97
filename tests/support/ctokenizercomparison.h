// Reads a document with each of the document reader's tokenizers (its own scanner, and QXmlStreamReader
// alone) into projects of their own, as a load and as a preload does: the documents every reader change
// is checked against must read alike both ways.
#pragma once

#include <QByteArray>
#include <QString>

class CTokenizerComparison
{
public:
    // Empty when both read the document file alike (the same outcome and error text, the same conversion
    // steps, the same document written from the project), else what differs.
    static QString difference(const QByteArray &fileData);
    // The same for XML of a format, as setPreloadContent takes it.
    static QString differenceOfXml(const QByteArray &xml, int format);
};

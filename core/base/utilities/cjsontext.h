// Reads JSON text from outside (imported data files) with Qt's parser.
#pragma once

#include "coreglobal.h"

#include <QJsonDocument>

class QByteArray;
struct QJsonParseError;

class CORE_EXPORT CJsonText
{
public:
    // What QJsonDocument::fromJson gives. Qt 5.15's parser loses the memory of the earlier value of a key
    // given twice in one object when that value is an object or an array (a program with only Qt code in
    // it shows the same); in the leak-checked build the allocations made while it parses are left out of
    // the leak report, so that such a file read in the sanitizer runs is not taken for a leak of ours.
    static QJsonDocument parse(const QByteArray &text, QJsonParseError *error = nullptr);
};

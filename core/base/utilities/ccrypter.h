// The engine's light byte scrambler for the body of scrambled documents; applying it twice restores the input.
#pragma once

#include "coreglobal.h"

#include <QByteArray>

class CORE_EXPORT CCrypter
{
public:
    // Every byte combined by exclusive or with each key byte in turn; the output has the input's length.
    static QByteArray apply(const QByteArray &data);

    // The key in use: the setting "crypterKey" when set, else defaultKey().
    static QByteArray key();
    // 28 lower-case hexadecimal digits; part of the format of scrambled documents.
    static QByteArray defaultKey();
};

// The random draws of the random page layout: general draws, and the draw that decides how a square cell
// is split. The program draws from the system generator; tests script or seed their own.
#pragma once

#include <QtGlobal>

class CLayoutRandom
{
public:
    virtual ~CLayoutRandom() = default;

    // A non-negative number of at least 15 bits.
    virtual quint32 draw() = 0;
    // The draw that splits a square cell along x when odd.
    virtual quint32 drawSquare() = 0;

    // The program's draws, from the system's random generator.
    static CLayoutRandom &system();
};

#include "clayoutrandom.h"

#include <QRandomGenerator>

namespace {
// 15 bits, the range the layout's table lookups were made for.
class SystemLayoutRandom : public CLayoutRandom
{
public:
    quint32 draw() override { return QRandomGenerator::global()->generate() & 0x7fff; }
    quint32 drawSquare() override { return QRandomGenerator::global()->generate() & 0x7fff; }
};
}

CLayoutRandom &CLayoutRandom::system()
{
    static SystemLayoutRandom random;
    return random;
}

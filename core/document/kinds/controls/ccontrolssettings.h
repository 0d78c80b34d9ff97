// What blocks do with the settings of form controls (CBlock::setControlsExlusive, setControlsText): the
// settings are read and written by their Qt property names, those of the form-control delegate's table,
// so that any delegate of the Controls kind serves.
#pragma once

#include "coreglobal.h"

class CBlock;
class QObject;

class CORE_EXPORT CControlsSettings
{
public:
    // The settings of a form-control block; null for a block of another kind or one without a delegate
    // of its kind.
    static QObject *of(const CBlock *block);
    // Unchecks the exclusive form controls among the other items of the block's container.
    static void uncheckOthers(const CBlock *block);
    // A list or tumbler form control takes the text of its model's line at index (negative: empty); an
    // index past the last line, an empty model or another control changes nothing.
    static void showModelLine(const CBlock *block, double index);
};

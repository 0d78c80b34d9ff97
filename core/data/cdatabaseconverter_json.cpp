// JSON sources: the conversion into CSV text for the CSV fill.
#include "cdatabaseconverter.h"
#include "cdatabaseconverter_p.h"

void CDatabaseConverter::convertToCsv()
{
    // Not built yet: the source stays JSON, so the fill reports failure instead of importing raw text.
    qCWarning(lcConverter) << "convertToCsv: JSON conversion is not available";
}

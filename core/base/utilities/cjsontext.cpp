#include "cjsontext.h"

#ifdef KESTROVA_SANITIZE_ADDRESS
#include <sanitizer/lsan_interface.h>
#endif

QJsonDocument CJsonText::parse(const QByteArray &text, QJsonParseError *error)
{
#ifdef KESTROVA_SANITIZE_ADDRESS
    __lsan::ScopedDisabler qtParserOnly;
#endif
    return QJsonDocument::fromJson(text, error);
}

/*
 * Holds the presentation state shared by the whole process and resolves style numbers and colour
 * names against it. The setters overwrite the static tables in place and send no signal, so a
 * change shows only at the next lookup. A colour lookup depends on both the maps and the dark-mode
 * flag.
 */
#include "ccontentcontroller.h"

#include "cpointersmodel.h"

QString CContentController::m_fontName;
QString CContentController::m_fontNameSerif;
bool CContentController::m_systemDarkMode = false;
QHash<QString, QString> CContentController::m_systemColorHash;
QHash<QString, QString> CContentController::m_systemColorDarkHash;

// Initial presets until the project computes its own: [size, weight, colour name], by style number.
QStringList CContentController::m_systemFonts[SystemFontStyleCount] = {
    {},
    {QStringLiteral("5"), QStringLiteral("75"), QStringLiteral("label")},
    {QStringLiteral("2.55"), QStringLiteral("63"), QStringLiteral("label")},
    {QStringLiteral("2.55"), QStringLiteral("50"), QStringLiteral("label")},
    {QStringLiteral("2.55"), QStringLiteral("50"), QStringLiteral("label")},
    {QStringLiteral("2.55"), QStringLiteral("50"), QStringLiteral("link")},
    {QStringLiteral("2.25"), QStringLiteral("50"), QStringLiteral("secondaryLabel")},
    {QStringLiteral("1.95"), QStringLiteral("50"), QStringLiteral("secondaryLabel")},
    {QStringLiteral("1.5"), QStringLiteral("50"), QStringLiteral("tertiaryLabel")},
};

CContentController::CContentController(QObject *parent)
    : QObject(parent)
    , m_pointersModel(new CPointersModel(this))
{
    // A second controller made while the first lives leaves the pointer alone, and its destructor
    // does too, because that clears the pointer only for the registered object.
    if (!m_instance)
        m_instance = this;
}

CContentController::~CContentController()
{
    if (m_instance == this)
        m_instance = nullptr;
}

QStringList CContentController::systemFont(int style)
{
    // Valid numbers run from 1 to 8; 0, 9 and negative values are refused before they can index
    // outside the table.
    if (style <= SystemFontNone || style >= SystemFontStyleCount)
        return QStringList();
    return m_systemFonts[style];
}

void CContentController::setSystemFont(int style, const QStringList &preset)
{
    if (style <= SystemFontNone || style >= SystemFontStyleCount)
        return;
    m_systemFonts[style] = preset;
}

void CContentController::setSystemColor(const QStringList &names, const QStringList &lightColors,
                                        const QStringList &darkColors)
{
    m_systemColorHash.clear();
    m_systemColorDarkHash.clear();
    for (int i = 0; i < names.size(); ++i) {
        // value(i) tolerates a short list where at(i) would not: two names with one light colour
        // give the second name an empty string.
        m_systemColorHash.insert(names.at(i), lightColors.value(i));
        m_systemColorDarkHash.insert(names.at(i), darkColors.value(i));
    }
}

QString CContentController::systemColor(const QString &color)
{
    const auto light = m_systemColorHash.constFind(color);
    if (light == m_systemColorHash.constEnd())
        return color;
    // Both maps are filled with the same keys, so a name found in the light map is in the dark one
    // too.
    return m_systemDarkMode ? m_systemColorDarkHash.value(color) : light.value();
}

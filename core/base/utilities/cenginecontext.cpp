#include "utilities/cenginecontext.h"

QString CEngineContext::m_fontName;
QString CEngineContext::m_fontNameSerif;
QHash<QString, QString> CEngineContext::m_systemColorHash;
QHash<QString, QString> CEngineContext::m_systemColorDarkHash;

// Initial presets until the project computes its own: [size, weight, colour name], by style number.
QStringList CEngineContext::m_systemFonts[SystemFontStyleCount] = {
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

CEngineContext::CEngineContext(QObject *parent)
    : QObject(parent)
{
}

CEngineContext::~CEngineContext()
{
    if (m_instance == this)
        m_instance = nullptr;
}

QStringList CEngineContext::systemFont(int style)
{
    if (style <= SystemFontNone || style >= SystemFontStyleCount)
        return QStringList();
    return m_systemFonts[style];
}

void CEngineContext::setSystemFont(int style, const QStringList &preset)
{
    if (style <= SystemFontNone || style >= SystemFontStyleCount)
        return;
    if (m_systemFonts[style] == preset)
        return;
    m_systemFonts[style] = preset;
    ++m_fontGeneration;
}

void CEngineContext::setDisplayFont(const QString &family)
{
    if (m_fontName == family)
        return;
    m_fontName = family;
    ++m_fontGeneration;
}

void CEngineContext::setDisplayFontSerif(const QString &family)
{
    if (m_fontNameSerif == family)
        return;
    m_fontNameSerif = family;
    ++m_fontGeneration;
}

void CEngineContext::setSystemColor(const QStringList &names, const QStringList &lightColors,
                                    const QStringList &darkColors)
{
    m_systemColorHash.clear();
    m_systemColorDarkHash.clear();
    for (int i = 0; i < names.size(); ++i) {
        m_systemColorHash.insert(names.at(i), lightColors.value(i));
        m_systemColorDarkHash.insert(names.at(i), darkColors.value(i));
    }
}

QString CEngineContext::systemColor(const QString &color)
{
    const auto light = m_systemColorHash.constFind(color);
    if (light == m_systemColorHash.constEnd())
        return color;
    return m_systemDarkMode ? m_systemColorDarkHash.value(color) : light.value();
}

const CEngineContext::Requests &CEngineContext::requests() const
{
    if (!m_requests.setCurrentPageNumber || !m_requests.showObjectById || !m_requests.clearNetworkCache)
        qFatal("CEngineContext: a request reached a context whose controller did not set its requests");
    return m_requests;
}

bool CEngineContext::requestPageNumber(int number, bool force)
{
    return requests().setCurrentPageNumber(number, force);
}

bool CEngineContext::requestObjectById(uint id, bool force)
{
    return requests().showObjectById(id, force);
}

void CEngineContext::requestClearNetworkCache()
{
    requests().clearNetworkCache();
}

#include "rules/cscriptmethod.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString signatureKey = QStringLiteral("signature");
const QString animatedKey = QStringLiteral("animated");
const QString specKey = QStringLiteral("spec");

// Catalogue type names whose real slot parameter has another type.
const QPair<QString, QString> typeReplacements[] = {
    {QStringLiteral("color"), QStringLiteral("QString")},
};
}

CScriptMethod::CScriptMethod(const QString &name, const QStringList &argumentTypes, Animation animation)
    : m_animated(animation == Animated)
    , m_name(name)
    , m_argumentTypes(argumentTypes)
{
}

CScriptMethod::CScriptMethod(const CScriptMethod *other)
{
    if (!other)
        return;
    m_spec = other->m_spec;
    m_animated = other->m_animated;
    m_textArea = other->m_textArea;
    m_name = other->m_name;
    m_text = other->m_text;
    m_tooltip = other->m_tooltip;
    m_argumentTypes = other->m_argumentTypes;
    m_argumentTexts = other->m_argumentTexts;
}

void CScriptMethod::setTooltip(const QString &tooltip)
{
    QString text = tooltip;
    // '&' last, so "&#38;#40;" decodes once to "&#40;" and no further.
    text.replace(QLatin1String("&#40;"), QLatin1String("("));
    text.replace(QLatin1String("&#41;"), QLatin1String(")"));
    text.replace(QLatin1String("&#34;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    text.replace(QLatin1String("&#38;"), QLatin1String("&"));
    text.remove(QLatin1Char('`'));
    m_tooltip = text;
}

void CScriptMethod::clear()
{
    m_name.clear();
    m_argumentTypes.clear();
    m_argumentTexts.clear();
    m_spec.invalidate();
}

QStringList CScriptMethod::replacedArgTypes() const
{
    QStringList types = m_argumentTypes;
    for (QString &type : types) {
        for (const auto &replacement : typeReplacements) {
            if (type == replacement.first)
                type = replacement.second;
        }
    }
    return types;
}

QString CScriptMethod::signature() const
{
    return m_name + QLatin1Char('(') + replacedArgTypes().join(QLatin1Char(',')) + QLatin1Char(')');
}

QString CScriptMethod::animatedSignature() const
{
    const QStringList types = replacedArgTypes() << QStringLiteral("int") << QStringLiteral("int");
    return m_name + animatedSuffix() + QLatin1Char('(') + types.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString CScriptMethod::animatedSignatureFromSignature(const QString &signature)
{
    CScriptMethod method;
    method.readSignature(signature);
    method.setAnimated(true);
    return method.animatedSignature();
}

bool CScriptMethod::readSignature(const QString &signature)
{
    m_name.clear();
    m_text.clear();
    m_argumentTypes.clear();
    m_argumentTexts.clear();
    const int open = signature.indexOf(QLatin1Char('('));
    const int close = signature.indexOf(QLatin1Char(')'), open + 1);
    if (open <= 0 || close < 0)
        return true;
    m_name = signature.left(open);
    if (close > open + 1)
        m_argumentTypes = signature.mid(open + 1, close - open - 1).split(QLatin1Char(','));
    return true;
}

bool CScriptMethod::write(QJsonObject &json) const
{
    if (m_name.isEmpty())
        return true;
    QJsonObject spec;
    m_spec.write(spec);
    json.insert(signatureKey, signature());
    json.insert(animatedKey, m_animated);
    json.insert(specKey, spec);
    return true;
}

bool CScriptMethod::read(const QJsonObject &json)
{
    readSignature(json.value(signatureKey).toString());
    m_animated = json.value(animatedKey).toBool(false);
    m_spec.read(json.value(specKey).toObject());
    return true;
}

QString CScriptMethod::toString() const
{
    QJsonObject json;
    write(json);
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

CScriptMethod CScriptMethod::fromString(const QString &text)
{
    CScriptMethod method;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isNull())
        method.read(doc.object());
    return method;
}

CScriptMethod CScriptMethod::fromStringCompat(const QString &text)
{
    CScriptMethod method;
    const QStringList parts = text.split(QLatin1Char('|'));
    for (int i = 1; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        if (part.startsWith(QLatin1Char('(')))
            method.m_animated = part.contains(QLatin1String("animated"));
        else
            method.m_spec.setType(CEnums::objectTypeFromStr(part));
    }
    method.readSignature(parts.first());
    return method;
}

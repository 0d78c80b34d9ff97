// One event or action that scripts can use: the adaptor signal or slot by name and parameter
// types, with the texts and ranges the editor shows. Rules store only the signature, the
// animation flag and the object kind.
#pragma once

#include "rules/cscriptobjectspec.h"

#include <QMetaType>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <QVector>

class CORE_EXPORT CScriptMethod
{
public:
    using MinMaxList = QVector<QPair<QVariant, QVariant>>;

    // The animated flag of a new method (isAnimated), named where the method is made.
    enum Animation { NotAnimated, Animated };

    CScriptMethod() = default;
    CScriptMethod(const QString &name, const QStringList &argumentTypes, Animation animation);
    // Copies everything but the value ranges; a null pointer gives the default method.
    explicit CScriptMethod(const CScriptMethod *other);

    static QString animatedSuffix() { return QStringLiteral("WithAnimation"); }

    CScriptObjectSpec objectSpec() const { return m_spec; }
    CScriptObjectSpec &objectSpecRef() { return m_spec; }
    bool isAnimated() const { return m_animated; }
    void setAnimated(bool animated) { m_animated = animated; }
    bool isTextArea() const { return m_textArea; }
    void setTextArea(bool textArea) { m_textArea = textArea; }
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QString text() const { return m_text; }
    void setTranslatedName(const QString &text) { m_text = text; }
    QString tooltip() const { return m_tooltip; }
    // Decodes the character references of parentheses, quotes and '&' and drops backticks.
    void setTooltip(const QString &tooltip);
    QStringList argumentTypes() const { return m_argumentTypes; }
    void setArgumentTypes(const QStringList &types) { m_argumentTypes = types; }
    QStringList argumentTexts() const { return m_argumentTexts; }
    void setArgumentNames(const QStringList &names) { m_argumentTexts = names; }
    MinMaxList minMaxArgVals() const { return m_minMax; }
    void setMinMaxArgVals(const MinMaxList &values) { m_minMax = values; }

    bool isValid() const { return !m_name.isEmpty(); }
    // Empties name and argument lists and invalidates the kind; texts, flags and ranges stay.
    void clear();

    // "name(type,type)" with catalogue type names replaced by the real parameter types.
    QString signature() const;
    // "nameWithAnimation(type,...,int,int)": two more parameters, easing type and duration.
    QString animatedSignature() const;
    static QString animatedSignatureFromSignature(const QString &signature);

    // Keys "signature", "animated" and the object-kind key; nothing for a method without a name. Both always
    // succeed.
    bool write(QJsonObject &json) const;
    bool read(const QJsonObject &json);
    QString toString() const;
    // Text that is empty or no JSON document gives the default method.
    static CScriptMethod fromString(const QString &text);
    // The older form: a signature optionally followed by '|'-separated parts, each an object kind
    // or, in parentheses, flags ("(animated)").
    static CScriptMethod fromStringCompat(const QString &text);

protected:
    QStringList replacedArgTypes() const;
    // Name and types from "name(type,type)"; a text without a well-formed "name(...)" leaves both
    // empty. Always returns true.
    bool readSignature(const QString &signature);

private:
    CScriptObjectSpec m_spec;
    bool m_animated = false;
    bool m_textArea = false;
    QString m_name;
    QString m_text;
    QString m_tooltip;
    QStringList m_argumentTypes;
    QStringList m_argumentTexts;
    MinMaxList m_minMax;
};

Q_DECLARE_METATYPE(CScriptMethod)

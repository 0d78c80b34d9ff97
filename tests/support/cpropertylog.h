// Every value a property of an object takes (QML properties included), in order, read when its notify
// signal fires: a test compares the whole sequence, such as the states a scene passes through.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QVariantList>

class CPropertyLog : public QObject
{
    Q_OBJECT

public:
    // Follows the property from now on; logs nothing when it has no notify signal.
    CPropertyLog(QObject *object, const char *property);

    QVariantList values() const { return m_values; }
    // The values as integers, for integer properties.
    QList<int> ints() const;
    void clear() { m_values.clear(); }

private slots:
    void record();

private:
    QObject *m_object;
    QByteArray m_property;
    QVariantList m_values;
};

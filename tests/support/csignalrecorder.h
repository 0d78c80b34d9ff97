// Records every signal of one or more objects as "name(args)" texts, so a test compares a whole
// sequence with one QCOMPARE.
#pragma once

#include <QObject>
#include <QStringList>

class CSignalRecorder : public QObject
{
public:
    explicit CSignalRecorder(QObject *parent = nullptr);

    // Records the signals of obj; with names given, only those signals.
    void watch(QObject *obj, const QStringList &signalNames = QStringList(), const QString &prefix = QString());
    QStringList records() const { return m_records; }
    QStringList takeRecords();
    void clear() { m_records.clear(); }

    int qt_metacall(QMetaObject::Call call, int id, void **args) override;

private:
    struct Watched
    {
        QObject *object;
        int signalIndex;
        QString prefix;
    };
    QVector<Watched> m_watched;
    QStringList m_records;
};

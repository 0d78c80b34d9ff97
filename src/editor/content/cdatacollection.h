// Stand-in for the media cache index (the content area's intake builds the real one): the one instance with
// the two slots the main window calls, which do nothing here.
#pragma once

#include <QObject>

class CDataCollection : public QObject
{
    Q_OBJECT

public:
    static CDataCollection *instance();

public slots:
    void load();
    void clear();

private:
    explicit CDataCollection(QObject *parent = nullptr);
};

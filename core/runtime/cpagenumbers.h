// The page history of a running project, for backward and forward navigation: the page numbers
// visited and the position in that list. So far it can only be emptied.
#pragma once

#include "coreglobal.h"

#include <QList>
#include <QObject>

class CORE_EXPORT CPageNumbers : public QObject
{
    Q_OBJECT

public:
    explicit CPageNumbers(QObject *parent = nullptr);

    QList<int> history() const { return m_history; }
    int currentIndex() const { return m_currentIndex; }

public slots:
    // Forgets every page visited and goes back to position 0; emits nothing.
    void clear();

private:
    QList<int> m_history;
    int m_currentIndex = 0;
};

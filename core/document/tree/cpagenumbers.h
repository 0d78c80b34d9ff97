// The page history of a running project, for backward and forward navigation: the page numbers
// visited and the position in that list. Pages are recorded only while script values are on (the
// project plays) and not while the history itself turns the page.
#pragma once

#include "coreglobal.h"

#include <QList>
#include <QObject>

class CORE_EXPORT CPageNumbers : public QObject
{
    Q_OBJECT

public:
    // Follows the property selector and, when a controller exists, its current page number.
    explicit CPageNumbers(QObject *parent = nullptr);

    QList<int> history() const { return m_history; }
    int currentIndex() const { return m_currentIndex; }
    // The page number at the current index, -1 with an empty history.
    int currentPageNumber() const { return m_history.value(m_currentIndex, -1); }
    bool changeFromAction() const { return m_changeFromAction; }
    bool changeForBackward() const { return m_changeForBackward; }

public slots:
    // 1 (script values) starts recording from the current page; 0 (design values) empties and stops.
    void whenScriptingChanged(int type);
    void whenPageChanged(int pageNumber);
    bool indexBackward();
    bool indexForward();
    // Numbers 0 and -1 (no page) are ignored.
    void append(int pageNumber);
    // Forgets every page visited and goes back to position 0; emits nothing.
    void clear();
    void setChangeFromAction(bool change) { m_changeFromAction = change; }
    void setChangeForBackward(bool change) { m_changeForBackward = change; }

private:
    static bool isPage(int pageNumber) { return pageNumber != 0 && pageNumber != -1; }

    QList<int> m_history;
    int m_currentIndex = 0;
    bool m_changeFromAction = false;
    bool m_changeForBackward = false;
};

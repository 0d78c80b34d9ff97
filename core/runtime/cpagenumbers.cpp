/*
 * Empties the page history, resetting its list and position together.
 */
#include "cpagenumbers.h"

CPageNumbers::CPageNumbers(QObject *parent)
    : QObject(parent)
{
}

void CPageNumbers::clear()
{
    m_history.clear();
    m_currentIndex = 0;
}

// The editor's warning after opening a project that has a page inside a page (CNestedSample's 'Notes' lies
// inside 'Details'). Tests that open such a project answer it Ok; those that record boxes leave it out.
#pragma once

#include <QMessageBox>

namespace KestrovaTest {
inline bool isNestedPagesBox(const QMessageBox &box)
{
    return box.windowTitle() == QLatin1String("Nested pages are not supported");
}
}

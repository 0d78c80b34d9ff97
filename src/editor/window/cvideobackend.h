// The video back-ends the editor offers (its Preferences menu), the name each is stored under in the
// settings and the one taken when none is stored: one table for the menu, the choice and the start-up.
#pragma once

#include <QString>

#include <array>

class QAction;
class QSettings;

namespace Ui {
class CEditor;
}

class CVideoBackend
{
public:
    struct Entry
    {
        QAction *Ui::CEditor::*action;
        const char *name;
    };

    static const std::array<Entry, 4> &entries();
    // The stored back-end's name; the default one is stored first when none is.
    static QString stored(QSettings &settings);
    static void store(QSettings &settings, const QString &name);
    static QString defaultName();
};

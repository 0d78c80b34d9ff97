/*
 * Ties each back-end name to its menu action and keeps the chosen name under one settings key. The
 * table's first row is also the default, so reordering the rows changes what stored() writes on a
 * first start.
 */
#include "cvideobackend.h"

#include "ui_ceditor.h"

#include <QSettings>

namespace {
const QString settingsKey = QStringLiteral("videoBackend");
}

const std::array<CVideoBackend::Entry, 4> &CVideoBackend::entries()
{
    static const std::array<Entry, 4> table = {{{&Ui::CEditor::actionVideoWmf, "Wmf"},
                                                {&Ui::CEditor::actionVideoDirectshow, "DirectShow"},
                                                {&Ui::CEditor::actionVideoDXVA, "DXVA"},
                                                {&Ui::CEditor::actionVideoD3D11, "D3D11"}}};
    return table;
}

QString CVideoBackend::defaultName()
{
    return QLatin1String(entries().front().name);
}

QString CVideoBackend::stored(QSettings &settings)
{
    // Just a missing key gets the default; an empty or unknown name is returned as it stands.
    if (!settings.contains(settingsKey))
        settings.setValue(settingsKey, defaultName());
    return settings.value(settingsKey).toString();
}

void CVideoBackend::store(QSettings &settings, const QString &name)
{
    settings.setValue(settingsKey, name);
}

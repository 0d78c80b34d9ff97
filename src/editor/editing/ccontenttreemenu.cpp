#include "ccontenttreemenu.h"

#include "ceditor.h"

CContentTreeMenu::CContentTreeMenu(CEditor *editor)
    : QMenu(editor)
{
    static const char *const texts[EntryCount] = {
        "Open page", "Add page", "Add group", "Group blocks", "Copy item", "Paste item into selected",
        "Delete item", "Duplicate item", "Copy style", "Paste style", "Insert action"};
    for (int i = 0; i < EntryCount; ++i) {
        if (i == AddPage || i == CopyItem || i == CopyStyle || i == InsertAction)
            addSeparator();
        m_entries[size_t(i)] = addAction(QLatin1String(texts[i]));
    }
    QMenu *onPress = addMenu(QStringLiteral("On Press"));
    static const char *const scripts[][2] = {
        {"Select action...", "more"}, {"Maximize", "expand"}, {"Minimize", "shrink"},
        {"Fade out", "fadeout"}};
    for (const auto &script : scripts) {
        QAction *action = onPress->addAction(QLatin1String(script[0]));
        action->setObjectName(QLatin1String(script[1]));
        m_scriptEntries.append(action);
    }
    QMenu *convert = addMenu(QStringLiteral("Convert"));
    static const char *const kinds[] = {"Form", "Image", "Video", "Text", "Web", "Diorama",
                                        "Audio", "Animation", "Camera", "YouTube", "GoogleMap", "3D"};
    for (const char *kind : kinds)
        m_conversionEntries.append(convert->addAction(QLatin1String(kind)));
}

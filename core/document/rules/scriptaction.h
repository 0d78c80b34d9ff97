// The common first steps of every script action slot: one debug line with the slot's name and its
// arguments (only while the category's debug lines are on), then the switch to script values.
#pragma once

#include "properties/cobjectpropertyselector.h"

#include <QDebug>
#include <QLoggingCategory>

template<typename... Args>
void beginScriptAction(const QLoggingCategory &category, const char *slotName, const Args &...args)
{
    if (category.isDebugEnabled()) {
        QDebug line = QMessageLogger(nullptr, 0, nullptr, category.categoryName()).debug();
        line << slotName;
        ((line << args), ...);
    }
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ScriptValue);
}

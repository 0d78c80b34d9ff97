// Shared by the source files of the project script adaptor.
#pragma once

#include <QLoggingCategory>

// "core.scripting.adaptor.magazine"; the adaptor's constructor switches its debug lines on.
QLoggingCategory &lcMagazineAdaptor();

// The main window's state; its tools are the window's children, so nothing here deletes them.
#include "ceditorprivate.h"

CEditorPrivate::CEditorPrivate() = default;
CEditorPrivate::~CEditorPrivate() = default;

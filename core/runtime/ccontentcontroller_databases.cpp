// The engine controller's part in the project databases: the actions processor it owns.
#include "ccontentcontroller.h"

#include "cdatabasesmodel.h"
#include "cmagazine.h"
#include "csqlactionsprocessor.h"

void CContentController::setUpDatabases()
{
    m_sqlActionsProcessor->setModel(m_magazine->databasesModel());
    m_sqlActionsProcessor->setInViewer(m_appMode == Viewer);
}

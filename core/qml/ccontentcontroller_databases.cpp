// The engine controller's part in the project databases: the actions processor it owns.
#include "ccontentcontroller.h"

#include "blockdata/cdatabasesmodel.h"
#include "tree/cmagazine.h"
#include "csqlactionsprocessor.h"

void CContentController::setUpDatabases()
{
    m_sqlActionsProcessor->setModel(magazine()->databasesModel());
    m_sqlActionsProcessor->setInViewer(appMode() == Viewer);
}

#include "cdatabasesmodel.h"

CDatabasesModel::CDatabasesModel(QObject *parent)
    : CGeneratedClass(parent)
{
}

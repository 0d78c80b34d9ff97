// A one-way binding of one Qt property to another; made by CBinder::bindProperties.
#pragma once

#include "cbinder.h"

class CORE_EXPORT CPropertyBinder : public CBinder
{
    Q_OBJECT

public:
    // Follows the source property's notify signal and copies its current value at once.
    CPropertyBinder(QObject *source, int sourceIndex, QObject *destination, int destinationIndex,
                    QObject *parent);

protected slots:
    void onSourcePropertyChanged();
};

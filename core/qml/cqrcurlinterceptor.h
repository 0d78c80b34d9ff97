// Gives every "qrc" address the engine's QML engine loads one form: the path cleaned (".", ".." and
// repeated separators resolved) with a leading "/". "qrc:qml/viewer.qml", "qrc:///qml/viewer.qml" and
// "qrc:/qml/ui/../viewer.qml" all become "qrc:/qml/viewer.qml", so a scene reached by any of them finds its
// compiled unit and the scenes beside it. Other schemes pass unchanged.
#pragma once

#include "coreglobal.h"

#include <QQmlAbstractUrlInterceptor>

class CORE_EXPORT CQrcUrlInterceptor : public QQmlAbstractUrlInterceptor
{
public:
    QUrl intercept(const QUrl &url, DataType type) override;
    // The one form of a "qrc" address; an empty path or another scheme is returned as it is.
    static QUrl normalized(const QUrl &url);
};

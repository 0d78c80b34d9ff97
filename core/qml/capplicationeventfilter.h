// An event filter for the host program's application object: turns requests to open a file or an
// address into signals and reports presses on widget windows (outside the QML view). Consumes nothing.
#pragma once

#include "coreglobal.h"

#include <QObject>
#include <QUrl>

class CORE_EXPORT CApplicationEventFilter : public QObject
{
    Q_OBJECT

public:
    explicit CApplicationEventFilter(QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void fileEvent(const QString &fileName);
    void urlEvent(const QUrl &url);
    void pressedOutOfQuickView();
};

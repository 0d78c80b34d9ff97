// The root item type of the page scene: the path of the page it shows, its load progress, whether it
// shows the current page, and lookups of block items through the functions the page scene defines
// ("getBlockByPathImpl", "getBlockGroupByPathImpl", "updateLoadProgressImpl").
#pragma once

#include "coreglobal.h"

#include <QQuickItem>

class CORE_EXPORT CQmlPage : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(double loadProgress READ loadProgress WRITE setLoadProgress NOTIFY loadProgressChanged)
    Q_PROPERTY(bool lastActive READ isLastActive NOTIFY lastActiveChanged)

public:
    explicit CQmlPage(QQuickItem *parent = nullptr);

    QString path() const { return m_path; }
    double loadProgress() const { return m_loadProgress; }
    bool isLastActive() const { return m_lastActive; }

    Q_INVOKABLE QQuickItem *getBlockByPath(const QString &path);
    Q_INVOKABLE QQuickItem *getBlockGroupByPath(const QString &path);
    // The widget view ("subItem") of the block item with that path.
    Q_INVOKABLE QQuickItem *getDelegateByPath(const QString &path);
    // The first descendant named "pageItemContainer", searched recursively.
    QQuickItem *pageItemContainer() const;

public slots:
    void setPath(const QString &newPath);
    void setLoadProgress(double newLoadProgress);
    // Runs the scene's "updateLoadProgressImpl()" after the current event.
    void updateLoadProgress();

signals:
    void pathChanged(const QString &newPath);
    void loadProgressChanged(double newLoadProgress);
    void lastActiveChanged(bool newLastActive);

protected slots:
    // Unless a page change runs: true exactly when the path is the controller's current path.
    void updateLastActive();

private:
    QQuickItem *invokeItemLookup(const char *function, const QString &path);

    QString m_path;
    double m_loadProgress = 0;
    bool m_lastActive = false;
};

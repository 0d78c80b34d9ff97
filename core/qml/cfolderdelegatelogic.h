// Pages through the images of a folder: the images' absolute paths, split into pages of a fixed
// number of images, a current page, and a timer that reads the folder again.
#pragma once

#include "coreglobal.h"

#include <QObject>
#include <QStringList>

class QTimer;

class CORE_EXPORT CFolderDelegateLogic : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int updateInterval READ updateInterval WRITE setUpdateInterval NOTIFY updateIntervalChanged)
    Q_PROPERTY(int imagesPerPage READ imagesPerPage WRITE setImagesPerPage NOTIFY imagesPerPageChanged)
    Q_PROPERTY(int pagesCount READ pagesCount NOTIFY pagesCountChanged)
    Q_PROPERTY(int imagesCount READ imagesCount NOTIFY imagesCountChanged)
    Q_PROPERTY(int currentPage READ currentPage WRITE setCurrentPage NOTIFY currentPageChanged)
    Q_PROPERTY(QString directory READ directory WRITE setDirectory NOTIFY directoryChanged)

public:
    explicit CFolderDelegateLogic(QObject *parent = nullptr);

    int updateInterval() const;
    int imagesPerPage() const { return m_imagesPerPage; }
    // Whole pages only; 0 while imagesPerPage is below 1 (it starts at 0).
    int pagesCount() const { return pageCount(m_images.size()); }
    int imagesCount() const { return m_images.size(); }
    int currentPage() const { return m_currentPage; }
    QString directory() const { return m_directory; }
    // Empty outside the list.
    QString image(int index) const { return m_images.value(index); }

    // 0 stops the timer; another value starts it.
    void setUpdateInterval(int value);
    // The page count follows at the next change of the list.
    void setImagesPerPage(int value);
    // Refused when negative or not below the page count.
    void setCurrentPage(int value);
    void setDirectory(QString value);

public slots:
    void setImageList(QStringList imageList);

signals:
    void updateIntervalChanged();
    void imagesPerPageChanged();
    void pagesCountChanged();
    void imagesCountChanged();
    void currentPageChanged();
    void directoryChanged();
    void updated();

private slots:
    void updateImages();

private:
    int pageCount(int images) const;

    QTimer *m_timer;
    int m_imagesPerPage = 0;
    int m_currentPage = 0;
    QStringList m_images;
    QString m_directory;
};

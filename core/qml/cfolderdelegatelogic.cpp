/*
 * Keeps the list of image files in a folder and a current page over it. A new directory or a timer
 * tick runs updateImages(), which lists the folder and passes the result to setImageList(); that
 * compares it with the old list, moves the current page if needed and announces what changed.
 */
#include "cfolderdelegatelogic.h"

#include "utilities/cdatatype.h"

#include <QDir>
#include <QTimer>

CFolderDelegateLogic::CFolderDelegateLogic(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &CFolderDelegateLogic::updateImages);
    connect(this, &CFolderDelegateLogic::directoryChanged, this, &CFolderDelegateLogic::updateImages);
}

int CFolderDelegateLogic::updateInterval() const
{
    return m_timer->interval();
}

int CFolderDelegateLogic::pageCount(int images) const
{
    // Integer division: 7 images at 3 per page give 2 pages, and the seventh image counts for
    // none.
    return m_imagesPerPage < 1 ? 0 : images / m_imagesPerPage;
}

void CFolderDelegateLogic::setUpdateInterval(int value)
{
    if (value == m_timer->interval())
        return;
    m_timer->setInterval(value);
    // A QTimer with interval 0 would fire on every pass of the event loop, so 0 has to stop it.
    if (value == 0)
        m_timer->stop();
    else if (!m_timer->isActive())
        m_timer->start();
    emit updateIntervalChanged();
}

void CFolderDelegateLogic::setImagesPerPage(int value)
{
    if (value == m_imagesPerPage)
        return;
    m_imagesPerPage = value;
    emit imagesPerPageChanged();
}

void CFolderDelegateLogic::setCurrentPage(int value)
{
    // Without any page every value is refused, 0 included.
    if (value == m_currentPage || value < 0 || value >= pagesCount())
        return;
    m_currentPage = value;
    emit currentPageChanged();
}

void CFolderDelegateLogic::setDirectory(QString value)
{
    if (value == m_directory)
        return;
    m_directory = value;
    emit directoryChanged();
}

void CFolderDelegateLogic::setImageList(QStringList imageList)
{
    if (imageList == m_images)
        return;
    // Both counts come from m_images, so they are taken before it is replaced.
    const int oldCount = m_images.size();
    const int oldPages = pagesCount();
    m_images = imageList;
    if (oldCount != m_images.size())
        emit imagesCountChanged();
    const int pages = pagesCount();
    if (pages != oldPages) {
        // Example: with 3 per page, 9 images give 3 pages and page 2 is current; at 4 images one
        // page is left and page 0 becomes current. With no page left the current page stays as it
        // is.
        if (m_currentPage >= pages && pages - 1 >= 0 && pages - 1 != m_currentPage) {
            m_currentPage = pages - 1;
            emit currentPageChanged();
        }
        emit pagesCountChanged();
    }
    emit updated();
}

void CFolderDelegateLogic::updateImages()
{
    // File-dialog filters ("Image files (*.png ...)") match no file name: the listing takes the
    // image extensions as patterns.
    QStringList patterns;
    for (const QString &extension : CDataType::imageFileExtensions())
        patterns.append(QLatin1String("*.") + extension);
    // QDir compares name patterns without regard to case unless told otherwise, so "*.png" also
    // finds "A.PNG".
    const QFileInfoList entries = QDir(m_directory).entryInfoList(patterns, QDir::Files, QDir::Unsorted);
    QStringList images;
    images.reserve(entries.size());
    for (const QFileInfo &entry : entries)
        images.append(entry.absoluteFilePath());
    setImageList(images);
}

// A push button showing an image of the media cache or a glyph of the icon font, with a context menu that
// copies and pastes its file name. The value is the file name: a path relative to the media cache folder or
// "icon:" followed by the icon font's glyph name.
#pragma once

#include <QPushButton>

class QAction;

class CIconedButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QString imageFileName READ imageFileName WRITE setImageFileName RESET resetImageFileName
                   NOTIFY imageFileNameChanged USER true)
    Q_PROPERTY(bool haveImage READ haveImage NOTIFY haveImageChanged)

public:
    explicit CIconedButton(QWidget *parent = nullptr);

    QString imageFileName() const { return m_imageFileName; }
    bool haveImage() const { return !m_imageFileName.isEmpty(); }

public slots:
    // A different name is stored and announced, and the button shows it: nothing for an empty name, the
    // glyph for "icon:" names, else the cache's image (none for a name that leaves the cache folder).
    // haveImageChanged follows every change.
    void setImageFileName(const QString &newImageFileName);
    void resetImageFileName();

signals:
    void imageFileNameChanged(const QString &newImageFileName);
    void haveImageChanged(bool newHaveImage);

private slots:
    void showCustomMenu(const QPoint &pos);

private:
    void showCachedImage(const QString &name);

    QString m_imageFileName;
    QAction *m_copyAction = nullptr;
    QAction *m_pasteAction = nullptr;
};

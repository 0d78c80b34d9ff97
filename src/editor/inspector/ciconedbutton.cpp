/*
 * Shows a file name as an image or as a glyph and lets the user copy and paste that name. Every
 * change, whether from a binding, the paste action or a reset, goes through setImageFileName,
 * which stores the name, announces it and then picks the display.
 */
#include "ciconedbutton.h"

#include "utilities/cappaths.h"
#include "utilities/csafepath.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLoggingCategory>
#include <QMenu>

Q_LOGGING_CATEGORY(lcIconedButton, "kestrova.editor.inspector")

namespace {
const QString iconPrefix = QStringLiteral("icon:");
}

CIconedButton::CIconedButton(QWidget *parent)
    : QPushButton(parent)
    , m_copyAction(new QAction(tr("Copy file name"), this))
    , m_pasteAction(new QAction(tr("Paste file name"), this))
{
    QFont iconFont = font();
    iconFont.setFamily(QStringLiteral("Framework7 Icons"));
    iconFont.setPointSize(20);
    setFont(iconFont);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_copyAction, &QAction::triggered, this, [this] {
        if (!m_imageFileName.isEmpty())
            QApplication::clipboard()->setText(m_imageFileName);
    });
    connect(m_pasteAction, &QAction::triggered, this,
            [this] { setImageFileName(QApplication::clipboard()->text()); });
    connect(this, &CIconedButton::customContextMenuRequested, this, &CIconedButton::showCustomMenu);
}

void CIconedButton::setImageFileName(const QString &newImageFileName)
{
    // An unchanged name emits nothing, which ends the loop when the property is bound in both
    // directions.
    if (newImageFileName == m_imageFileName)
        return;
    // Stored before the signal, so a slot that reads the property gets the new name.
    m_imageFileName = newImageFileName;
    emit imageFileNameChanged(m_imageFileName);
    if (m_imageFileName.isEmpty()) {
        setText(QString());
        setIcon(QIcon());
    } else if (m_imageFileName.startsWith(iconPrefix)) {
        // For "icon:house" the text becomes "house", drawn in the icon font set by the
        // constructor.
        setText(QString(m_imageFileName).remove(iconPrefix));
        setIcon(QIcon());
    } else {
        setText(QString());
        showCachedImage(m_imageFileName);
    }
    emit haveImageChanged(haveImage());
}

void CIconedButton::resetImageFileName()
{
    setImageFileName(QString());
}

// The name comes from the document: it is shown only as a file inside the media cache folder.
void CIconedButton::showCachedImage(const QString &name)
{
    QString error;
    const QString path = CSafePath::resolve(CAppPaths::cachePath(), name, &error);
    if (path.isEmpty()) {
        qCWarning(lcIconedButton) << "CIconedButton: no image for" << name << error;
        setIcon(QIcon());
        return;
    }
    setIcon(QIcon(path));
    // Taken from the button's size at this moment; a later resize does not change the icon size.
    setIconSize(size());
}

void CIconedButton::showCustomMenu(const QPoint &pos)
{
    QMenu menu(this);
    menu.addAction(m_copyAction);
    menu.addAction(m_pasteAction);
    menu.exec(mapToGlobal(pos));
}

/*
 * Saves parts of a grabbed item as PNG files and prints the window. clipImage() gets its target
 * from imagePath(), which confines script-given names to the documents folder; an empty result
 * means refused, and nothing is written. printImage() works apart from this, on the window given
 * to the constructor.
 */
#include "cgrabscreen.h"

#include "utilities/cappaths.h"
#include "utilities/csafepath.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTime>

Q_LOGGING_CATEGORY(lcGrab, "core.engine.grab")

CGrabScreen::CGrabScreen(QQuickWindow *window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
}

QString CGrabScreen::imagePath(const QString &fileName) const
{
    QString name = fileName;
    if (name.isEmpty()) {
        const QString stem =
            QStringLiteral("Screenshot_") + QTime::currentTime().toString(QStringLiteral("hh_mm_ss"));
        // Only the base name is kept, so a generated name passes the same checks as a given one
        // and gets its ".png" back below.
        name = QFileInfo(CSafePath::unusedFilePath(CAppPaths::documentsPath(), stem, QStringLiteral("png")))
                   .completeBaseName();
    }
    // Separators of both kinds and ".." are refused on every platform, before the path is
    // resolved.
    const bool bare = !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
                      && !name.contains(QStringLiteral(".."));
    if (!bare) {
        qCWarning(lcGrab) << "Image name refused:" << fileName;
        return QString();
    }
    QString error;
    const QString path = CSafePath::resolve(CAppPaths::documentsPath(), name + QStringLiteral(".png"), &error);
    if (path.isEmpty())
        qCWarning(lcGrab) << "Image name refused:" << fileName << error;
    return path;
}

bool CGrabScreen::checkAddress(const QString &address) const
{
    // Static, so the pattern is compiled once. The last label must have 2 to 4 letters.
    static const QRegularExpression pattern(QStringLiteral("^[A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,4}$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(address).hasMatch();
}

bool CGrabScreen::sendScreenTo(const QString &address)
{
    Q_UNUSED(address)
    return true;
}

void CGrabScreen::clipImage(QQuickItemGrabResult *img, int x, int y, int width, int height,
                            const QString &fileName)
{
    if (!img)
        return;
    const QString path = imagePath(fileName);
    if (path.isEmpty())
        return;
    if (!img->image().copy(x, y, width, height).save(path, "PNG"))
        qCWarning(lcGrab) << "Could not save" << path;
}

void CGrabScreen::printImage()
{
    if (!m_window)
        return;
    const QImage image = m_window->grabWindow();
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Without a default printer, or when the grab failed, nothing is printed.
    if (info.isNull() || image.isNull())
        return;
    qCInfo(lcGrab) << "Printing on" << info.printerName();
    QPrinter printer(info, QPrinter::HighResolution);
    // Set before the rectangles are read, since they depend on the orientation.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter(&printer);
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    // The smaller ratio fits the whole image in without distortion: 1000 x 500 on a page of 3000 x
    // 2000 gives min(3, 4) = 3, so 3000 x 1500.
    const double scale = qMin(page.width() / image.width(), page.height() / image.height());
    // Centred: the paper's origin plus half the page, then back by half the scaled image.
    painter.translate(paper.x() + page.width() / 2, paper.y() + page.height() / 2);
    painter.scale(scale, scale);
    // Applies in image pixels, as it follows the scaling; 2.0 keeps the half pixel of an odd size.
    painter.translate(-image.width() / 2.0, -image.height() / 2.0);
    painter.drawImage(0, 0, image);
}

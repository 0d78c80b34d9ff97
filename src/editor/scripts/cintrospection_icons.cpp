// The tree icons of CIntrospection: drawn here, in the editor, because the catalogue library has no
// widgets. The pixmaps are kept in Qt's global pixmap cache.
#include "ceditorcontentmodel.h"
#include "cintrospection.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

QPixmap CIntrospection::baseIcon(const CBase *base, const QSize &size, int margin)
{
    const QString path = baseIconPath(base);
    if (path.isEmpty())
        return QPixmap();
    // A square icon has no room for marks.
    const int flags = size.width() > size.height() ? extraBaseIcons(base) : None;
    // The marks are part of the key, because objects with the same icon path can carry different
    // marks.
    const QString key =
        QStringLiteral("%1+%2-%3x%4").arg(path).arg(flags).arg(size.width()).arg(size.height());
    QPixmap pixmap;
    // The cache may drop entries at any time; a miss just draws the icon again.
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = composeBaseIcon(path, size, margin, flags);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QPixmap CIntrospection::baseSmallIcon(const CBase *base)
{
    // A square size, so small icons carry no marks.
    return baseIcon(base, QSize(16, 16), 1);
}

QPixmap CIntrospection::composeBaseIcon(const QString &path, const QSize &size, int margin, int flags)
{
    const int w = size.width();
    const int h = size.height();
    QImage canvas(w + 2 * margin, h + 2 * margin, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    // The icon is a square of side h. For 24x16 with margin 1 it starts at x = 24 - 1 - 16 = 7,
    // which leaves the left strip to the marks.
    painter.drawPixmap(QRect(w - margin - h, margin, h, h), cachedIconPixmap(path, QSize(h, h)));
    if (flags != None) {
        // Marks are as wide as the size exceeds its height, 8 for 24x16. baseIcon() passes flags
        // just for sizes wider than high, so d is positive.
        const int d = w - h;
        const QSize markSize(d, d);
        if (flags == (Script | UserQml)) {
            // With both marks, h = 16 puts the first at y = -1 and the second at y = 8; a single
            // mark goes between, at y = 4 for margin 1.
            painter.drawPixmap(QRect(-1, -1, d, d), designerIconPixmap(0, markSize));
            painter.drawPixmap(QRect(-1, h - 8, d, d), designerIconPixmap(1, markSize));
        } else {
            painter.drawPixmap(QRect(-1, margin + 3, d, d),
                               designerIconPixmap((flags & Script) ? 0 : 1, markSize));
        }
    }
    painter.end();
    return QPixmap::fromImage(canvas);
}

/*
 * Lets the editor's controls write values and run undo commands without taking the resulting
 * signals for a user's edit. A write or command sets a dynamic property on the object while it
 * lasts, and a handler that runs meanwhile learns from getChangeType which case it is in. Besides
 * this it turns colours into text and back, copies template packages and folders, and grabs or
 * prints the window given to setPresentationWindow. That window has to be registered before a grab
 * can yield a picture.
 */
#include "ceditorutils.h"

#include "properties/cabstractgeneratedclass.h"
#include "utilities/cappaths.h"
#include "ceditorhooks.h"
#include "cintrospection.h"
#include "cundocommand.h"
#include "utilities/cvariables.h"
#include "ieditor.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMetaProperty>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QQuickWindow>
#include <QStandardPaths>

#include <algorithm>

Q_LOGGING_CATEGORY(lcEditorUtils, "editor.utils")

const QString CEditorUtils::contentTreeMimeType = QStringLiteral("application/x-varnholmskade-content-tree");
const QString CEditorUtils::importContentTreeMimeType =
    QStringLiteral("application/x-varnholmskade-import-content-tree");
const QString CEditorUtils::scriptEntriesMimeType = QStringLiteral("application/x-varnholmskade-script-entries");
const QString CEditorUtils::plainTextMimeType = QStringLiteral("text/plain");

namespace {
const char programmaticalChange[] = "programmaticalChange";
const char reactiveChange[] = "reactiveChange";

// A QPointer turns null by itself when the window is destroyed, so a grab after the view has gone
// finds no window instead of a dangling pointer.
QPointer<QWindow> &presentation()
{
    static QPointer<QWindow> window;
    return window;
}

const char *markerOf(int kind)
{
    if (kind == CEditorUtils::ProgrammaticalChange)
        return programmaticalChange;
    return kind == CEditorUtils::ReactiveChange ? reactiveChange : nullptr;
}

// The value property of the classes whose value is not their USER property, searched in order: the first
// class the control inherits wins. The action group of the main window keeps its value as an index.
struct ValueProperty
{
    const char *className;
    const char *property;
};
// QFontComboBox has to stand before QComboBox, which it derives from; the other way round a font
// box would match the combo row and give its index instead of the font name.
const ValueProperty valueProperties[] = {
    {"CMenuBox", "currentData"},
    {"QFontComboBox", "currentText"},
    {"QComboBox", "currentIndex"},
    {"QAction", "checked"},
    {"CActionGroup", "checkedActionId"},
};

bool isHexDigit(QChar c)
{
    const char latin = c.toLatin1();
    return (latin >= '0' && latin <= '9') || (latin >= 'a' && latin <= 'f') || (latin >= 'A' && latin <= 'F');
}

// The image scaled to fit the printer's page and centred on it.
void paintCentred(QPrinter &printer, const QImage &image)
{
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    // The smaller ratio keeps the whole picture on the page: 1000 x 500 on 3000 x 2000 gives
    // min(3, 4) = 3 and prints as 3000 x 1500. The division needs a picture with a size, so
    // printImage turns null ones away first.
    const double scale = qMin(page.width() / image.width(), page.height() / image.height());
    QPainter painter(&printer);
    // Painter transforms reach the drawing in reverse order of the calls: the picture's centre
    // moves to the origin, then it is scaled, then it moves to the middle of the page.
    painter.translate(int(page.width()) / 2 + paper.x(), int(page.height()) / 2 + paper.y());
    painter.scale(scale, scale);
    painter.translate(-(image.width() / 2), -(image.height() / 2));
    painter.drawImage(0, 0, image);
}
}

CEditorUtils::ChangeHelper::ChangeHelper(QObject *target, int kind)
    : target(target), kind(kind)
{
    if (const char *marker = markerOf(kind))
        target->setProperty(marker, true);
}

CEditorUtils::ChangeHelper::~ChangeHelper()
{
    if (const char *marker = markerOf(kind))
        target->setProperty(marker, false);
}

void CEditorUtils::setPresentationWindow(QWindow *window)
{
    presentation() = window;
}

QWindow *CEditorUtils::presentationWindow()
{
    return presentation();
}

QString CEditorUtils::documentsPath()
{
    static const QString path = []() -> QString {
        const QStringList documents = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
        return (documents.isEmpty() ? QDir::homePath() : documents.constFirst())
               + QStringLiteral("/Kestrova Projects");
    }();
    // The path is worked out once, but the folder is checked on each call, so one deleted while
    // the program runs is made again. A failure is logged and the path still returned, which is
    // why getTemplateLocalCopy tests the folder itself.
    if (!QFileInfo(path).isDir() && !QDir().mkpath(path))
        qCWarning(lcEditorUtils) << "QString CEditorUtils::documentsPath() Unable to create" << path;
    return path;
}

// Only a bare package name is looked up, so no name reaches outside the templates folder.
QString CEditorUtils::getTemplateFilename(const QString &name)
{
    // fileName() drops everything up to the last slash, so "a/b.oka" differs from its "b.oka" and
    // fails. The comparison lets ".." through, and a backslash too where it is no separator, so
    // both are tested apart.
    const bool bare = !name.isEmpty() && QFileInfo(name).fileName() == name && name != QLatin1String("..")
                      && !name.contains(QLatin1Char('\\'));
    if (!bare || !name.endsWith(CVariables::cacheFileExtension(), Qt::CaseInsensitive))
        return QString();
    const QString path = CAppPaths::resourcesPath() + QStringLiteral("templates/") + name;
    return QFileInfo(path).isFile() ? path : QString();
}

// "<documents>/Kestrova Projects/<name>_<n>.oka" with the smallest free n from 1.
QString CEditorUtils::getTemplateLocalCopy(const QString &name)
{
    const QString source = getTemplateFilename(name);
    if (source.isEmpty())
        return QString();
    const QDir folder(documentsPath());
    if (!folder.exists())
        return QString();
    // Only the last suffix is cut: "shop.v2.oka" gives "shop.v2", and its first copy is
    // "shop.v2_1.oka".
    const QString base = QFileInfo(name).completeBaseName();
    for (int n = 1; n < 10000; ++n) {
        const QString target = folder.absoluteFilePath(
            QStringLiteral("%1_%2%3").arg(base).arg(n).arg(CVariables::cacheFileExtension()));
        if (QFileInfo::exists(target))
            continue;
        // Only a taken name moves on to the next number; a failed copy ends the search with an
        // empty result.
        return QFile::copy(source, target) ? target : QString();
    }
    return QString();
}

int CEditorUtils::getChangeType(const QObject *object)
{
    // A property that was never set reads as an invalid variant, which toBool turns into false.
    // When both markers are set, the programmatic one wins.
    if (object->property(programmaticalChange).toBool())
        return ProgrammaticalChange;
    return object->property(reactiveChange).toBool() ? ReactiveChange : NoChange;
}

const char *CEditorUtils::getValuePropertyName(const QObject *object)
{
    for (const ValueProperty &row : valueProperties) {
        if (object->inherits(row.className))
            return row.property;
    }
    const QMetaProperty user = object->metaObject()->userProperty();
    return user.isValid() ? user.name() : nullptr;
}

void CEditorUtils::setWidgetValue(QObject *control, const QVariant &value)
{
    if (const char *property = getValuePropertyName(control))
        setPropertyValue(control, property, value);
}

bool CEditorUtils::setPropertyValue(QObject *object, const char *property, const QVariant &value)
{
    if (object->property(property) == value)
        return true;
    // Set before the write, so that slots called directly by the change signal see
    // ProgrammaticalChange; it is cleared when the function returns.
    ChangeHelper marker(object, ProgrammaticalChange);
    object->setProperty(property, value);
    return true;
}

bool CEditorUtils::pushCommand(QObject *sender, CUndoCommand *command)
{
    IEditor *editor = IEditor::instance();
    if (!editor) {
        qCWarning(lcEditorUtils) << "bool CEditorUtils::pushCommand(QObject*, CUndoCommand*) no editor for"
                                 << (command ? command->text() : QString());
        // The command is taken over on both paths, so the caller must not use or delete it after
        // the call.
        delete command;
        return false;
    }
    ChangeHelper marker(sender, ReactiveChange);
    editor->execCommand(command);
    return true;
}

CIntrospectionProperty CEditorUtils::getPropertyInfo(CAbstractGeneratedClass *object, int index)
{
    const CScriptObjectSpec spec(CEnums::AnyObject, CEnums::NoSubObject);
    return CIntrospection::propertyInfo(spec, object->propertyName(index));
}

QString CEditorUtils::colorToString(const QColor &color)
{
    return color.alpha() == 255 ? color.name() : color.name(QColor::HexArgb);
}

QColor CEditorUtils::stringToColor(const QString &text)
{
    QColor color;
    if (text.size() == 9 && text.startsWith(QLatin1Char('#'))) {
        // For "#80FF0000" the last six digits give red and "80" gives alpha 128. The alpha has to
        // come second, because a six-digit name makes the colour opaque.
        color.setNamedColor(QLatin1Char('#') + text.right(6));
        const QStringRef digits = text.midRef(1, 2);
        // toInt alone would also take a sign, as in "+5", so both characters are checked first.
        const bool hexadecimal = std::all_of(digits.begin(), digits.end(), isHexDigit);
        color.setAlpha(hexadecimal ? digits.toInt(nullptr, 16) : 0);
        return color;
    }
    color.setNamedColor(text);
    return color;
}

void CEditorUtils::copyDirectory(const QString &source, const QString &destination)
{
    const QDir from(source);
    if (!from.exists())
        return;
    const QString separator = QDir::separator();
    const QStringList folders = from.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &name : folders) {
        const QString target = destination + separator + name;
        // QFile::copy makes no folders, so the target has to exist before the recursive call
        // copies files into it.
        QDir().mkpath(target);
        copyDirectory(source + separator + name, target);
    }
    const QStringList files = from.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &name : files)
        QFile::copy(source + separator + name, destination + separator + name);
}

QPixmap CEditorUtils::grabQuickView()
{
    auto *window = qobject_cast<QQuickWindow *>(presentationWindow());
    return window ? QPixmap::fromImage(window->grabWindow()) : QPixmap();
}

void CEditorUtils::printQuickView()
{
    auto *window = qobject_cast<QQuickWindow *>(presentationWindow());
    const QImage image = window ? window->grabWindow() : QImage();
    if (image.isNull()) {
        qCWarning(lcEditorUtils) << "void CEditorUtils::printQuickView() nothing to print: no view picture";
        return;
    }
    printImage(image);
}

void CEditorUtils::printImage(const QImage &image)
{
    if (image.isNull())
        return;
    QPrinter printer(QPrinter::HighResolution);
    IEditor *editor = IEditor::instance();
    if (!CEditorHooks::printDialog(printer, editor ? editor->mainWindow() : nullptr))
        return;
    // Set after the dialog, so landscape replaces the orientation chosen there, and before
    // paintCentred reads the page rectangles, so the scale is worked out for the turned page.
    printer.setPageOrientation(QPageLayout::Landscape);
    paintCentred(printer, image);
}

/*
 * Fills a message box and runs it through CEditorHooks. show() leaves the whole setup to
 * prepare(), which can thus be called on a box that is never run.
 */
#include "cwarningbox.h"

#include "ceditorhooks.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>

namespace {
// Informative texts longer than this go to the box's details.
constexpr int maxInformativeLength = 50;
constexpr int maxWarningWidth = 1000;
}

void CWarningBox::show(QWidget *parent, const QString &text, const QString &informativeText)
{
    QMessageBox box(parent);
    prepare(box, text, informativeText);
    CEditorHooks::execMessageBox(box);
}

void CWarningBox::prepare(QMessageBox &box, const QString &text, const QString &informativeText)
{
    box.setIcon(QMessageBox::Warning);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Yes);
    // The button keeps the translation it had as the main window's own.
    box.button(QMessageBox::Yes)->setText(QCoreApplication::translate("CEditor", "Ok"));
    // Starts from the box's own width, grows to the widest line and is then capped: a line of
    // 1,400 pixels gives 1,000, and the style sheet asks for 1,030.
    int width = box.width();
    const QFontMetrics metrics(box.font());
    for (const QString &line : informativeText.split(QLatin1Char('\n')))
        width = qMax(width, metrics.horizontalAdvance(line));
    width = qMin(width, maxWarningWidth);
    // Counts the characters of the whole text, line breaks included: 50 stay informative, 51 go to
    // the details.
    if (informativeText.size() > maxInformativeLength) {
        box.setDetailedText(informativeText);
        box.setStyleSheet(QStringLiteral("QMessageBoxDetailsText{min-width: %1px;}").arg(width + 30));
    } else {
        box.setInformativeText(informativeText);
    }
}

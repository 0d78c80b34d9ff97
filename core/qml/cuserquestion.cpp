/*
 * Keeps one process-wide hook in a function-local static, built on first use, which ask() consults
 * before it considers a message box.
 */
#include "cuserquestion.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

CUserQuestion::Hook &CUserQuestion::hook()
{
    static Hook installed;
    return installed;
}

void CUserQuestion::setHook(Hook replacement)
{
    hook() = std::move(replacement);
}

bool CUserQuestion::ask(const QString &text, const QString &yes, const QString &no)
{
    if (hook())
        return hook()(text, yes, no);
    // Widgets need a QApplication; under a core or GUI application, or none, the answer is no.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    QMessageBox box;
    box.setTextFormat(Qt::RichText);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(yes);
    box.button(QMessageBox::No)->setText(no);
    return box.exec() == QMessageBox::Yes;
}

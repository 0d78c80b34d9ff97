/*
 * Moves one file between disk and the embedded editor, passing its bytes through decodeFileData()
 * on load and encodeFileData() on save, so a subclass that overrides one needs the matching other.
 */
#include "ccodeeditor.h"

#include "cacecodeeditor.h"
#include "utilities/csavefile.h"

#include <QFile>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCodeFile, "kestrova.editor.codefile")

CCodeEditor::CCodeEditor(QWidget *parent)
    : QWidget(parent)
    , m_codeEditor(new CAceCodeEditor(this))
{
    setPalette(QPalette(QColor(QStringLiteral("#aaa"))));
}

bool CCodeEditor::loadFile(const QString &fileName)
{
    QFile file(fileName);
    // No line-ending conversion: the editor shows the file as it is.
    if (!file.open(QIODevice::ReadOnly)) {
        // Otherwise the previous file's text would stay and could be saved under another name.
        m_codeEditor->setText(QString());
        return false;
    }
    m_codeEditor->setText(QString::fromUtf8(decodeFileData(file.readAll())));
    return true;
}

bool CCodeEditor::saveFile(const QString &fileName, bool appendSpace)
{
    // Trimming comes first, so the space is the sole trailing blank: "a \n" is saved as "a" or "a
    // ".
    QString text = m_codeEditor->text().trimmed();
    if (appendSpace)
        text += QLatin1Char(' ');
    QString error;
    if (!CSaveFile::writeFile(fileName, encodeFileData(text.toUtf8()), &error)) {
        qCWarning(lcCodeFile).noquote() << error;
        return false;
    }
    emit saved(fileName);
    return true;
}

bool CCodeEditor::isModified() const
{
    return m_codeEditor->isModified();
}

void CCodeEditor::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Set before the call, so a show event caused by onFirstShow() does not run it again.
    if (!m_firstShowDone) {
        m_firstShowDone = true;
        onFirstShow();
    }
}

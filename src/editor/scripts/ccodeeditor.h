// A widget that hosts the embedded code editor and loads and saves one text file through it. Subclasses
// place the editor, may transform the file's bytes and may act on the first show.
#pragma once

#include <QWidget>

class CAceCodeEditor;

class CCodeEditor : public QWidget
{
    Q_OBJECT

public:
    explicit CCodeEditor(QWidget *parent = nullptr);

    // Shows the file's text; a file that cannot be read shows an empty text and gives false.
    bool loadFile(const QString &fileName);
    // Writes the trimmed text, followed by one space when asked, in one step: a failed write leaves the
    // old file, emits nothing and gives false.
    bool saveFile(const QString &fileName, bool appendSpace);
    bool isModified() const;
    CAceCodeEditor *codeEditor() const { return m_codeEditor; }

signals:
    void saved(QString newFileName);

protected:
    virtual void onFirstShow() {}
    virtual QByteArray decodeFileData(const QByteArray &data) { return data; }
    virtual QByteArray encodeFileData(const QByteArray &data) { return data; }
    void showEvent(QShowEvent *event) override;

private:
    bool m_firstShowDone = false;
    CAceCodeEditor *m_codeEditor = nullptr;
};

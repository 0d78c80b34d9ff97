// Stand-in: the button that takes files by click or drop. It has its parts (an add frame with its button,
// a hidden progress frame) and accepts drops; until the content area builds it, it hands on no files.
#pragma once

#include <QWidget>

class QMimeData;
class QToolButton;

class CDnDWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CDnDWidget(QWidget *parent = nullptr);
    void setText(const QString &text);

signals:
    void addFiles(const QStringList &files);
    void addDragNDropData(const QMimeData *data);

public slots:
    void showOpenFilesDialog();

private:
    QToolButton *m_addButton = nullptr;
};

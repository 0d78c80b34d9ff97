#include "cinspector.h"

#include "cinspectorwidget.h"

#include <QScrollArea>
#include <QVBoxLayout>

CInspector::CInspector(IEditor *host, Type type, QWidget *parent)
    : IInspector(host, type, parent)
{
    setObjectName(QStringLiteral("CInspector"));
    // The widget-settings panel fills the panels that show a widget's settings, scrolled when the column is
    // shorter than its page.
    if (type == Widget || type == AllInOne) {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(new CInspectorWidget(host, Widget, scroll));
        layout->addWidget(scroll);
    }
}

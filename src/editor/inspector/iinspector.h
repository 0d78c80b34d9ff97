// The base of the editor's inspector panels: an editor module widget with a fixed panel kind, which tells
// its host when its window is closed.
#pragma once

#include "imodulewidget.h"

class QCloseEvent;

class IInspector : public IModuleWidget
{
    Q_OBJECT

public:
    enum Type { Widget = 0, Geometry, Appearance, Interactive, Page, Presentation, Font, AllInOne };
    Q_ENUM(Type)

    IInspector(IEditor *host, int type, QWidget *parent);
    Type type() const { return m_type; }

    // The translated display name of a kind; "Invalid" for a value outside the kinds.
    static QString typeName(int type);

signals:
    void closed(IInspector::Type type);

protected:
    // Tells the host; the event stays accepted, so the window closes.
    void closeEvent(QCloseEvent *event) override;

private:
    const Type m_type;
};

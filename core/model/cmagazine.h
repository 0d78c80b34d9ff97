// The root of a project's document tree: its pages and project-wide settings.
#pragma once

#include "cpagescontainer.h"

class CMagazineScriptAdaptor;

class CORE_EXPORT CMagazine : public CPagesContainer
{
    Q_OBJECT
    Q_PROPERTY(int pageCountAbs READ pageCountAbs NOTIFY countPagesChanged)

public:
    explicit CMagazine(QObject *parent = nullptr);
    ~CMagazine() override;

    CScriptAdaptor *scriptAdaptor() const override;
    CMagazineScriptAdaptor *magazineScriptAdaptor() const { return m_scriptAdaptor; }

    // Page size in pixels.
    int width() const { return m_width; }
    int height() const { return m_height; }
    void setWidth(int width);
    void setHeight(int height);
    int countPages() const { return m_countPages; }

    bool isMagazineLoaded() const { return m_magazineLoaded; }
    void setMagazineLoaded(bool loaded);

    // Recounts the pages below the root.
    void updatePagesCount();
    // Tells the page list that the pages from this top-level index on changed.
    void updatePagesModel(int fromIndex);

signals:
    void countPagesChanged(int newCountPages);
    void widthChanged(int newWidth);
    void heightChanged(int newHeight);
    void magazineLoadedChanged(bool loaded);
    void pagesModelChanged(int fromIndex);

protected:
    CBase *standaloneCopy(bool keepIds) const override;

private:
    CMagazineScriptAdaptor *m_scriptAdaptor;
    int m_width = 1920;
    int m_height = 1080;
    int m_countPages = 0;
    bool m_magazineLoaded = false;
};

// A document object that holds an ordered, owned list of pages: the project root and every page.
#pragma once

#include "tree/cbase.h"

#include <QList>

class CPage;

class CORE_EXPORT CPagesContainer : public CBase
{
    Q_OBJECT
    Q_PROPERTY(int pageCount READ pageCount NOTIFY pageCountChanged)

public:
    CPagesContainer(CEnums::ObjectType type, QObject *parent);
    ~CPagesContainer() override;

    CBase *childAt(int index) override;
    const CBase *childAt(int index) const override;
    int childCount() const override { return pageCount(); }
    CBase *takeChildAt(int index) override;
    bool insertChild(CBase *child, int index) override;
    virtual int pageCountAbs() const;

    CPage *pageAt(int index) const;
    int pageCount() const { return m_pages.size(); }
    int indexOfPage(const CPage *page) const;
    // Absolute numbering: pre-order over all pages below, from 0; null outside the range.
    CPage *pageAtAbs(int n) const;
    // Every page below, sub-pages included, in that numbering's order. Pages hold pages, blocks never
    // do, so no block is visited.
    QList<CPage *> allPages() const;
    CPage *createPage();
    void clear();
    QStringList filesRecursive() override;
    // The web archives of every page, in page order.
    QStringList webArchives() const;

signals:
    void pageCountChanged(int newPagesCount);
    void pageCreated(CPage *pNewPage);
    void pageDeleted(CPage *pPage);
    void pageInserted(int index);
    void pageRemoved(int index);

protected:
    void insertPage(CPage *page, int index);
    CPage *takePage(int index);
    void copyHelperPagesContainer(const CPagesContainer *other, bool keepIds);

private slots:
    void whenPageDestroyed(CPage *pPage);

private:
    void connectPage(CPage *page);
    void disconnectPage(CPage *page);

    QList<CPage *> m_pages;
};

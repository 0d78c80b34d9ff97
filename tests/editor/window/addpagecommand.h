// An edit for the editor's tests: an undo command that appends an empty page to the project and takes it
// back on undo.
#pragma once

#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "cundocommand.h"

class AddPageCommand : public CUndoCommand
{
public:
    explicit AddPageCommand(CMagazine *magazine)
        : m_magazine(magazine)
    {
    }
    ~AddPageCommand() override { delete m_page; }

protected:
    void redoImplementation() override
    {
        CPage *page = m_page ? m_page : new CPage(nullptr);
        m_page = nullptr;
        m_magazine->insertChild(page, m_magazine->pageCount());
    }
    void undoImplementation() override
    {
        m_page = static_cast<CPage *>(m_magazine->takeChildAt(m_magazine->pageCount() - 1));
    }

private:
    CMagazine *m_magazine;
    CPage *m_page = nullptr;
};

// The editor's own copy buffer (not the system clipboard): standalone copies of the objects copied last
// with two flags for what they hold, the copied style with the styled flag of the item it came from, and
// the objects a paste or duplicate is made from. Also the copy steps that need no window: the selected
// objects in tree order, copies with fresh ids whose script rules follow them, and the re-targeting of a
// pasted page's rules and table selections from its source page.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

class CBase;
class CPage;
class CProject;
class CStyle;

class CEditorClipboard
{
public:
    CEditorClipboard();
    ~CEditorClipboard();
    CEditorClipboard(const CEditorClipboard &) = delete;
    CEditorClipboard &operator=(const CEditorClipboard &) = delete;

    // Takes the copies over (the previous ones are deleted) and sets both flags from them.
    void setCopies(const QVector<CBase *> &copies);
    QVector<const CBase *> copies() const;
    bool isEmpty() const { return m_copies.empty(); }
    bool hasPageItems() const { return m_hasPageItems; }
    bool hasPages() const { return m_hasPages; }

    // The copied style, made on first use (object type InvalidObject, no parent) and kept from then on.
    CStyle *style();
    // The copied style, or null before the first copyStyle.
    const CStyle *copiedStyle() const;
    bool styled() const { return m_styled; }
    void setStyled(bool styled) { m_styled = styled; }
    // The object's style becomes the copied style (actual values, own styles only), with the object's type
    // and, for a page item, its page's background colour and its styled flag; nothing for null.
    void copyStyleOf(const CBase *base);
    // The copy of the selected objects (selectedObjects) with their script rules mapped, taken over, the
    // objects kept as the sources and the styled flag cleared.
    void copySelection(const CProject *project, const QStringList &paths);

    // The objects a paste or duplicate was made from; an object deleted since is left out.
    void setSources(const QVector<CBase *> &sources);
    QVector<CBase *> sources() const;
    void clearSources() { m_sources.clear(); }

    // For a project reset: the copies, both flags, the styled flag and the sources go; the style stays.
    void clear();

    // The objects of the paths in the project's tree order (not selection order), each once, and nothing
    // inside another of them; paths that name nothing are left out.
    static QVector<CBase *> selectedObjects(const CProject *project, const QStringList &paths);
    // Copies of the sources in their order: fresh ids for every copied object, and rules that named a
    // copied object name its copy (rules naming objects outside the set stay). The caller owns them.
    static QVector<CBase *> copyBasesWithScriptMapping(const QVector<const CBase *> &sources);
    // The source of a pasted page among the sources: a page with the same title and number of children
    // (at least one) whose first child has the first child's kind and title; the last match wins; the
    // page itself when none matches.
    static const CPage *sourcePage(const CPage *page, const QVector<CBase *> &sources);
    // The pasted page's rules, and those of the objects down to three levels below it, re-targeted from
    // the source page's items to the page's own; the selected groups of its tables named by their index.
    // Works on a standalone copy as well as on a page in the project.
    static void retargetPageCopy(CPage *page, const CPage *source);

private:
    std::vector<std::unique_ptr<CBase>> m_copies;
    bool m_hasPageItems = false;
    bool m_hasPages = false;
    QPointer<CStyle> m_style;
    bool m_styled = false;
    QVector<QPointer<CBase>> m_sources;
};

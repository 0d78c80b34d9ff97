// Raises the script event of the document object that owns a style object (a style, its font or the
// project-wide style), so script rules that react to changes of that object run.
#pragma once

class QObject;

class CStyleOwner
{
public:
    enum Check { AnyDocumentObject, OnlyValidForStyle };

    // Emits eventChanged() of the owner's script adaptor when the owner is a document object with an
    // adaptor (and, with OnlyValidForStyle, one that CBase::isValidForStyle accepts); else nothing.
    static void notifyChanged(QObject *owner, Check check);
};

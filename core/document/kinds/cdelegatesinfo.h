// The registry of widget kinds: for each CBlock::DelegateEnum value from 0 to 26 its type string,
// the file name of its QML view, whether its blocks show on their page, the factory of its delegate and
// what the engine registers of the delegate's class (its QML type, its pointer type). The one table,
// kindTable, is written by the build from kinds/kinds.list (cdelegatesinfo_kinds.cpp).
#pragma once

#include "kinds/cabstractdelegate.h"
#include "tree/cblock.h"

#include <QObject>
#include <QStringList>

class CORE_EXPORT CDelegatesInfo : public QObject
{
    Q_OBJECT

public:
    // Makes the delegate of one kind, a Qt child of parent, with its script adaptor plugged.
    using Factory = CAbstractDelegate *(*)(QObject *parent);
    // Registers a kind's delegate class with QML as an uncreatable type (version 1.0) under uri and name,
    // with reason as the text QML gives when a scene tries to declare one.
    using QmlRegistrar = void (*)(const char *uri, const char *name, const char *reason);

    // The type string of 0 to 26 ("article" ... "purchase"); one shared empty text otherwise.
    static const QString &typeToString(int kind);
    // "galleryList" -> Gallery, "text" -> Article, else the kind whose type string equals the text
    // exactly; Invalid when none does. Every type string reads back as its kind.
    static CBlock::DelegateEnum stringToType(const QString &text);
    // The file name of the kind's view in /qml/delegates/ ("ArticleDelegate.qml", "HttpDelegate.qml" ...);
    // a null text for a kind without a view (the variables, the in-app purchase) and outside 0 to 26.
    static QString qmlFileName(CBlock::DelegateEnum kind);

    // True for the kinds 0 to 26, the ones listed in the table.
    static bool hasDelegate(int kind);
    // True for a kind whose blocks show on their page (the player hides the others' blocks; the editor
    // has a placeholder picture for each of them); false outside 0 to 26.
    static bool isShown(int kind);
    // True for a kind that is made with its block only, never by a change of kind: its factory makes
    // more than the delegate (the recorder's).
    static bool madeWithBlockOnly(int kind);
    // The kind's delegate with its adaptor plugged under "scriptAdaptor", as a Qt child of parent;
    // null for a kind without a delegate (27 to 29 and other numbers).
    static CAbstractDelegate *createDelegate(int kind, QObject *parent);

    // The class name of the kind's delegate ("CArticleDelegate" ...), its QML type name too; null for a
    // kind without a delegate.
    static const char *className(int kind);
    // The QML registration of the kind's delegate class; null for a kind without a delegate.
    static QmlRegistrar qmlRegistrar(int kind);
    // Makes the meta-object system know the pointer type of every kind's delegate class, in the order of
    // the kinds, for the typed properties read by QML and by name.
    static void registerPointerTypes();

    // The factory of one kind: a delegate of class D and its adaptor of class A (constructed with
    // the delegate, which becomes the adaptor's parent).
    template<typename D, typename A>
    static CAbstractDelegate *make(QObject *parent)
    {
        auto *delegate = new D(parent);
        delegate->plugObject(new A(delegate), QStringLiteral("scriptAdaptor"));
        return delegate;
    }

    // Where the blocks of a kind are.
    enum Display { ShownOnPage, NotShown };
    // One row of the kinds table.
    struct KindRow
    {
        CBlock::DelegateEnum kind;
        const char *typeName;
        // Null for a kind without a view.
        const char *qmlFile;
        Display display;
        Factory factory;
        bool madeWithBlockOnly;
        // What the engine registers of the delegate's class.
        const QMetaObject *metaObject;
        QmlRegistrar registerQmlType;
        void (*registerPointerType)();
    };

private:
    explicit CDelegatesInfo(QObject *parent);
    static QStringList typeNamesGenerator();
    static const KindRow *rowOf(int kind);

    // Every widget kind, in CBlock::DelegateEnum order (cdelegatesinfo_kinds.cpp).
    static const KindRow *const kindTable;
    static const int kindCount;
    static const QStringList m_typeNames;
};

// The page item that shows one widget; the widget's settings live in its delegate.
#pragma once

#include "cpageitem.h"

class CBlockScriptAdaptor;

class CORE_EXPORT CBlock : public CPageItem
{
    Q_OBJECT

public:
    // Documents store the key names, so renaming a key makes blocks saved under the old one load
    // as Invalid. DelegateTypeCount is 27, the number of kinds listed before it; QmlAddon (28) and
    // Invalid (29) lie beyond it, so a loop that runs below the count does not visit them.
    enum DelegateEnum {
        Article = 0, Gallery, Audio, Web, YouTube, GoogleMaps, Video, Animation, Camera, Pdf, Diorama, Model3D,
        Charts, Table, Controls, Calendar, Record, Component, PdfViewer, HttpRequest, VarString, VarNumber,
        VarBoolean, VarDate, VarArray, VarTimer, Purchase, DelegateTypeCount, QmlAddon, Invalid
    };
    // QMetaEnum::fromType() needs this registration to turn kinds into keys and back.
    Q_ENUM(DelegateEnum)

    CBlock(DelegateEnum kind, CItemsContainer *container, CBlock *origin = nullptr);
    ~CBlock() override;

    // Item constructor for the document reader: a block of the kind named by the arguments.
    static CBase *createChildOf(CBase *parent, CEnums::ObjectType type, const QString &arguments);

    CScriptAdaptor *scriptAdaptor() const override;
    CPageItemScriptAdaptor *pageItemScriptAdaptor() const override;
    CBlockScriptAdaptor *blockScriptAdaptor() const { return m_scriptAdaptor; }
    using CPageItem::setGeometry;
    CItemGeometry geometry() override;
    void setGeometry(double x, double y, double width, double height) override;
    QString creationArguments() override;
    DelegateEnum delegateType() const { return m_delegateType; }
    CBlock *originBlock() const { return m_origin; }

public slots:
    void setX(const double &newX) override;
    void setY(const double &newY) override;
    void setWidth(const double &newWidth) override;
    void setHeight(const double &newHeight) override;

protected:
    CBase *standaloneCopy(bool keepIds) const override;

private:
    DelegateEnum m_delegateType;
    // Null unless the constructor is given a block; createChildOf() and standaloneCopy() both
    // leave it null.
    CBlock *m_origin;
    CBlockScriptAdaptor *m_scriptAdaptor;
};

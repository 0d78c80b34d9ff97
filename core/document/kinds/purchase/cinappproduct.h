// A product of the in-app store as the store registered it: identifier, type and the details the store
// gives (price text, title, description). Owned by its store.
#pragma once

#include "coreglobal.h"

#include <QObject>

class CStore;

class CORE_EXPORT CInAppProduct : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString identifier READ identifier CONSTANT)
    Q_PROPERTY(ProductType productType READ productType CONSTANT)
    Q_PROPERTY(QString price READ price CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)

public:
    enum ProductType { Consumable = 0, Unlockable = 1 };
    Q_ENUM(ProductType)

    struct Details
    {
        QString price;
        QString title;
        QString description;
    };

    CInAppProduct(ProductType type, const QString &identifier, const Details &details, CStore *store);

    QString identifier() const { return m_identifier; }
    ProductType productType() const { return m_type; }
    QString price() const { return m_details.price; }
    QString title() const { return m_details.title; }
    QString description() const { return m_details.description; }

    // Starts the purchase; the store reports the outcome as a transaction.
    Q_INVOKABLE void purchase();

private:
    CStore *m_store;
    ProductType m_type;
    QString m_identifier;
    Details m_details;
};

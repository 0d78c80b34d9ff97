// The outcome of a purchase or a restoration as the in-app store reports it. The receiver finalizes it
// once handled; the store then forgets it (the object is deleted later).
#pragma once

#include "coreglobal.h"

#include <QDateTime>
#include <QObject>

class CStore;

class CORE_EXPORT CInAppTransaction : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TransactionStatus status READ status CONSTANT)
    Q_PROPERTY(FailureReason failureReason READ failureReason CONSTANT)
    Q_PROPERTY(QString errorString READ errorString CONSTANT)
    Q_PROPERTY(QString orderId READ orderId CONSTANT)
    Q_PROPERTY(QString productIdentifier READ productIdentifier CONSTANT)

public:
    enum TransactionStatus { Unknown = 0, PurchaseApproved = 1, PurchaseFailed = 2, PurchaseRestored = 3 };
    Q_ENUM(TransactionStatus)
    enum FailureReason { NoFailure = 0, CanceledByUser = 1, ErrorOccurred = 2 };
    Q_ENUM(FailureReason)

    struct Record
    {
        TransactionStatus status = Unknown;
        QString productIdentifier;
        FailureReason failureReason = NoFailure;
        QString errorString;
        QString orderId;
        QDateTime timestamp;
    };

    CInAppTransaction(const Record &record, CStore *store);

    TransactionStatus status() const { return m_record.status; }
    FailureReason failureReason() const { return m_record.failureReason; }
    QString errorString() const { return m_record.errorString; }
    QString orderId() const { return m_record.orderId; }
    QString productIdentifier() const { return m_record.productIdentifier; }
    QDateTime timestamp() const { return m_record.timestamp; }
    bool isFinalized() const { return m_finalized; }

    // Tells the store the transaction is handled; only the first call counts.
    Q_INVOKABLE void finalize();

private:
    CStore *m_store;
    Record m_record;
    bool m_finalized = false;
};

// The axis of an even distribution of page items: HorizontalDistributer works along x, VerticalDistributer
// along y. Both exist once for the life of the program.
#pragma once

#include <QList>
#include <QRectF>

class CPageItem;

class Distributer
{
public:
    virtual ~Distributer() = default;

    // Sorts by the coordinate along the axis, ascending; equal coordinates end in no particular order.
    virtual void sort(QList<CPageItem *> &items) const = 0;
    // The smallest start and the largest end of the items' bounding boxes along the axis; 0 for no items.
    virtual double start(const QList<CPageItem *> &items) const = 0;
    virtual double end(const QList<CPageItem *> &items) const = 0;
    // The item's own (unrotated) size along the axis.
    virtual double size(CPageItem *item) const = 0;
    // The item's rectangle placed at the position along the axis.
    virtual QRectF rectAt(CPageItem *item, double position) const = 0;

protected:
    Distributer() = default;
};

class HorizontalDistributer : public Distributer
{
public:
    static const HorizontalDistributer &instance();

    void sort(QList<CPageItem *> &items) const override;
    double start(const QList<CPageItem *> &items) const override;
    double end(const QList<CPageItem *> &items) const override;
    double size(CPageItem *item) const override;
    QRectF rectAt(CPageItem *item, double position) const override;
};

class VerticalDistributer : public Distributer
{
public:
    static const VerticalDistributer &instance();

    void sort(QList<CPageItem *> &items) const override;
    double start(const QList<CPageItem *> &items) const override;
    double end(const QList<CPageItem *> &items) const override;
    double size(CPageItem *item) const override;
    QRectF rectAt(CPageItem *item, double position) const override;
};

// The drawing parts of Grid: the delegate that draws its data cells and the header that draws
// its fixed rows, both through Grid::paintCell so that fixed and data cells look alike.
// Internal to the UI layer.
#pragma once

#include <QHeaderView>
#include <QStyledItemDelegate>

class Grid;

class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(Grid *grid);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    Grid *m_grid;
};

class GridHeader : public QHeaderView {
public:
    explicit GridHeader(Grid *grid);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    Grid *m_grid;
};

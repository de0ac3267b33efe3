// PaymentCalendarPane: the payment calendar (pane 2) as the main window's load leaves it: the
// month chooser and year spinner on today's month and year, the month calendar grid with its
// day letters and evenly spread cells, and the due list and balance forecast as header and body
// grid pairs with their titles and fixed widths. Nothing is filled until a file is open.
#pragma once

#include "shell/pane.h"
#include "views/panesetup.h"

#include <QList>
#include <QPointer>
#include <QSizeF>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class Grid;
class PLCommandButton;
class QAction;
class QComboBox;
class QFont;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;

class PaymentCalendarPane : public Pane {
public:
    explicit PaymentCalendarPane(QWidget *box);

    QWidget *box() const override { return m_box; }
    void show(const WindowParameters &) override
    {
        if (onShow)
            onShow();
    }
    QWidget *defaultFocusControl() const override;
    const PaneLayoutBlock *layoutBlock() const override;

    // The show routine, given by the payment calendar once it is wired to the pane.
    std::function<void()> onShow;
    // The refit of the due list's and the forecast's flexible columns after each layout pass.
    std::function<void()> refitColumns;
    // The least width, in twips, at which the due list shows every column with its payees at
    // their minimum; the pane's minimum width grows when the design's left column cannot hold it.
    std::function<double()> leastDueListWidth;

    void SetUp();

    // The least size (twips) that the layout block gives once the pane is set up and the payment
    // calendar wired to it, worked out without building the pane: a probe grid in box measures
    // the due list's font, frame and scroll bar as the due list does.
    static QSizeF LeastSizeAtSetUp(QWidget *box);
    // The least width (twips) of a due list whose payee column keeps payeeColumn at its least
    // and whose other columns take otherColumns: every column shows, with the grid's frame and
    // scroll bar (GridChromePixels).
    static double LeastDueListWidth(double payeeColumn, double otherColumns, int chromePixels);
    static int GridChromePixels(const Grid *grid);

    // Mode 2 only remembers the view (what the load needs); 0 and 1 would refill the due list.
    void SetPaymentCalendarViewType(qint32 lngType, qint32 lngMode);

    QComboBox *cboPC(int) const { return m_cboPC; }
    QLineEdit *txtPC(int) const { return m_txtPC; }
    QSpinBox *updPC(int) const { return m_updPC; }
    Grid *msgPC(int index) const { return m_msgPC.at(static_cast<size_t>(index)); }
    QPushButton *cmdPC(int index) const { return m_cmdPC.at(static_cast<size_t>(index)); }
    QLabel *lblPC(int index) const { return m_lblPC.at(static_cast<size_t>(index)); }
    QFrame *shpPC(int index) const { return m_shpPC.at(static_cast<size_t>(index)); }
    PLCommandButton *plcPC(int) const { return m_plcPC; }
    // The Scheduled Transaction View menu that the view button drops, its three items in order.
    QMenu *viewMenu() const { return m_viewMenu; }
    QList<QAction *> viewItems() const;

    // The designed size of the month calendar grid, in twips.
    static constexpr double kMonthGridWidth = 3075;
    static constexpr double kMonthGridHeight = 2895;
    // The tick column's picture, in pixels.
    static constexpr int kCheckedPictureWidth = 16;

private:
    void setUpMonthGrid();

    PaneControls m_controls;
    QPointer<QWidget> m_box;
    QComboBox *m_cboPC = nullptr;
    QLineEdit *m_txtPC = nullptr;
    QSpinBox *m_updPC = nullptr;
    std::array<Grid *, 5> m_msgPC{};
    std::array<QPushButton *, 6> m_cmdPC{};
    std::array<QLabel *, 8> m_lblPC{};
    std::array<QFrame *, 4> m_shpPC{};
    PLCommandButton *m_plcPC = nullptr;
    QMenu *m_viewMenu = nullptr;
    mutable std::shared_ptr<PaneLayoutBlock> m_layoutBlock;
};

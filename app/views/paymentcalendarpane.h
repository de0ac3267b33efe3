// PaymentCalendarPane: the payment calendar (pane 2) as the main window's load leaves it: the
// month chooser and year spinner on today's month and year, the month calendar grid with its
// day letters and evenly spread cells, and the due list and balance forecast as header and body
// grid pairs with their titles and fixed widths. Nothing is filled until a file is open.
#pragma once

#include "shell/pane.h"
#include "views/panesetup.h"

#include <QPointer>
#include <QWidget>
#include <array>

class Grid;
class QComboBox;
class QLineEdit;
class QSpinBox;

class PaymentCalendarPane : public Pane {
public:
    explicit PaymentCalendarPane(QWidget *box);

    QWidget *box() const override { return m_box; }
    void show(const WindowParameters &) override {}
    QWidget *defaultFocusControl() const override;

    void SetUp();

    // Mode 2 only remembers the view (what the load needs); 0 and 1 would refill the due list.
    void SetPaymentCalendarViewType(qint32 lngType, qint32 lngMode);

    QComboBox *cboPC(int) const { return m_cboPC; }
    QLineEdit *txtPC(int) const { return m_txtPC; }
    QSpinBox *updPC(int) const { return m_updPC; }
    Grid *msgPC(int index) const { return m_msgPC.at(static_cast<size_t>(index)); }

    // The designed size of the month calendar grid, in twips.
    static constexpr double kMonthGridWidth = 4200;
    static constexpr double kMonthGridHeight = 2400;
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
};

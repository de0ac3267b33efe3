// DetailPane: one of the five detail panes (account 9, investment 10, payee 11, category 12,
// classification 13) as the main window's load leaves it: its free-text boxes with the engine's
// length limits and its transaction grids (header and body pair, and the list grid of the
// category and classification panes) with titles, alignments and measured widths. The grids
// stay empty until the pane shows a record.
#pragma once

#include "shell/pane.h"
#include "views/panesetup.h"

#include <QPointer>
#include <QWidget>
#include <vector>

class Grid;
class QLineEdit;
class QPlainTextEdit;

class DetailPane : public Pane {
public:
    // window: one of wtAccountDetails to wtClassificationDetails. The boxes of multiLineBoxes are
    // several-line boxes (QPlainTextEdit, no length limit) instead of one-line ones.
    DetailPane(QWidget *box, qint32 window, const std::vector<int> &multiLineBoxes = {});

    QWidget *box() const override { return m_box; }
    void show(const WindowParameters &) override {}
    QWidget *defaultFocusControl() const override;

    void SetUp();

    qint32 window() const { return m_window; }
    // The pane's text boxes txtAD, txtAID, txtPD ... by index, and its grids msgAID, msgPD, msgCD,
    // msgCLD by index; null where the pane has none of that index.
    QLineEdit *txt(int index) const;   // null for a several-line box
    Grid *msg(int index) const;
    // A text box of either kind.
    QWidget *textBox(int index) const;

    // Below this screen height in pixels the investment grid takes its narrow samples.
    static constexpr int kNarrowScreenHeight = 600;

private:
    void setLimit(int box, const char *table, const char *field);
    void setUpInvestmentGrids();
    void setUpTransactionGrids(int header, bool blnPayeeColumn);
    void setUpListGrid(Grid *grid);

    PaneControls m_controls;
    QPointer<QWidget> m_box;
    qint32 m_window;
    std::vector<QLineEdit *> m_txt;
    std::vector<QWidget *> m_boxes;
    std::vector<Grid *> m_msg;
};

// AccountManagerPane and InvestmentManagerPane: the account manager (pane 3), a list of the
// accounts with icons and five detail columns under a view button, above a bar of four command
// buttons, and the investment manager (pane 4), a header and body grid pair, as the main window's
// load leaves them: view, icons, column widths, titles, and the account manager's layout block.
#pragma once

#include "shell/pane.h"
#include "views/panesetup.h"
#include "variant/variant.h"

#include <QPointer>
#include <QSizeF>
#include <QWidget>
#include <array>
#include <optional>
#include <memory>

class Grid;
class ListView;
class PLCommandButton;
class QFrame;
class QLabel;
class QPushButton;

class AccountManagerPane : public Pane {
public:
    explicit AccountManagerPane(QWidget *box);

    QWidget *box() const override { return m_box; }
    void show(const WindowParameters &) override {}
    QWidget *defaultFocusControl() const override;
    const PaneLayoutBlock *layoutBlock() const override;
    // The least size (twips) that the layout block gives once the pane is set up in box, worked
    // out without building it: the main window counts it while the pane waits to be built.
    static QSizeF LeastSizeAtSetUp(QWidget *box);

    void SetUp();

    // Remembers the view (0 large icons, 1 small icons, 2 list, 3 details), words the view
    // button and shows the list that way.
    void SetAccountViewType(qint32 lngType);

    ListView *lvwAM(int) const { return m_lvwAM; }
    PLCommandButton *plcAM(int) const { return m_viewButton; }
    PLCommandButton *viewButton() const { return m_viewButton; }
    // "Account Register", "Account Details", "New Account...", "Delete".
    QPushButton *cmdAM(int index) const { return m_cmdAM.at(static_cast<size_t>(index)); }
    QLabel *lblAM(int) const { return m_lblAM; }
    QFrame *shpAM(int index) const { return m_shpAM.at(static_cast<size_t>(index)); }
    qint32 viewType() const { return m_viewType; }
    // The width of detail column 1 to 5 in twips, as set.
    qint32 ColumnWidth(int column) const { return m_colWidths.at(static_cast<size_t>(column - 1)); }
    void setColumnWidth(int column, qint32 twips);
    // The column's width in twips when the user has dragged it to one of their own; none while
    // it stands as set or widens to its names, so that the stored width is kept (and a name
    // column goes on widening next time).
    std::optional<qint32> UserColumnWidth(int column) const;
    const Variant &Icons() const { return m_icons; }
    const Variant &SmallIcons() const { return m_smallIcons; }

private:
    PaneControls m_controls;
    QPointer<QWidget> m_box;
    ListView *m_lvwAM = nullptr;
    PLCommandButton *m_viewButton = nullptr;
    std::array<QPushButton *, 4> m_cmdAM{};
    QLabel *m_lblAM = nullptr;
    std::array<QFrame *, 4> m_shpAM{};
    mutable std::shared_ptr<PaneLayoutBlock> m_layoutBlock;
    qint32 m_viewType = 3;
    std::array<qint32, 5> m_colWidths{};
    Variant m_icons;
    Variant m_smallIcons;
};

class InvestmentManagerPane : public Pane {
public:
    explicit InvestmentManagerPane(QWidget *box);

    QWidget *box() const override { return m_box; }
    void show(const WindowParameters &) override {}
    QWidget *defaultFocusControl() const override;

    void SetUp();

    // Mode 2 only remembers the view; 0 and 1 would fill the grid for the account.
    void SetInvestmentViewType(qint32 lngType, qint32 lngMode, qint32 lngAccountNumber);

    Grid *msgIM(int index) const { return index == 0 ? m_header : m_body; }

    // What the quantity column shows for an investment without a transaction; the column is
    // never narrower than it, or the grid's own word came out cut to "<No Activit...".
    static QString NoActivityText() { return QStringLiteral("<No Activity>"); }

private:
    PaneControls m_controls;
    QPointer<QWidget> m_box;
    Grid *m_header = nullptr;
    Grid *m_body = nullptr;
};

// ChartReportPane and PayeesAndCategoriesPane: the two list panes (windows 5 and 6) as the main
// window's load leaves them: one button per chart and report group with the remembered group
// pressed and the reports list's fixed columns; the remembered list type and the three view
// types of the payees and categories list. Both fill their lists only when shown.
#pragma once

#include "shell/pane.h"
#include "views/panesetup.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>
#include <vector>

class Grid;
class PLCommandButton;
class QLabel;

class ChartReportPane : public Pane {
public:
    explicit ChartReportPane(QWidget *box);

    QWidget *box() const override { return m_box; }
    void show(const WindowParameters &) override {}
    QWidget *defaultFocusControl() const override;

    void SetUp();
    // The captions of the group buttons that the set-up gives, the engine's group names in order.
    static QStringList TypeButtonCaptions();

    // Presses the button of the group, releases the others, words the list's caption and
    // remembers the group; mode 2 fills nothing.
    void SelectChartReportType(qint32 lngType, qint32 lngMode);

    int typeButtonCount() const { return static_cast<int>(m_types.size()); }
    PLCommandButton *plcCRChartReportType(int index) const { return m_types.at(static_cast<size_t>(index)); }
    QLabel *lblCR(int) const { return m_lblCR; }
    Grid *msgCR(int) const { return m_msgCR; }

    // The "Customized" mark's picture, in pixels.
    static constexpr int kCustomizedPictureWidth = 16;

private:
    PaneControls m_controls;
    QPointer<QWidget> m_box;
    std::vector<PLCommandButton *> m_types;
    QLabel *m_lblCR = nullptr;
    Grid *m_msgCR = nullptr;
};

class PayeesAndCategoriesPane : public Pane {
public:
    explicit PayeesAndCategoriesPane(QWidget *box);

    QWidget *box() const override { return m_box; }
    void show(const WindowParameters &) override {}
    QWidget *defaultFocusControl() const override;

    void SetUp();

    // Mode 2 of each only presses, checks, words and remembers; 0 and 1 would refill the list.
    void ShowPACType(qint32 lngType, qint32 lngMode);
    void SetPayeeViewType(qint32 lngType, qint32 lngMode);
    void SetCategoryViewType(qint32 lngType, qint32 lngMode);
    void SetClassificationViewType(qint32 lngType, qint32 lngMode);

    PLCommandButton *plcPACPayeesAndCategoriesType(int index) const { return m_types.at(static_cast<size_t>(index)); }
    PLCommandButton *plcPAC(int) const { return m_viewButton; }
    // Which item of each view menu is checked: 0 payees, 1 categories, 2 classifications.
    qint32 checkedView(int menu) const { return m_checked.at(static_cast<size_t>(menu)); }

    static const QStringList &PayeeViewCaptions();
    static const QStringList &CategoryViewCaptions();
    static const QStringList &ClassificationViewCaptions();

private:
    void setViewCaption(const QStringList &captions, qint32 lngType);

    PaneControls m_controls;
    QPointer<QWidget> m_box;
    std::array<PLCommandButton *, 4> m_types{};
    PLCommandButton *m_viewButton = nullptr;
    std::array<qint32, 3> m_checked{3, 1, 1};
};

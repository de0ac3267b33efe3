// frmOtherPayee, frmOtherCategory and frmOtherClassification ("Select Payee", "Select
// Category", "Select Classification"): pick another record for a detail pane from one list of
// all records of the kind, with the record the pane shows preselected.
//
// - Payees are listed by name ignoring letter case, as the data file compares names.
// - Categories: the income group, then the expense group, each its title row followed by its
//   categories by name, each category followed by its subcategories behind the list prefix.
//   A group without categories is left out, title and all.
// - Classifications by name, each framed by "----", followed by its items, each item by its
//   sub-items behind the list prefix.
// Where one list mixes kinds, each entry's row kind is kept beside it in an invisible list; the
// default matches number and kind together. Without a default, or when it is gone, the first
// category (entry 1, after the first title), the first payee or the first classification is
// selected. Confirming (OK, Enter, double-click) on a title takes the first category below it.
// An empty list closes the dialog at once.
//
// Seam names as the classes; inputs Default...Number, Default...ViewRowType and
// HasDefault...Number; outputs Cancel, the number and, but for payees, the row kind.
#pragma once

#include "payees/masterdialog.h"

class QLabel;
class QListWidget;

class SelectDialog : public MasterDialog {
    Q_OBJECT
public:
    QLabel *lblChoose = nullptr;
    QListWidget *lstChoice = nullptr;
    // The row kinds of the entries, as decimal texts; none for payees.
    QListWidget *lstViewRowType = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    qint32 DefaultNumber = 0;
    qint32 DefaultViewRowType = 0;
    bool HasDefaultNumber = false;
    qint32 Number = 0;
    qint32 ViewRowType = 0;

protected:
    struct Layout {
        const char *formName, *caption;
        double width, height;
        const char *prompt;
        double promptHeight, listTop, listHeight, listWidth, okLeft;
        bool withKinds;
    };
    SelectDialog(QWidget *parent, const Layout &layout);

    bool prepare() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    virtual void fill() = 0;
    // The entry selected when no default matches.
    virtual int fallbackEntry() const { return 0; }
    // Whether confirming on a title row moves down to the first category below it.
    virtual bool isTitleKind(qint32) const { return false; }

    void addEntry(const QString &text, qint32 number, qint32 kind = 0);
    qint32 kindAt(int row) const;
    void confirm();
};

class frmOtherPayee : public SelectDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    explicit frmOtherPayee(QWidget *parent = nullptr);

protected:
    void fill() override;
};

class frmOtherCategory : public SelectDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    explicit frmOtherCategory(QWidget *parent = nullptr);

protected:
    void fill() override;
    int fallbackEntry() const override { return 1; }
    bool isTitleKind(qint32 kind) const override { return kind == 1 || kind == 4; }
};

class frmOtherClassification : public SelectDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    explicit frmOtherClassification(QWidget *parent = nullptr);

protected:
    void fill() override;
};

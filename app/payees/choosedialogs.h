// frmChooseSpecificPayee and frmChooseSpecificCategory: which record a typed name means when
// several bear it. The payee dialog lists every payee of that name (by number) and shows the
// details of the highlighted one; the category dialog lists the income and the expense category
// of that name and shows the memo of the highlighted one. Names are compared as the data file
// compares them, ignoring letter case by Unicode case folding, and the typed name is bound as a
// query parameter. Reserved categories are never listed. An empty list closes the dialog at once.
//
// Seam names as the classes. Payee: input PayeeName; outputs Cancel and PayeeNumber. Category:
// inputs CategoryName and DefaultCategoryType; outputs Cancel and CategoryNumber.
#pragma once

#include "payees/masterdialog.h"

#include <array>
#include <functional>

namespace db {
class TableCursor;
}
class QGroupBox;
class QLabel;
class QListWidget;

class ChooseSpecificDialog : public MasterDialog {
    Q_OBJECT
public:
    QLabel *lblChoose = nullptr;
    QListWidget *lstChoice = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    using MasterDialog::MasterDialog;
    // Wires the list and the buttons; done once the derived dialog made its controls.
    void connectControls();
    // The whole of a prepare(): Cancel true, fill lists the entries (should it throw, a file that
    // cannot be read offers nothing), then the entry at row chosen() (the first without it) is
    // highlighted and shows its information. False, closing the dialog, when nothing is listed.
    bool prepareChoices(const std::function<void()> &fill, const std::function<int()> &chosen = {});
    // The number of the highlighted entry.
    qint32 selectedNumber() const;
    // One line of the highlighted entry's information in frame: the title at the frame's left
    // and, from valueLeft, the value label called name (plain text from its top left; wrapped
    // when wrap).
    QLabel *addInfoLine(QWidget *frame, const QString &title, const QString &name, double top, double titleWidth,
                        double titleHeight, double valueLeft, double valueWidth, double valueHeight, bool wrap);
    // The information lines of frame stand clear of its caption in the screen's font: the frame
    // grows by as much as they move down, and so do what lies under it and the dialog. Done
    // once the dialog made its controls.
    void keepInfoBelowCaption(QGroupBox *frame);
    // The field's text for the record number; a Null, or a row that cannot be read, shows as
    // nothing.
    static QString infoText(db::TableCursor *cursor, qint32 number, const QString &field);
    virtual void showInfo() = 0;
    virtual void setChosen(qint32 number) = 0;
};

class frmChooseSpecificPayee : public ChooseSpecificDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    explicit frmChooseSpecificPayee(QWidget *parent = nullptr);

    QString PayeeName;
    qint32 PayeeNumber = 0;

    QGroupBox *fraPayeeInfo = nullptr;
    // Province, City, Address, PC, PhoneNumber, BankName, AccountNames, Accounts, Comment.
    std::array<QLabel *, 9> lblValue{};

protected:
    bool prepare() override;
    void showInfo() override;
    void setChosen(qint32 number) override { PayeeNumber = number; }
};

class frmChooseSpecificCategory : public ChooseSpecificDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    explicit frmChooseSpecificCategory(QWidget *parent = nullptr);

    QString CategoryName;
    qint32 DefaultCategoryType = 0;
    qint32 CategoryNumber = 0;

    QGroupBox *fraCategoryInfo = nullptr;
    QLabel *lblComment = nullptr;

protected:
    bool prepare() override;
    void showInfo() override;
    void setChosen(qint32 number) override { CategoryNumber = number; }
};

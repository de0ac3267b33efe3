// The register fixture with an edit area, the main window's Mark As items, and the steps that
// open an edit (through BeginTransactionEdit) and fill its fields the way the user does, for the tests of Enter, Cancel and
// Close. The file's contents are read back as text so that a test can show that a refused or
// failed Enter left the data file exactly as it was.
#pragma once

#include "registerfixture.h"

#include "register/editarea.h"
#include "shell/editmenu.h"
#include "register/picklistfillers.h"

#include "ui/changedflag.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/picklist.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class EditAreaEndFixture {
public:
    void setUp()
    {
        file.setUp();
        strAppTitle = QStringLiteral("Coinwell");
        window = std::make_unique<QWidget>();
        menus = new MenuModel(window.get());
        CreateEditMenu(*menus, window.get());
        LoadFlagMenus(*menus, Qdf());
        area = new TransactionEditArea(*file.pane);
        area->menus = menus;
        RegisterEditState = 0;
        lngEditRow = 0;
        dtmLastTransactionDate = QDate(2026, 3, 20);
    }
    void tearDown()
    {
        RegisterEditState = 0;
        window.reset();
        file.tearDown();
    }

    RegisterPane &pane() const { return *file.pane; }
    Grid *grid() const { return file.grid(); }

    void open(qint32 account, bool forms)
    {
        file.openWithEditArea(*area, account, forms);
    }

    // A New edit on the blank row; in a fund register's forms the activity button of that
    // activity is held down.
    void beginNew(qint32 activity = qdfTTAny)
    {
        grid()->setRow(grid()->Rows() - 1);
        area->ShowCurrentTransaction();
        if (activity != qdfTTAny)
            pressActivity(activity);
        begin(qdfMTRTNew);
    }
    void beginEdit(RegisterFile::Row row)
    {
        grid()->setRow(file.rowOf(row));
        area->ShowCurrentTransaction();
        begin(qdfMTRTEdit);
    }

    void begin(qint32 state) { area->BeginTransactionEdit(state); }

    void clearFlags()
    {
        for (int i = 0; i < 12; ++i)
            pane().cboARTE(i)->setDataChanged(false);
        for (int i = 0; i < TransactionEditArea::kTextCount; ++i)
            ChangedFlag::of(pane().txtARTE(i))->clear();
    }

    void pressActivity(qint32 activity)
    {
        RegisterPane &p = pane();
        for (int i = 0; i < p.activityButtonCount(); ++i)
            p.plcARActivity(i)->SetStatus(p.activityTag(i).toInt() == activity ? plcDown : plcUp);
        area->SetupTransactionEditFields(activity, false);
    }

    // The user's choices and typing. A choice is made without the lists' own checks, which
    // have tests of their own: these tests are about what Enter makes of the fields.
    void pick(int list, const QString &text)
    {
        PickList *combo = pane().cboARTE(list);
        const int index = combo->findExact(text);
        QVERIFY2(index >= 0, qPrintable(QStringLiteral("%1 not in cboARTE(%2)").arg(text).arg(list)));
        const bool clicks = blnEditComboClickOn;
        blnEditComboClickOn = false;
        combo->setListIndex(index);
        blnEditComboClickOn = clicks;
    }
    // Takes the choice back, as the user who empties a list's text.
    void unpick(int list)
    {
        const bool clicks = blnEditComboClickOn;
        blnEditComboClickOn = false;
        pane().cboARTE(list)->setListIndex(-1);
        blnEditComboClickOn = clicks;
    }
    // The category, with the sub-category list refilled for it as the category's Click does (the
    // accounts for the Transfer entry).
    void pickCategory(const QString &text)
    {
        pick(4, text);
        FillSubCategoryCombo(pane().cboARTE(5), pane().cboARTE(4), lngCurrBasicAccountType, false, 0);
    }
    void pickActivity(qint32 activity, bool hasInvestment)
    {
        PickList *combo = pane().cboARTE(11);
        combo->setListIndex(combo->findItemData(activity));
        area->SetupTransactionEditFields(activity, hasInvestment);
    }
    void type(int box, const QString &text) { pane().txtARTE(box)->setText(text); }
    void typeNumber(const QString &text) { pane().cboARTE(10)->setText(text); }
    void mark(qint32 flag, bool isVoid)
    {
        for (MenuItem *item : menus->array(QStringLiteral("mnuAREMarkAsFlag")))
            item->setChecked(item->Tag().toInt() == flag);
        menus->item(QStringLiteral("mnuAREMarkAsVoid"))->setChecked(isVoid);
    }

    // Enter and Cancel: the buttons in forms mode while they are usable, else the calls that the
    // command menu and the grid make.
    void enter() { press(2, false); }
    void cancel() { press(3, true); }
    void press(int button, bool blnCancel)
    {
        if (ShowTransactionEditArea && pane().cmdARTE(button)->isEnabled())
            pane().cmdARTE(button)->click();
        else
            area->EndTransactionEdit(blnCancel, true, 0);
    }

    // Every stored transaction, its balances and split links, as text; temporary lines apart.
    static QString storedRows()
    {
        return tableText(QStringLiteral("SELECT * FROM TransactionRecord WHERE TransactionRecordType<>32 "
                                        "ORDER BY TransactionRecordNumber"))
               + tableText(QStringLiteral("SELECT * FROM BalanceInfo ORDER BY TransactionRecordNumber, AccountNumber"))
               + tableText(QStringLiteral("SELECT * FROM SplitTransactionInfo ORDER BY 1, 2"));
    }
    static qint32 count(const QString &sql, const db::Params &params = {})
    {
        return gdbQdf->OpenRecordset(sql, params)->Fields(0).toLong();
    }
    static qint32 tempLines()
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=32"));
    }
    static Variant field(qint32 record, const char *name)
    {
        return RegisterFixture::seekTransaction(record).Fields(QString::fromLatin1(name));
    }

    // The record of the selected grid row.
    qint32 selectedRecord() const { return grid()->RowData(grid()->Row()); }
    QString selectedCell(int col) const { return grid()->TextMatrix(grid()->Row(), col); }

    // Whether the focus of the pane's window is on the field (or inside it, for a pick list).
    bool focusOn(QWidget *field) const
    {
        QWidget *focus = file.box->focusWidget();
        return focus && (focus == field || field->isAncestorOf(focus));
    }

    RegisterFixture file;
    std::unique_ptr<QWidget> window;
    MenuModel *menus = nullptr;
    TransactionEditArea *area = nullptr;  // owned by the pane's box

private:
    static QString tableText(const QString &sql)
    {
        QString text;
        for (auto rs = gdbQdf->OpenRecordset(sql); !rs->AtEOF(); rs->MoveNext()) {
            for (int i = 0; i < rs->FieldCount(); ++i)
                {
                const Variant value = rs->Fields(i);
                text += (value.isNull() ? QStringLiteral("null") : value.toString()) + QLatin1Char('|');
            }
            text += QLatin1Char('\n');
        }
        return text;
    }
};

// The register file with its pane and edit area shown in an active window, with focus memory,
// for the tests that drive the edit area's fields with keys and clicks.
#pragma once

#include "registerfixture.h"

#include "register/editarea.h"
#include "shell/focusmemory.h"
#include "shell/globals.h"

#include "ui/changedflag.h"
#include "ui/grid.h"
#include "ui/picklist.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

class EditAreaEventsFixture {
public:
    void setUp()
    {
        file.setUp();
        area = new TransactionEditArea(*file.pane);
        memory = std::make_unique<FocusMemory>();
        memory->setPane(wtAccountRegister, file.pane.get());
        area->focusMemory = memory.get();
        RegisterEditState = 0;
        blnEditComboClickOn = true;
        blnEditComboValidated.fill(true);
        file.box->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(file.box.get()));
    }

    void tearDown()
    {
        RegisterEditState = 0;
        memory.reset();
        file.tearDown();
    }

    RegisterPane &pane() const { return *file.pane; }
    PickList *cbo(int i) const { return file.pane->cboARTE(i); }
    QLineEdit *txt(int i) const { return file.pane->txtARTE(i); }
    QPushButton *cmd(int i) const { return file.pane->cmdARTE(i); }

    void open(qint32 account, bool forms)
    {
        file.openWithEditArea(*area, account, forms);
    }

    // A new transaction of the activity, begun with the New button. While the begin of an edit
    // is not there yet, the state it leaves is made here: fields enabled and unchanged, the
    // blank row under edit, nothing pending, the date filled.
    void beginNew(qint32 activity, bool hasItem = false)
    {
        area->SetupTransactionEditFields(activity, hasItem);
        Grid *grid = file.grid();
        if (ShowTransactionEditArea && cmd(0)->isEnabled()) {
            QTest::mouseClick(cmd(0), Qt::LeftButton);
        } else {
            grid->setRow(grid->Rows() - 1);
            area->BeginTransactionEdit(qdfMTRTNew);
        }
        if (RegisterEditState == 0) {
            grid->setRow(grid->Rows() - 1);
            area->EnableTransactionEditFields(true);
            if (ShowTransactionEditArea) {
                cmd(0)->setEnabled(false);
                cmd(2)->setEnabled(true);
                cmd(3)->setEnabled(true);
            }
            for (int i = 0; i < 12; ++i)
                cbo(i)->setText(QString());
            for (int i = 0; i < TransactionEditArea::kTextCount; ++i)
                txt(i)->clear();
            txt(2)->setText(QStringLiteral("3/20/2026"));
            lngEditRow = grid->Row();
            RegisterEditState = qdfMTRTNew;
            if (!ShowTransactionEditArea)
                area->PlaceTransactionEditCells();
            for (int i = 0; i < 12; ++i)
                cbo(i)->setDataChanged(false);
            for (int i = 0; i < TransactionEditArea::kTextCount; ++i)
                ChangedFlag::of(txt(i))->clear();
            blnEditComboValidated.fill(true);
            blnEditComboClickOn = true;
        }
        if (activity != lngEditActivity) {
            // As an activity button does it: the refilled lists' picks commit nothing.
            blnEditComboClickOn = false;
            area->SetupTransactionEditFields(activity, hasItem);
            blnEditComboClickOn = true;
        }
    }

    // Gives a field the focus as a Tab or click into it would.
    static void focus(QWidget *w)
    {
        w->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), w);
    }

    // Types text into a field that has the focus, replacing what it held.
    static void retype(QWidget *w, const QString &text)
    {
        focus(w);
        if (auto *line = qobject_cast<QLineEdit *>(w))
            line->selectAll();
        else if (auto *combo = qobject_cast<PickList *>(w))
            combo->selectAllText();
        QTest::keyClick(w, Qt::Key_Delete);
        QTest::keyClicks(w, text);
    }

    static int count(const QString &sql)
    {
        std::unique_ptr<db::Recordset> rows = gdbQdf->OpenRecordset(sql);
        return rows->Fields(0).toLong();
    }

    RegisterFixture file;
    TransactionEditArea *area = nullptr;  // owned by the pane's box
    std::unique_ptr<FocusMemory> memory;
};

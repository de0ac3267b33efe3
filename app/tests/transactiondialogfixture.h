// The register file grown for the transaction dialogs: two classifications with an item each, a
// payee "Food", the scheduled bill made a monthly schedule with a tick, and a monthly split
// schedule (a food line and a transfer line to the card) with a tick. Dialogs are shown as
// active windows, prepared as the modal show would prepare them.
#pragma once

#include "registerfixture.h"

#include "shell/accessibleinterfaces.h"
#include "transactiondialog/frmedittransaction.h"
#include "transactiondialog/frmsplittransaction.h"

#include "db/database.h"
#include "db/recordset.h"
#include "ui/messageboxscript.h"
#include "ui/picklist.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class EditTransactionUnderTest : public frmEditTransaction {
public:
    using frmEditTransaction::prepare;
};

class SplitTransactionUnderTest : public frmSplitTransaction {
public:
    using frmSplitTransaction::prepare;
};

class TransactionDialogFixture : public RegisterFixture {
public:
    enum : qint32 { kClass1 = 1, kClass2 = 2, kItem1 = 11, kItem2 = 21, kFoodPayee = 3 };

    void setUpDialogs()
    {
        // No box ever waits for a person; a test that expects one scripts its own.
        unexpectedBoxes = std::make_unique<MessageBoxScript>();
        setUp();
        // As the program's start does: assistive tools read the program's own controls.
        InstallAccessibleInterfaces();
        sngEditRowHeight = 315;
        addClassification(kClass1, QStringLiteral("Project"));
        addClassification(kClass2, QStringLiteral("Person"));
        addClassificationItem(kItem1, kClass1, QStringLiteral("House"));
        addClassificationItem(kItem2, kClass2, QStringLiteral("Anna"));
        addPayee(kFoodPayee, QStringLiteral("Food"));
        using namespace RegisterFile;
        schedule(rows[rScheduled], qdfFTMonthly, Qdf().qdfMaxDate());
        tick(rows[rScheduled], QDate(2026, 3, 10));
        splitSchedule = addTransaction({.type = qdfTTDecrease, .account = Checking,
                                        .recordType = qdfTRTPaymentCalendar, .date = QDate(2026, 4, 1),
                                        .payee = 2, .category = kSplitCategory, .total = money("90")});
        const qint32 food = addTransaction({.type = qdfTTDecrease, .account = Checking,
                                            .recordType = qdfTRTPaymentCalendarSplit, .date = QDate(2026, 4, 1),
                                            .category = 1001, .total = money("60"), .comment = "food"});
        const qint32 card = addTransaction({.type = qdfTTTransfer, .account = Checking,
                                            .recordType = qdfTRTPaymentCalendarSplit, .date = QDate(2026, 4, 1),
                                            .toOrFund = Card, .total = money("30")});
        for (qint32 line : {food, card})
            exec(QStringLiteral("INSERT INTO SplitTransactionInfo (TransactionRecordNumber, "
                                "SplitTransactionRecordNumber) VALUES (?, ?)"),
                 {Variant::fromLong(splitSchedule), Variant::fromLong(line)});
        schedule(splitSchedule, qdfFTMonthly, Qdf().qdfMaxDate());
        tick(splitSchedule, QDate(2026, 4, 1));
    }

    static void schedule(qint32 number, qint32 frequency, const QDate &last)
    {
        exec(QStringLiteral("INSERT INTO PaymentCalendar (TransactionRecordNumber, FrequencyType, FrequencyExtInfo, "
                            "LastDueDate) VALUES (?, ?, 1, ?)"),
             {Variant::fromLong(number), Variant::fromLong(frequency), Variant(last)});
    }

    static void tick(qint32 number, const QDate &date)
    {
        exec(QStringLiteral("INSERT INTO CheckInfo (TransactionRecordNumber, TransactionDate) VALUES (?, ?)"),
             {Variant::fromLong(number), Variant(date)});
    }

    static Variant value(const QString &sql, const db::Params &params = {})
    {
        std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(sql, params);
        return rs->AtEOF() ? Variant::null() : rs->Fields(0);
    }

    static qint32 count(const QString &sql, const db::Params &params = {}) { return value(sql, params).toLong(); }

    // Every row of the tables that the dialogs write, as text: equal before and after means the
    // file is as it was.
    static QString snapshot()
    {
        QString text;
        for (const char *table : {"TransactionRecord", "SplitTransactionInfo", "PaymentCalendar", "CheckInfo"}) {
            std::unique_ptr<db::Recordset> rs =
                gdbQdf->OpenRecordset(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table));
            for (; !rs->AtEOF(); rs->MoveNext()) {
                for (int i = 0; i < rs->FieldCount(); ++i)
                    text += rs->Fields(i).debugString() + QLatin1Char('|');
                text += QLatin1Char('\n');
            }
        }
        return text;
    }

    static void show(QDialog &dialog)
    {
        dialog.show();
        dialog.activateWindow();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }

    // Types text into a field as the user would: focus, select all, type.
    static void type(QWidget *field, const QString &text)
    {
        field->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (auto *combo = qobject_cast<PickList *>(field)) {
            combo->selectAllText();
            QTest::keyClick(combo, Qt::Key_Delete);
            QTest::keyClicks(combo, text);
        } else if (auto *box = qobject_cast<QLineEdit *>(field)) {
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, text);
        }
    }

    // Whether a box shows its text from the start (the cursor at 0 keeps its editor unscrolled)
    // and the whole of it in its editor's room (2 pixels kept clear at each side, one for the
    // cursor).
    static bool showsWhole(PickList *box)
    {
        QLineEdit *editor = box->lineEdit();
        const int room = editor->contentsRect().width() - 2 * 2 - 1;
        return editor->cursorPosition() == 0 && editor->fontMetrics().horizontalAdvance(editor->text()) <= room;
    }

    void tearDownDialogs()
    {
        tearDown();
        unexpectedBoxes.reset();
    }

    qint32 splitSchedule = 0;
    std::unique_ptr<MessageBoxScript> unexpectedBoxes;
};

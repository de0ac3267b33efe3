// What the tests of the payees and categories pane share: a small file built once per test
// program (namesake payees, the "Auto" categories with their subcategories, two
// classifications with items and sub-items; common, void, split-line and scheduled
// transactions) and copied for each test, and the main window loaded over it with the pane shown.
//
// Record numbers are the fixture's own (see PACFile); the file holds the engine's reserved
// categories besides, the two title rows and "Xfer from/to Deleted Account" among them.
#pragma once

#include "captionchecks.h"
#include "geometrychecks.h"
#include "testpictures.h"
#include "tst_frmmain_fixture.h"
#include "transactionfieldsfixture.h"

#include "payees/pacpane.h"
#include "shell/datafileopen.h"

#include "plcommandbutton.h"
#include "ui/grid.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/modaldialogs.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>

namespace PACFile {
enum : qint32 {
    Checking = 1,
    Zeta = 11,
    Alpha = 12,
    BetaPhone2 = 13,  // "Beta", phone 555-2, account A-1
    BetaPhone1 = 14,  // "Beta", phone 555-1, account A-2
    BetaNoPhone = 15, // "Beta", no phone, account A-3
    Auto = 1001,
    AutoInsurance = 1002,
    Salary = 1101,
    Gifts = 1102,
    Repair = 2001,
    Fuel = 2002,
    Bonus = 2101,
    Jobs = 31,
    Places = 32,
    Kitchen = 401,
    Bath = 402,
    Home = 403,
    Tiles = 501,
    Sink = 502,
    Garden = 503,
};
}  // namespace PACFile

class PACPaneFixture : public TransactionFieldsFixture {
public:
    void initTestCase()
    {
        m_env.setUp();
        // A box nobody scripted is answered with its default and kept, never left waiting.
        m_previousBox = MessageBox::setHandler([this](const MessageRequest &request) {
            unscriptedBoxes << request.text;
            qWarning("message box: %s", qPrintable(request.text));
            return request.defaultAnswer();
        });
        strAppTitle = QStringLiteral("Coinwell");
        frmMain::setCloseDataFile([] {});
        m_previousPopup = frmMain::setPopupMenu([this](QMenu *menu, const QPoint &) {
            popups.append(menu);
            if (popupAction)
                popupAction(menu);
        });
    }

    void cleanupTestCase()
    {
        window.reset();
        frmMain::setPopupMenu(m_previousPopup);
        MessageBox::setHandler(m_previousBox);
        frmMain::setCloseDataFile({});
        close();
        m_env.tearDown();
    }

    // A fresh copy of the file and a loaded, shown main window; the pane is not shown yet.
    void init()
    {
        window.reset();
        fakePanes.clear();
        m_env.reset();
        // A window that closes leaves the test's file open.
        frmMain::setCloseDataFile([] {});
        strAppTitle = QStringLiteral("Coinwell");
        SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"),
                             QStringLiteral("False"));
        // The rows are few: writing them into a copy of the new-file template costs no more than
        // copying a finished file would.
        build();
        strSubCategoryPrefixInList = Qdf().GetSubCategoryInfo(qdfSubCategoryPrefixInList).toString();
        strClassificationSubItemPrefixInList =
            Qdf().GetClassificationSubItemInfo(qdfClassificationSubItemPrefixInList).toString();
        popups.clear();
        popupAction = nullptr;
        unscriptedBoxes.clear();
        window = std::make_unique<frmMain>();
        window->Form_Load();
        window->setWindowState(Qt::WindowNoState);
        window->setGeometry(0, 0, 900, 600);
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        pane = dynamic_cast<PACPane *>(window->pane(wtPayeesAndCategories));
        QVERIFY(pane);
    }

    void cleanup()
    {
        window.reset();
        fakePanes.clear();
    }

    void build()
    {
        using namespace PACFile;
        openNewFile(false);
        if (!gdbQdf)
            return;
        addAccount(Checking, qdfATChecking, QStringLiteral("Everyday"));
        const auto payee = [](qint32 number, const char *name, const Variant &phone, const char *accounts) {
            exec(QStringLiteral("INSERT INTO Payee (PayeeNumber, PayeeName, PhoneNumber, Accounts) VALUES (?, ?, ?, ?)"),
                 {Variant::fromLong(number), Variant(QString::fromLatin1(name)), phone,
                  Variant(QString::fromLatin1(accounts))});
        };
        payee(Zeta, "Zeta", Variant::null(), "");
        payee(Alpha, "alpha", Variant::null(), "");
        payee(BetaPhone2, "Beta", Variant(QStringLiteral("555-2")), "A-1");
        payee(BetaPhone1, "Beta", Variant(QStringLiteral("555-1")), "A-2");
        payee(BetaNoPhone, "Beta", Variant::null(), "A-3");
        addCategory(Auto, qdfCTExpense, QStringLiteral("Auto"));
        addCategory(AutoInsurance, qdfCTExpense, QStringLiteral("Auto Insurance"));
        addCategory(Salary, qdfCTIncome, QStringLiteral("Salary"));
        addCategory(Gifts, qdfCTIncome, QStringLiteral("gifts"));
        addSubCategory(Repair, Auto, QStringLiteral("Repair"));
        addSubCategory(Fuel, Auto, QStringLiteral("Fuel"));
        addSubCategory(Bonus, Salary, QStringLiteral("Bonus"));
        addClassification(Jobs, QStringLiteral("Jobs"));
        addClassification(Places, QStringLiteral("Places & Co"));
        addClassificationItem(Kitchen, Jobs, QStringLiteral("Kitchen"));
        addClassificationItem(Bath, Jobs, QStringLiteral("Bath"));
        addClassificationItem(Home, Places, QStringLiteral("Home"));
        addClassificationSubItem(Tiles, Kitchen, QStringLiteral("tiles"));
        addClassificationSubItem(Sink, Kitchen, QStringLiteral("Sink"));
        addClassificationSubItem(Garden, Home, QStringLiteral("Garden"));

        const Variant account = Variant::fromLong(Checking);
        const auto n = [](qint32 v) { return Variant::fromLong(v); };
        addTransaction({.account = account, .date = QDate(2026, 1, 10), .payee = n(BetaPhone2), .category = n(Auto),
                        .subCategory = n(Fuel), .class1Item = n(Kitchen), .class1SubItem = n(Sink)});
        addTransaction({.account = account, .recordType = qdfTRTVoid, .date = QDate(2026, 2, 5), .payee = n(Zeta),
                        .category = n(AutoInsurance), .class2Item = n(Bath)});
        addTransaction({.account = account, .date = QDate(2026, 1, 20), .payee = n(Alpha), .category = n(-32760)});
        addTransaction({.account = account, .recordType = qdfTRTSplit, .date = QDate(2026, 1, 20),
                        .category = n(Salary), .subCategory = n(Bonus), .class1Item = n(Home)});
        addTransaction({.account = account, .recordType = qdfTRTPaymentCalendar, .date = QDate(2026, 4, 1),
                        .payee = n(BetaPhone1), .category = n(Gifts), .class1Item = n(Kitchen),
                        .class1SubItem = n(Tiles)});
    }

    // ---- The pane ----

    void showPane() { window->windowSwitch().GotoWindow(wtPayeesAndCategories, Variant::null(), Variant::null(), Variant::null(), false); }

    Grid *list() const { return pane->msgPAC(1); }

    // The rows as "name|cell 1|...|kind" (the name cell unfitted when it fits).
    QStringList rows() const
    {
        QStringList all;
        for (int row = 0; row < list()->Rows(); ++row) {
            QStringList cells;
            for (int col = 0; col < list()->Cols(); ++col)
                cells << list()->TextMatrix(row, col);
            all << cells.join(QLatin1Char('|'));
        }
        return all;
    }

    // The names, top to bottom.
    QStringList names() const
    {
        QStringList all;
        for (int row = 0; row < list()->Rows(); ++row)
            all << list()->TextMatrix(row, 0);
        return all;
    }

    // The selected row as "number/kind", or "none".
    QString selected() const
    {
        const int row = list()->Row();
        if (row < 0 || row >= list()->Rows())
            return QStringLiteral("none");
        return QStringLiteral("%1/%2").arg(list()->RowData(row)).arg(list()->TextMatrix(row, list()->Cols() - 1));
    }

    int rowOf(qint32 number, qint32 kind) const
    {
        for (int row = 0; row < list()->Rows(); ++row)
            if (list()->RowData(row) == number && list()->TextMatrix(row, list()->Cols() - 1).toInt() == kind)
                return row;
        return -1;
    }

    void select(qint32 number, qint32 kind)
    {
        const int row = rowOf(number, kind);
        QVERIFY2(row >= 0, qPrintable(QStringLiteral("%1/%2").arg(number).arg(kind)));
        list()->setRow(row);
    }

    // The buttons as "Details New Modify... Delete" with a "-" before each disabled one.
    QString buttons() const
    {
        QStringList all;
        for (int i = 0; i < 4; ++i) {
            QPushButton *b = pane->cmdPAC(i);
            all << (b->isEnabled() ? QString() : QStringLiteral("-")) + b->text();
        }
        return all.join(QLatin1Char(' '));
    }

    // The Edit menu's mnuPACE items as they stand: visible ones, "-" before disabled ones.
    QString editItems() const
    {
        QStringList all;
        for (MenuItem *item : window->menus().array(QStringLiteral("mnuPACE"))) {
            if (!item->Visible())
                continue;
            all << (item->Enabled() ? QString() : QStringLiteral("-")) + item->Caption();
        }
        return all.join(QLatin1Char(' '));
    }

    static qint32 scalar(const QString &sql)
    {
        std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(sql);
        return rs->AtEOF() ? 0 : rs->Fields(0).toLong();
    }

    // The pane's box as a person sees it, and its picture: the list whole inside it, nothing
    // lying on another, the list's texts whole and apart.
    void expectShownWhole(const char *picture)
    {
        QWidget *box = window->picWindow(wtPayeesAndCategories);
        const QStringList faults = LayoutChecks::geometryFaults(box) + LayoutChecks::notShownWhole(box, {list()}) +
                                   CaptionChecks::touchingGridTexts(list()) + CaptionChecks::clippedGridTexts(list());
        savePicture(box, QString::fromLatin1(picture));
        QVERIFY2(faults.isEmpty(), qPrintable(QString::fromLatin1(picture) + QStringLiteral(": ") +
                                              faults.join(QStringLiteral("; "))));
    }

    FrmMainEnvironment m_env;
    std::unique_ptr<frmMain> window;
    PACPane *pane = nullptr;
    QList<QMenu *> popups;
    std::function<void(QMenu *)> popupAction;

    QStringList unscriptedBoxes;
    std::vector<std::unique_ptr<Pane>> fakePanes;  // outlive the window they are put in

private:
    frmMain::PopupMenu m_previousPopup;
    MessageBox::Handler m_previousBox;
};

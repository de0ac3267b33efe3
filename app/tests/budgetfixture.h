// What the budget pane's tests share: a small data file made once per test program (expense
// categories Car and Food with Groceries and Dining, income Salary, the reserved transfer
// categories of both types), copied for each test and opened as the program's file, the main
// window loaded and showing the budget pane, and the rows of the file's budget tables.
#pragma once

#include "tst_frmmain_fixture.h"

#include "budget/budgetview.h"
#include "shell/datafileopen.h"
#include "shell/globals.h"
#include "views/budgetpane.h"

#include "db/recordset.h"
#include "ui/changedflag.h"
#include "ui/grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>

namespace BudgetTest {

struct Numbers {
    qint32 car = 0, food = 0, salary = 0, groceries = 0, dining = 0;
};

inline Numbers &numbers()
{
    static Numbers n;
    return n;
}

inline qint32 addCategory(db::Database *db, qint32 type, const QString &name)
{
    auto rec = db->OpenTable(QStringLiteral("Category"));
    Variant number;
    Qdf().ModifyCategoryTableRecord(qdfMTRTNew, db, rec.get(), &number, qdfCANone, type, Variant(name));
    return number.toLong();
}

inline qint32 addSubCategory(db::Database *db, qint32 category, const QString &name)
{
    auto rec = db->OpenTable(QStringLiteral("SubCategory"));
    Variant number;
    Qdf().ModifySubCategoryTableRecord(qdfMTRTNew, db, rec.get(), &number, Variant::fromLong(category), Variant(name));
    return number.toLong();
}

// The fixture file, made once: a bare new file with the categories above.
inline QString fixtureFile()
{
    static QTemporaryDir folder;
    static QString path;
    if (path.isEmpty()) {
        const QString candidate = folder.filePath(QStringLiteral("Budget.cwl"));
        std::shared_ptr<db::Database> db = openCopyOf(newFileTemplate(false), candidate);
        if (!db)
            return QString();
        Numbers &n = numbers();
        n.car = addCategory(db.get(), 1, QStringLiteral("Car"));
        n.food = addCategory(db.get(), 1, QStringLiteral("Food"));
        n.salary = addCategory(db.get(), 0, QStringLiteral("Salary"));
        n.groceries = addSubCategory(db.get(), n.food, QStringLiteral("Groceries"));
        n.dining = addSubCategory(db.get(), n.food, QStringLiteral("Dining"));
        Qdf().CloseQdf(db.get());
        path = candidate;
    }
    return path;
}

// Months given as texts (Jan first; an empty text leaves the month).
inline void setBudget(bool sub, qint32 number, const QStringList &months)
{
    std::array<Variant, 12> v;
    for (int m = 0; m < 12; ++m)
        v[static_cast<size_t>(m)] = m < months.size() && !months[m].isEmpty()
                                        ? Variant(Currency::parse(months[m]))
                                        : Variant::null();
    if (sub)
        Qdf().ModifySubCategoryBudgetInfoTableRecord(qdfMTRTEdit, gdbQdf.get(), grecSubCategoryBudgetInfo.get(),
                                                     Variant::fromLong(lngCurrBudgetNumber), Variant::fromLong(number),
                                                     v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10],
                                                     v[11]);
    else
        Qdf().ModifyCategoryBudgetInfoTableRecord(qdfMTRTEdit, gdbQdf.get(), grecCategoryBudgetInfo.get(),
                                                  Variant::fromLong(lngCurrBudgetNumber), Variant::fromLong(number),
                                                  v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10],
                                                  v[11]);
}

// A stored row's twelve months as "Jan Feb ... Dec", or "none".
inline QString stored(bool sub, qint32 number)
{
    auto rec = gdbQdf->OpenRecordset(
        sub ? QStringLiteral("SELECT * FROM SubCategoryBudgetInfo WHERE SubCategoryNumber=?")
            : QStringLiteral("SELECT * FROM CategoryBudgetInfo WHERE CategoryNumber=?"),
        {Variant::fromLong(number)});
    if (rec->AtEOF())
        return QStringLiteral("none");
    QStringList texts;
    for (const char *m : {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"})
        texts << rec->Fields(QString::fromLatin1(m)).toCurrency().toString();
    return texts.join(QLatin1Char(' '));
}

// Every budget row of the file, for proving a refusal wrote nothing.
inline QString allBudgetRows()
{
    QStringList rows;
    for (const QString &table : {QStringLiteral("CategoryBudgetInfo"), QStringLiteral("SubCategoryBudgetInfo")}) {
        auto rec = gdbQdf->OpenRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY 2"));
        for (; !rec->AtEOF(); rec->MoveNext()) {
            QStringList fields;
            for (int i = 0; i < rec->FieldCount(); ++i)
                fields << rec->Fields(i).toString();
            rows << fields.join(QLatin1Char(','));
        }
    }
    return rows.join(QLatin1Char('\n'));
}

// The whole grid: per row, its code, row data and cell texts.
inline QStringList gridDump(const Grid *g)
{
    QStringList rows;
    for (int row = 0; row < g->Rows(); ++row) {
        QStringList cells;
        for (int col = 0; col < g->Cols(); ++col)
            cells << g->TextMatrix(row, col);
        rows << QString::number(g->RowData(row)) + QLatin1Char('|') + cells.join(QLatin1Char('|'));
    }
    return rows;
}

class Session {
public:
    void open(FrmMainEnvironment &env)
    {
        const QString path = env.filePath(QStringLiteral("Budget.cwl"));
        gdbQdf = openCopyOf(fixtureFile(), path);
        QVERIFY(gdbQdf);
        SetGlobalRecordsets(true);
        ReadPerFileConstants();
        strSubCategoryPrefixInList = Qdf().GetSubCategoryInfo(qdfSubCategoryPrefixInList).toString();
        strAppTitle = QStringLiteral("Coinwell");
        FrmMainEnvironment::showActiveWindow(window, QSize(900, 600));
    }
    void showBudget()
    {
        window->windowSwitch().GotoWindow(wtBudget, Variant::null(), Variant::null(), Variant::null(), false);
    }
    BudgetPane *pane() const { return dynamic_cast<BudgetPane *>(window->pane(wtBudget)); }
    BudgetView *view() const { return pane()->box()->findChild<BudgetView *>(); }
    Grid *grid() const { return pane()->msgBUD(0); }
    int rowOf(qint32 data, qint32 code) const { return view()->FindBudgetRow(data, code); }
    void select(qint32 data, qint32 code, int col = 1)
    {
        const int row = rowOf(data, code);
        QVERIFY(row > 0);
        grid()->setRow(row);
        grid()->setCol(col);
    }
    // Types into a month box as a person does; the box stays focused.
    void typeInto(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    // A fresh environment and the main window on the budget's Month view of a copy of the fixture.
    void openInMonthView(FrmMainEnvironment &env)
    {
        env.reset();
        lngBudgetViewType = 0;
        lngBudgetViewRangeType = 1;
        open(env);
    }
    void close()
    {
        window.reset();
    }

    std::unique_ptr<frmMain> window;
};

// What a budget test class does before its first case (United States formats, the fixture made)
// and after its last.
inline void setUpBudgetCases(FrmMainEnvironment &env)
{
    env.setUp();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(!fixtureFile().isEmpty());
}

inline void tearDownBudgetCases(FrmMainEnvironment &env)
{
    FrmMainEnvironment::closeDataFile();
    env.tearDown();
}

}  // namespace BudgetTest

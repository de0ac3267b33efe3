// A fund sort order whose recalculation of the running balances fails: the failure is reported,
// the stored balances stay as they were and the register goes back to the order they follow.
#include "registerfixture.h"

#include "db/database.h"
#include "ui/messageboxscript.h"

#include <QTest>

using namespace RegisterFile;

class tst_RegisterFundOrderFailure : public QObject {
    Q_OBJECT

private slots:
    void init() { m_file.setUp(); }
    void cleanup() { m_file.tearDown(); }

    void failedRecalculationIsReportedAndOldOrderKept();

private:
    QStringList cells() const
    {
        QStringList all;
        for (int row = 0; row < m_file.grid()->Rows(); ++row) {
            for (int col = 0; col < m_file.grid()->Cols(); ++col)
                all << m_file.grid()->TextMatrix(row, col);
        }
        return all;
    }

    RegisterFixture m_file;
};

void tst_RegisterFundOrderFailure::failedRecalculationIsReportedAndOldOrderKept()
{
    m_file.pane->OpenAccountRegister(Checking);
    const QStringList before = cells();
    MessageBoxScript boxes;
    db::TestHooks::failWriteAt(1);
    m_file.pane->SetTransactionViewFundOrderType(2, 1);
    db::TestHooks::failWriteAt(0);

    QCOMPARE(boxes.asked().size(), 1);
    QCOMPARE(boxes.asked().first().icon, Msg::Critical);
    QCOMPARE(FundOrderType, 0);
    QCOMPARE(cells(), before);
}

QTEST_MAIN(tst_RegisterFundOrderFailure)
#include "tst_registerfundorderfailure.moc"

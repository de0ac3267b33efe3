// The fund register's order in its two forms: the SQL pieces that the balance routines query with
// and the comparison that the register grid sorts with must put rows in the same sequence and
// split them at a start key in the same place.
#include "qdfbookfixture.h"
#include "qdffundorder.h"

#include <algorithm>
#include <vector>

namespace {

// Results must be exactly -1, 0 or 1, not just of the right sign. Texts compare character by
// character by code, without locale or numeric value: 10 comes before 9 because the character 1 is
// below 9, and 1'0 before 10 because the apostrophe (0x27) is below the digit 0 (0x30). A text
// that begins another comes first.
TEST(FundOrderTest, transactionNumbersCompareByCharacterCode)
{
    struct Case {
        const char *a;
        const char *b;
        int expected;
    };
    const Case cases[] = {
        {"", "1", -1},      {"10", "9", -1},   {"100", "99", -1}, {"99", "100", 1}, {"1'0", "10", -1},
        {"9", "A", -1},     {"Z", "a", -1},    {"abc", "ABC", 1}, {"abc", "abc", 0}, {"ab", "abc", -1},
        {"z", "\u00c4", -1}, {"\u00e9", "\u00c4", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(compareTransactionNumber(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.expected);
    }
}

class FundOrderSqlTest : public QdfBookTest {
protected:
    void SetUp() override
    {
        QdfBookTest::SetUp();
        // The days run 1, 4, 3, 2 and repeat, while 99, 100 and the empty number each occur twice,
        // on different days. The apostrophes, the letter cases and the accented letters show
        // whether the database sorts text as the comparison does.
        const char *const numbers[] = {"99", "100", "", "1'0", "O'Brien", "o'brien", "abc", "ABC", "\u00c4pfel",
                                       "\u00e9t\u00e9", "Z", "z", "10", "1", "9", "'", "100", "", "99"};
        int i = 0;
        for (const char *number : numbers) {
            // Few dates, so that equal dates and equal numbers meet in both orders.
            const QDate date = day(3, 1 + (i * 7) % 4);
            keys.push_back({date, QString::fromUtf8(number),
                            addTransaction({.date = date, .number = QString::fromUtf8(number)})});
            ++i;
        }
    }

    // The condition and the order must both use the alias T given here. The values compared with
    // go in through params, so an apostrophe in a number needs no quoting.
    std::vector<qint32> sqlSequence(const QString &where, const db::Params &params, qint32 order, bool descending)
    {
        std::vector<qint32> numbers;
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(
            QStringLiteral("SELECT T.TransactionRecordNumber FROM TransactionRecord AS T WHERE %1 ORDER BY %2")
                .arg(where, fundOrderBySql(order, QStringLiteral("T"), descending)),
            params);
        for (; !rs->AtEOF(); rs->MoveNext())
            numbers.push_back(rs->Fields(0).toLong());
        return numbers;
    }

    std::vector<FundOrderKey> keys;
};

const qint32 kOrders[] = {qdfFTVOTByDate, qdfFTVOTByNumber, qdfFTVOTByEntryOrder};

TEST_F(FundOrderSqlTest, sqlOrderAndComparisonGiveTheSameSequence)
{
    for (const qint32 order : kOrders) {
        SCOPED_TRACE(order);
        std::vector<FundOrderKey> sorted = keys;
        // std::sort does not keep equal elements in their old order, so the test relies on the
        // comparison telling any two rows apart, even those with the same date or number.
        std::sort(sorted.begin(), sorted.end(),
                  [&](const FundOrderKey &a, const FundOrderKey &b) { return compareFundOrder(order, a, b) < 0; });
        std::vector<qint32> expected;
        for (const FundOrderKey &k : sorted)
            expected.push_back(k.recordNumber);

        EXPECT_EQ(sqlSequence(QStringLiteral("1=1"), {}, order, false), expected);
        // Descending order must turn round the tie-breaking keys as well as the first, or rows
        // with an equal date or number would stay ascending.
        std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(sqlSequence(QStringLiteral("1=1"), {}, order, true), expected);
    }
}

// Before the start key and at or after it: the two parts of the ordered rows, cut where the
// comparison of the first key says.
TEST_F(FundOrderSqlTest, startConditionsCutTheSequenceWhereTheComparisonDoes)
{
    for (const qint32 order : kOrders) {
        SCOPED_TRACE(order);
        std::vector<FundOrderKey> starts = keys;
        // Start values that no row has: 1' falls between 1 and 1'0, and zz falls after z but
        // before the two numbers that begin with an accented letter.
        starts.push_back({day(2, 28), QStringLiteral("1'"), 0});
        starts.push_back({day(3, 31), QStringLiteral("zz"), 1000});
        for (const FundOrderKey &start : starts) {
            const Variant key = order == qdfFTVOTByDate     ? Variant(start.date)
                                : order == qdfFTVOTByNumber ? Variant(start.number)
                                                            : Variant(start.recordNumber);
            std::vector<qint32> before;
            std::vector<qint32> rest;
            for (const FundOrderKey &k : keys) {
                // Just the first key decides. For the start 99 of 3 March in number order, the 99
                // of 1 March belongs to the rest, although its date is earlier.
                const int firstKey = order == qdfFTVOTByDate     ? (k.date < start.date ? -1 : 0)
                                     : order == qdfFTVOTByNumber ? compareTransactionNumber(k.number, start.number)
                                                                 : (k.recordNumber < start.recordNumber ? -1 : 0);
                (firstKey < 0 ? before : rest).push_back(k.recordNumber);
            }
            // Only the query results are sorted. The lists before and rest keep the order of keys,
            // so the test needs addTransaction to give rising record numbers.
            auto sortedSet = [](std::vector<qint32> v) {
                std::sort(v.begin(), v.end());
                return v;
            };
            EXPECT_EQ(sortedSet(sqlSequence(fundOrderStartSql(order, true, QStringLiteral("T")), {key}, order, false)),
                      before);
            EXPECT_EQ(sortedSet(sqlSequence(fundOrderStartSql(order, false, QStringLiteral("T")), {key}, order, false)),
                      rest);
        }
    }
}

}  // namespace

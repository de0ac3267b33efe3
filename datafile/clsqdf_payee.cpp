/*
 * Builds one change to a payee row out of the caller's arguments and hands it to the shared record
 * operation, whose run() gives the result. The name and the other columns travel as one list of
 * column and value pairs, so a single loop writes all but the name. The overrides supply what is
 * particular to payees: the argument a new row needs, the columns to write and the statements that
 * a deletion needs.
 */
#include "clsqdf.h"

#include "qdfrecordop.h"

#include <utility>

namespace {

class PayeeOperation : public QdfRecordOperation {
public:
    PayeeOperation(qint32 lngModifyType, db::Database *dbQdf, db::TableCursor *recPayee, Variant *varPayeeNumber,
                   std::vector<std::pair<QString, Variant>> fields)
        : QdfRecordOperation(QStringLiteral("Payee"), lngModifyType, dbQdf, recPayee, varPayeeNumber),
          m_fields(std::move(fields))
    {
    }

protected:
    void checkNewArguments() override
    {
        // Only a new payee must bring a name; in writeFields a name that was not passed leaves the
        // column untouched.
        if (!isPassed(name()))
            raise(qdfENWantingPara, QStringLiteral("A new payee needs a name."));
    }

    // Payee names are free: no uniqueness, prefix or reserved-name rule.
    void writeFields(db::TableCursor &rec) override
    {
        if (isPassed(name()))
            rec.SetField(QStringLiteral("PayeeName"), Variant(nameArgument(name(), QStringLiteral("payee name"))));
        // Starts at 1 because entry 0 is the name, which has already been written through
        // nameArgument.
        for (std::size_t i = 1; i < m_fields.size(); ++i)
            writeOptionalText(rec, m_fields[i].first, m_fields[i].second);
    }

    // Transactions keep everything but their payee; only favourites saved from this payee's
    // activity report go with it.
    std::vector<QString> deleteStatements() const override
    {
        // The payee row goes last, after the rows that refer to it have been cleared or deleted.
        // Each statement has a single placeholder, for the payee number.
        return {
            QStringLiteral("UPDATE TransactionRecord SET PayeeNumber=NULL WHERE PayeeNumber=?"),
            QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportType=4 AND ChartReportSubTypeAttr=28 "
                           "AND Parameter1=?"),
            QStringLiteral("DELETE FROM Payee WHERE PayeeNumber=?"),
        };
    }

private:
    // Relies on the list never being empty, since front() of an empty vector is undefined.
    const Variant &name() const { return m_fields.front().second; }

    // The field arguments in parameter order, the name first.
    const std::vector<std::pair<QString, Variant>> m_fields;
};

}  // namespace

bool clsQdf::ModifyPayeeTableRecord(qint32 lngModifyType, db::Database *dbQdf, db::TableCursor *recPayee,
                                    Variant *varPayeeNumber, const Variant &varPayeeName,
                                    const Variant &varProvince, const Variant &varCity,
                                    const Variant &varAddress, const Variant &varPC,
                                    const Variant &varPhoneNumber, const Variant &varBankName,
                                    const Variant &varAccountNames, const Variant &varAccounts,
                                    const Variant &varComment)
{
    // PayeeName must stay first, because name() and the loop in writeFields go by position. The
    // order of the rest only sets the order of writing. Each string is used as the column name, so
    // it must match the table.
    PayeeOperation operation(lngModifyType, dbQdf, recPayee, varPayeeNumber,
                             {{QStringLiteral("PayeeName"), varPayeeName},
                              {QStringLiteral("Province"), varProvince},
                              {QStringLiteral("City"), varCity},
                              {QStringLiteral("Address"), varAddress},
                              {QStringLiteral("PC"), varPC},
                              {QStringLiteral("PhoneNumber"), varPhoneNumber},
                              {QStringLiteral("BankName"), varBankName},
                              {QStringLiteral("AccountNames"), varAccountNames},
                              {QStringLiteral("Accounts"), varAccounts},
                              {QStringLiteral("Comment"), varComment}});
    return operation.run();
}

#include "clsqdf.h"

#include "qdfrecordop.h"

#include <optional>
#include <utility>

namespace {

// The field arguments of ModifyAccountTableRecord, in parameter order.
struct AccountArguments {
    qint32 accountType;
    bool accountTypeIsValid;
    Variant accountName;
    Variant bankName;
    Variant accountNames;
    Variant accounts;
    Variant openingDate;
    Variant bankAddress;
    Variant pc;
    Variant contact;
    Variant phoneNumber;
    Variant openingBalance;
    Variant comment;
    Variant currTransactionRecordNumber;
    Variant nextCheckNumber;
    Variant associatedAccountNumber;
    qint32 fundViewOrderType;
};

class AccountOperation : public QdfRecordOperation {
public:
    AccountOperation(clsQdf &qdf, qint32 lngModifyType, db::Database *dbQdf, db::TableCursor *recAccount,
                     Variant *varAccountNumber, AccountArguments arguments)
        : QdfRecordOperation(QStringLiteral("Account"), lngModifyType, dbQdf, recAccount, varAccountNumber),
          m_qdf(qdf), m_args(std::move(arguments))
    {
    }

protected:
    void checkNewArguments() override
    {
        if (m_args.accountType == qdfATNone)
            raise(qdfENInvalidPara, QStringLiteral("A new account needs an account type."));
        if (!isPassed(m_args.accountName))
            raise(qdfENWantingPara, QStringLiteral("A new account needs a name."));
    }

    void initNewRow(db::TableCursor &rec, qint32 number) override
    {
        QdfRecordOperation::initNewRow(rec, number);
        rec.SetField(QStringLiteral("OpeningBalance"), Variant(Currency()));
        rec.SetField(QStringLiteral("Balance"), Variant(Currency()));
    }

    void readStoredValues(db::TableCursor &rec) override
    {
        m_storedNumber = rec.Fields(QStringLiteral("AccountNumber")).toLong();
        m_storedType = rec.Fields(QStringLiteral("AccountType")).toLong();
        m_storedName = rec.Fields(QStringLiteral("AccountName")).toString();
    }

    void writeFields(db::TableCursor &rec) override
    {
        const bool isNew = modifyType() == qdfMTRTNew;

        qint32 type = m_storedType;
        if (m_args.accountType != qdfATNone) {
            if (!m_args.accountTypeIsValid)
                raise(qdfENInvalidPara, QStringLiteral("%1 is not an account type.").arg(m_args.accountType));
            // An investment account holds investments, the others hold money: the transactions
            // of the one would mean nothing in the other.
            if (!isNew && (m_storedType == qdfATInvestment) != (m_args.accountType == qdfATInvestment))
                raise(qdfENInvalidPara,
                      QStringLiteral("An account cannot change into or out of an investment account."));
            rec.SetField(QStringLiteral("AccountType"), Variant::fromLong(m_args.accountType));
            type = m_args.accountType;
        }

        if (isPassed(m_args.accountName)) {
            const QString name = nameArgument(m_args.accountName, QStringLiteral("account name"));
            if (isNew || name != m_storedName || type != m_storedType)
                checkNameIsFree(type, name);
            rec.SetField(QStringLiteral("AccountName"), Variant(name));
        }

        writeOptionalText(rec, QStringLiteral("BankName"), m_args.bankName);
        writeOptionalText(rec, QStringLiteral("AccountNames"), m_args.accountNames);
        writeOptionalText(rec, QStringLiteral("Accounts"), m_args.accounts);
        if (isPassed(m_args.openingDate)) {
            const QString field = QStringLiteral("OpeningDate");
            const Variant &date = m_args.openingDate;
            rec.SetField(field, date.isNull() ? Variant::null() : dateArgument(date, field));
        }
        writeOptionalText(rec, QStringLiteral("BankAddress"), m_args.bankAddress);
        writeOptionalText(rec, QStringLiteral("PC"), m_args.pc);
        writeOptionalText(rec, QStringLiteral("Contact"), m_args.contact);
        writeOptionalText(rec, QStringLiteral("PhoneNumber"), m_args.phoneNumber);

        // An investment account's value comes from its holdings, never from an opening balance.
        if (isPassed(m_args.openingBalance) && type != qdfATInvestment) {
            const Variant amount(currencyArgument(m_args.openingBalance, QStringLiteral("opening balance")));
            rec.SetField(QStringLiteral("OpeningBalance"), amount);
            if (isNew)
                rec.SetField(QStringLiteral("Balance"), amount);
            else
                m_recalculate = true;   // even for the same amount: the figures are rebuilt from it
        }

        writeOptionalText(rec, QStringLiteral("Comment"), m_args.comment);
        writeRegisterPosition(rec);
        writeNextCheckNumber(rec);
        noteAssociation(type, isNew);
    }

    void afterWrite(db::TableCursor &rec, qint32 number) override
    {
        // The caller goes on with the row it just wrote.
        rec.SetBookmark(rec.LastModified());
        if (m_recalculate) {
            m_qdf.CalcBalance(qdfCBTFundReCalcAllTransaction, &database(), Variant::fromLong(number),
                              m_args.fundViewOrderType);
        }
        if (m_cashAccount) {
            database().Execute(
                QStringLiteral("INSERT INTO AssociatedAccountInfo (AccountNumber, AssociatedAccountNumber) "
                               "VALUES (?, ?)"),
                {Variant::fromLong(number), Variant::fromLong(*m_cashAccount)});
        }
    }

    std::vector<QString> deleteStatements() const override;
    void deleteRow(qint32 number) override;

private:
    void checkNameIsFree(qint32 type, const QString &name) const
    {
        if (isHeldByAnotherRow(QStringLiteral("AccountType_AccountNameIndex"),
                               {Variant::fromLong(type), Variant(name)}))
            raise(qdfENNameIsBeingUsed, QStringLiteral("An account of this type is named %1.").arg(name));
    }

    // Any transaction of the file may be the register's position, also one of another account.
    void writeRegisterPosition(db::TableCursor &rec) const
    {
        const Variant &value = m_args.currTransactionRecordNumber;
        if (!isPassed(value))
            return;
        const QString field = QStringLiteral("CurrTransactionRecordNumber");
        if (value.isNull()) {
            rec.SetField(field, Variant::null());
            return;
        }
        const qint32 transaction = longArgument(value, QStringLiteral("register position"));
        std::unique_ptr<db::TableCursor> check =
            openCheckCursor(QStringLiteral("TransactionRecord"), QStringLiteral("PrimaryIndex"));
        check->Seek({Variant::fromLong(transaction)});
        if (check->NoMatch())
            raise(qdfENInvalidPara, QStringLiteral("No transaction has the number %1.").arg(transaction));
        check->Close();
        rec.SetField(field, Variant::fromLong(transaction));
    }

    // Stored as given, blanks included, so that the register offers it back as it was typed.
    void writeNextCheckNumber(db::TableCursor &rec) const
    {
        const Variant &value = m_args.nextCheckNumber;
        if (!isPassed(value))
            return;
        const QString field = QStringLiteral("NextCheckNumber");
        if (value.isNull()) {
            rec.SetField(field, Variant::null());
            return;
        }
        const QString number = textArgument(value, QStringLiteral("next check number"));
        if (number.isEmpty()) {
            rec.SetField(field, Variant::null());
            return;
        }
        if (!m_qdf.IsCheckNumber(number))
            raise(qdfENInvalidPara, QStringLiteral("%1 is not a check number.").arg(number));
        rec.SetField(field, Variant(number));
    }

    // The cash account is checked here and linked once the account row is in the file.
    void noteAssociation(qint32 type, bool isNew)
    {
        const Variant &value = m_args.associatedAccountNumber;
        if (!isPassed(value))
            return;
        if (value.isNull()) {
            if (!isNew)
                removeAssociation();
            return;
        }
        if (type != qdfATInvestment)
            raise(qdfENInvalidPara, QStringLiteral("Only an investment account has a cash account."));
        const qint32 cashAccount = longArgument(value, QStringLiteral("cash account"));
        std::unique_ptr<db::TableCursor> check =
            openCheckCursor(QStringLiteral("Account"), QStringLiteral("PrimaryIndex"));
        check->Seek({Variant::fromLong(cashAccount)});
        if (check->NoMatch())
            raise(qdfENInvalidPara, QStringLiteral("No account has the number %1.").arg(cashAccount));
        const qint32 cashType = check->Fields(QStringLiteral("AccountType")).toLong();
        const qint32 basic = m_qdf.GetAccountTypeInfo(qdfAccountTypeBasicAccountType, cashType).toLong();
        if ((basic & qdfBATFund) == 0)
            raise(qdfENInvalidPara, QStringLiteral("The cash account must hold money."));
        if (!isNew)
            removeAssociation();
        m_cashAccount = cashAccount;
        check->Close();
    }

    void removeAssociation() const
    {
        database().Execute(QStringLiteral("DELETE FROM AssociatedAccountInfo WHERE AccountNumber=?"),
                           {Variant::fromLong(m_storedNumber)});
    }

    clsQdf &m_qdf;
    const AccountArguments m_args;
    // What an edited row held; a new row has no type and no name yet.
    qint32 m_storedNumber = 0;
    qint32 m_storedType = qdfATNone;
    QString m_storedName;
    // Done once the row is written: the running balances rebuilt, the cash account linked.
    bool m_recalculate = false;
    std::optional<qint32> m_cashAccount;
};

// Every ? stands for the account's number.
//
// The account's own transactions are marked (record type 128) and removed with everything that
// refers to them; the transactions that link it with another account become plain transactions
// of that account. The split lines of marked transactions are marked first, before any of
// the statements that remove what refers to marked rows, so that a split line that transfers to
// another account leaves neither a running balance nor a register position of that account
// behind to block its delete.
std::vector<QString> AccountOperation::deleteStatements() const
{
    const QString marked = QStringLiteral("(SELECT TransactionRecordNumber FROM TransactionRecord "
                                          "WHERE TransactionRecordType=128)");
    const QString toDeletedAccounts = QStringLiteral("(SELECT CategoryNumber FROM Category WHERE CategoryAttr=2 "
                                                     "ORDER BY CategoryNumber LIMIT 1)");
    const QString fromDeletedAccounts = QStringLiteral("(SELECT CategoryNumber FROM Category WHERE CategoryAttr=1 "
                                                       "ORDER BY CategoryNumber LIMIT 1)");
    const QString investmentAccount =
        QStringLiteral("EXISTS (SELECT 1 FROM Account WHERE Account.AccountNumber=? AND Account.AccountType=8)");
    return {
        QStringLiteral("UPDATE CommonInfo SET LastOpenedAccountNumber=NULL WHERE LastOpenedAccountNumber=?"),
        QStringLiteral("DELETE FROM AssociatedAccountInfo WHERE AccountNumber=? OR AssociatedAccountNumber=?"),
        // Its own transactions, but for the investment activities and transfers that have an
        // other side: those move to the other side below.
        QStringLiteral("UPDATE TransactionRecord SET TransactionRecordType=128 WHERE AccountNumber=? AND "
                       "(TransactionType NOT IN (1,2,3,4,6,8,9,12) OR ToOrFundAccountNumber IS NULL)"),
        QStringLiteral("UPDATE TransactionRecord SET TransactionRecordType=128 WHERE TransactionRecordNumber IN "
                       "(SELECT T2.SplitTransactionRecordNumber FROM SplitTransactionInfo AS T2 "
                       "JOIN TransactionRecord AS T3 ON T2.TransactionRecordNumber=T3.TransactionRecordNumber "
                       "WHERE T3.TransactionRecordType=128)"),
        QStringLiteral("UPDATE Account SET CurrTransactionRecordNumber=NULL WHERE CurrTransactionRecordNumber IN ") +
            marked,
        QStringLiteral("DELETE FROM BalanceInfo WHERE TransactionRecordNumber IN ") + marked +
            QStringLiteral(" OR AccountNumber=?"),
        QStringLiteral("DELETE FROM SplitTransactionInfo WHERE TransactionRecordNumber IN ") + marked +
            QStringLiteral(" OR SplitTransactionRecordNumber IN ") + marked,
        QStringLiteral("DELETE FROM PaymentCalendar WHERE TransactionRecordNumber IN ") + marked,
        QStringLiteral("DELETE FROM CheckInfo WHERE TransactionRecordNumber IN ") + marked,
        QStringLiteral("DELETE FROM TransactionRecord WHERE TransactionRecordType=128"),
        // Share splits stay, without an account.
        QStringLiteral("UPDATE TransactionRecord SET AccountNumber=NULL WHERE AccountNumber=? AND TransactionType=1"),
        // Money that left the other side for this account: a decrease of the other side.
        QStringLiteral("UPDATE TransactionRecord SET AccountNumber=ToOrFundAccountNumber,TransactionType=11,"
                       "ToOrFundAccountNumber=NULL,CategoryNumber=") +
            toDeletedAccounts +
            QStringLiteral(",SubCategoryNumber=NULL WHERE AccountNumber=? AND TransactionType IN (2,9) AND "
                           "ToOrFundAccountNumber IS NOT NULL AND EXISTS ") +
            toDeletedAccounts,
        // Money that came to the other side from this account: an increase of the other side.
        QStringLiteral("UPDATE TransactionRecord SET AccountNumber=ToOrFundAccountNumber,TransactionType=10,"
                       "ToOrFundAccountNumber=NULL,CategoryNumber=") +
            fromDeletedAccounts +
            QStringLiteral(",SubCategoryNumber=NULL WHERE AccountNumber=? AND TransactionType IN (3,4,6,8) AND "
                           "ToOrFundAccountNumber IS NOT NULL AND EXISTS ") +
            fromDeletedAccounts,
        // Transfers out of this account; a transfer of an investment account keeps its category.
        QStringLiteral("UPDATE TransactionRecord SET AccountNumber=ToOrFundAccountNumber,TransactionType=10,"
                       "ToOrFundAccountNumber=NULL,CategoryNumber=") +
            fromDeletedAccounts +
            QStringLiteral(",SubCategoryNumber=NULL WHERE AccountNumber=? AND TransactionType=12 AND "
                           "ToOrFundAccountNumber IS NOT NULL AND EXISTS ") +
            fromDeletedAccounts + QStringLiteral(" AND NOT ") + investmentAccount,
        QStringLiteral("UPDATE TransactionRecord SET AccountNumber=ToOrFundAccountNumber,TransactionType=10,"
                       "ToOrFundAccountNumber=NULL WHERE AccountNumber=? AND TransactionType=12 AND "
                       "ToOrFundAccountNumber IS NOT NULL AND ") +
            investmentAccount,
        // Investment activities of other accounts that used this one as their cash account.
        QStringLiteral("UPDATE TransactionRecord SET ToOrFundAccountNumber=NULL WHERE ToOrFundAccountNumber=? AND "
                       "TransactionType IN (2,3,4,6,8,9)"),
        // Transfers into this account: a decrease of their own side.
        QStringLiteral("UPDATE TransactionRecord SET TransactionType=11,ToOrFundAccountNumber=NULL,CategoryNumber=") +
            toDeletedAccounts +
            QStringLiteral(",SubCategoryNumber=NULL WHERE TransactionType=12 AND ToOrFundAccountNumber=? AND EXISTS ") +
            toDeletedAccounts + QStringLiteral(" AND NOT ") + investmentAccount,
        QStringLiteral("UPDATE TransactionRecord SET TransactionType=11,ToOrFundAccountNumber=NULL "
                       "WHERE TransactionType=12 AND ToOrFundAccountNumber=? AND ") +
            investmentAccount,
        QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportType=4 AND "
                       "(ChartReportSubTypeAttr=25 OR ChartReportSubTypeAttr=26) AND Parameter1=?"),
        QStringLiteral("DELETE FROM Account WHERE AccountNumber=?"),
    };
}

void AccountOperation::deleteRow(qint32 number)
{
    // Each statement runs whole or fails whole: a reference that none of them clears makes the
    // last one fail, and the frame undoes the rest.
    for (const QString &sql : deleteStatements())
        database().Execute(sql, db::Params(sql.count(QLatin1Char('?')), Variant::fromLong(number)));
    if (database().RecordsAffected() != 1)
        raise(qdfENFatalErr, QStringLiteral("The account %1 was not deleted.").arg(number));
    // Buys and sells have moved or gone, so every price they set is derived again.
    m_qdf.UpdatePrice(qdfUPTAutoUpdateByAllTransactionForAllAccountItem, &database());
}

}  // namespace

bool clsQdf::ModifyAccountTableRecord(qint32 lngModifyType, db::Database *dbQdf, db::TableCursor *recAccount,
                                      Variant *varAccountNumber, qint32 lngAccountType, const Variant &varAccountName,
                                      const Variant &varBankName, const Variant &varAccountNames,
                                      const Variant &varAccounts, const Variant &varOpeningDate,
                                      const Variant &varBankAddress, const Variant &varPC, const Variant &varContact,
                                      const Variant &varPhoneNumber, const Variant &varOpeningBalance,
                                      const Variant &varBalance, const Variant &varComment,
                                      const Variant &varCurrTransactionRecordNumber,
                                      const Variant &varNextCheckNumber, const Variant &varAssociatedAccountNumber,
                                      qint32 lngFundViewOrderType)
{
    // The balance follows from the opening balance and the transactions alone.
    (void)varBalance;
    AccountArguments arguments{lngAccountType,
                               IsValidAccountType(lngAccountType),
                               varAccountName,
                               varBankName,
                               varAccountNames,
                               varAccounts,
                               varOpeningDate,
                               varBankAddress,
                               varPC,
                               varContact,
                               varPhoneNumber,
                               varOpeningBalance,
                               varComment,
                               varCurrTransactionRecordNumber,
                               varNextCheckNumber,
                               varAssociatedAccountNumber,
                               lngFundViewOrderType};
    AccountOperation operation(*this, lngModifyType, dbQdf, recAccount, varAccountNumber, std::move(arguments));
    return operation.run();
}

// Transaction numbers: the check numbers of accounts, the ATM number text, and the user's own
// transaction number types. A transaction holds the number text itself, never the number of a
// type, so renaming or deleting a type changes no transaction.
#include "clsqdf.h"

#include "qdfnextchecknumber.h"
#include "qdfrecordop.h"

#include <limits>

namespace {

const QString kPrimaryIndex = QStringLiteral("PrimaryIndex");
const QString kNameIndex = QStringLiteral("TransactionNumberTypeNameIndex");
constexpr int kTypedNameLength = 16;
const QString kNumberTextIndex = QStringLiteral("TransactionNumberTypeTransactionNumberIndex");

// Leading and trailing blanks removed: spaces only, as typed number fields have them.
QString withoutBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// The lookups answer qdfENInvalidPara for what the caller passed and qdfENFatalErr for anything
// else that went wrong.
[[noreturn]] void raiseLookupFailure(const CwlError &e)
{
    if (e.number() == qdfENInvalidPara)
        throw e;
    throw CwlError(qdfENFatalErr, e.description());
}

class TransactionNumberTypeOperation : public QdfRecordOperation {
public:
    TransactionNumberTypeOperation(qint32 lngModifyType, db::Database *dbQdf, db::TableCursor *rec, Variant *varNumber,
                                   qint32 lngAttr, const Variant &varName, const Variant &varNumberText,
                                   const Variant &varComment)
        : QdfRecordOperation(QStringLiteral("TransactionNumberType"), lngModifyType, dbQdf, rec, varNumber),
          m_attr(lngAttr), m_name(varName), m_numberText(varNumberText), m_comment(varComment)
    {
    }

protected:
    void checkNewArguments() override
    {
        if (!isPassed(m_name) || !isPassed(m_numberText))
            raise(qdfENWantingPara, QStringLiteral("A new transaction number type needs a name and a number text."));
    }

    // Every type the user adds is a user's type.
    void initNewRow(db::TableCursor &rec, qint32 number) override
    {
        QdfRecordOperation::initNewRow(rec, number);
        rec.SetField(QStringLiteral("TransactionNumberTypeAttr"), Variant(static_cast<int>(qdfTNTAUser)));
    }

    // Next check number, ATM and Balance are what the program's number fields are built on.
    void checkReservedRow(db::TableCursor &rec) override
    {
        if (rec.Fields(QStringLiteral("TransactionNumberTypeAttr")).toLong() != qdfTNTAUser)
            raise(qdfENRecordIsReserved, QStringLiteral("A reserved transaction number type stays as it is."));
    }

    void readStoredValues(db::TableCursor &rec) override
    {
        m_storedName = rec.Fields(QStringLiteral("TransactionNumberTypeName")).toString();
        m_storedNumberText = rec.Fields(QStringLiteral("TransactionNumberTypeTransactionNumber")).toString();
    }

    void writeFields(db::TableCursor &rec) override
    {
        if (m_attr != qdfTNTANone) {
            if (m_attr != qdfTNTAUser)
                raise(qdfENInvalidPara, QStringLiteral("A transaction number type may only be a user's type."));
            rec.SetField(QStringLiteral("TransactionNumberTypeAttr"), Variant(m_attr));
        }

        if (isPassed(m_name)) {
            const QString name = nameArgument(m_name, QStringLiteral("transaction number type name"));
            if (name != m_storedName && isHeldByAnotherRow(kNameIndex, {Variant(name)}))
                raise(qdfENNameIsBeingUsed, QStringLiteral("The number type name %1 is in use.").arg(name));
            rec.SetField(QStringLiteral("TransactionNumberTypeName"), Variant(name));
        }

        if (isPassed(m_numberText)) {
            const QString numberText = textArgument(m_numberText, QStringLiteral("number text"));
            if (numberText.isEmpty())
                raise(qdfENTransactionNumberTypeTransactionNumberCannotBeEmpty,
                      QStringLiteral("The number text is empty."));
            if (numberText != m_storedNumberText && isHeldByAnotherRow(kNumberTextIndex, {Variant(numberText)}))
                raise(qdfENTransactionNumberTypeTransactionNumberIsBeingUsed,
                      QStringLiteral("The number text %1 is in use.").arg(numberText));
            rec.SetField(QStringLiteral("TransactionNumberTypeTransactionNumber"), Variant(numberText));
        }

        writeOptionalText(rec, QStringLiteral("Comment"), m_comment);

        // The name field is one character wider than a typed name may be, to hold the reserved
        // "Next check number"; a longer typed name fails as it would at the write.
        if (isPassed(m_name) && m_name.toString().size() > kTypedNameLength)
            raise(qdfENDataIsTooBig, QStringLiteral("The number type name is longer than %1 characters.")
                                         .arg(kTypedNameLength));
    }

    // Transactions carry the number text, not the type: they stay as they are.
    std::vector<QString> deleteStatements() const override
    {
        return {QStringLiteral("DELETE FROM TransactionNumberType WHERE TransactionNumberTypeNumber=?")};
    }

private:
    const qint32 m_attr;
    const Variant m_name;
    const Variant m_numberText;
    const Variant m_comment;
    // What an edited row held; a new row has neither.
    QString m_storedName;
    QString m_storedNumberText;
};

}  // namespace

QString NextCheckNumberStr(const QString &strNumber)
{
    if (!clsQdf().IsCheckNumber(strNumber))
        return QString();
    bool ok = false;
    const qlonglong number = withoutBlanks(strNumber).toLongLong(&ok);
    if (!ok || number >= std::numeric_limits<qint32>::max())
        return QString();   // no 32-bit number, or no 32-bit successor
    const QString next = QString::number(number + 1);
    return next.size() > 8 ? QString() : next;
}

bool clsQdf::IsATMNumber(db::TableCursor *recTransactionNumberType, const QString &strNumber) const
{
    if (!recTransactionNumberType)
        throw CwlError(qdfENInvalidPara, QStringLiteral("No cursor on the transaction number types is given."));
    try {
        recTransactionNumberType->SetIndex(kNumberTextIndex);
        recTransactionNumberType->Seek({Variant(withoutBlanks(strNumber))});
        if (recTransactionNumberType->NoMatch())
            return false;
        return recTransactionNumberType->Fields(QStringLiteral("TransactionNumberTypeAttr")).toLong() == qdfTNTAATM;
    } catch (const CwlError &e) {
        raiseLookupFailure(e);
    }
}

QString clsQdf::GetNextCheckNumber(db::TableCursor *recAccount, qint32 lngAccountNumber)
{
    if (!recAccount)
        throw CwlError(qdfENInvalidPara, QStringLiteral("No cursor on the accounts is given."));
    try {
        recAccount->SetIndex(kPrimaryIndex);
        recAccount->Seek({Variant::fromLong(lngAccountNumber)});
        if (recAccount->NoMatch())
            throw CwlError(qdfENInvalidPara, QStringLiteral("No account has the number %1.").arg(lngAccountNumber));

        const Variant stored = recAccount->Fields(QStringLiteral("NextCheckNumber"));
        if (stored.isNull())
            return QString();
        const QString number = stored.toString();
        if (IsCheckNumber(number))
            return number;   // as stored: blanks and leading zeros are the user's

        // A value that is no check number would be offered again and again: clear it.
        recAccount->Edit();
        recAccount->SetField(QStringLiteral("NextCheckNumber"), Variant::null());
        recAccount->Update();
        return QString();
    } catch (const CwlError &e) {
        if (recAccount->EditMode()) {
            try {
                recAccount->CancelUpdate();
            } catch (...) {   // the error that brought us here is the one the caller gets
            }
        }
        raiseLookupFailure(e);
    }
}

bool clsQdf::ModifyTransactionNumberTypeTableRecord(qint32 lngModifyType, db::Database *dbQdf,
                                                    db::TableCursor *recTransactionNumberType,
                                                    Variant *varTransactionNumberTypeNumber,
                                                    qint32 lngTransactionNumberTypeAttr,
                                                    const Variant &varTransactionNumberTypeName,
                                                    const Variant &varTransactionNumberTypeTransactionNumber,
                                                    const Variant &varComment)
{
    TransactionNumberTypeOperation operation(lngModifyType, dbQdf, recTransactionNumberType,
                                             varTransactionNumberTypeNumber, lngTransactionNumberTypeAttr,
                                             varTransactionNumberTypeName, varTransactionNumberTypeTransactionNumber,
                                             varComment);
    return operation.run();
}

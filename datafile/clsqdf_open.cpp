// Opening, closing and repairing a data file. An open checks that the file is a completely
// created data file of this or an older engine, offers a repair when it was not closed
// normally, and marks it as in use (CloseOK False) until CloseQdf marks it closed again.
#include "clsqdf.h"

#include "frmmessage.h"
#include "frmpassword.h"
#include "qdfbookpass.h"
#include "qdfbuiltinchartreports.h"
#include "qdffundbook.h"
#include "qdfmessage.h"
#include "qdfpasswordkey.h"
#include "qdfrecalculatedbalances.h"
#include "qdfschema.h"
#include "qdfversion.h"

#include "db/forwardreader.h"
#include "db/writefailuretext.h"
#include "ui/modaldialogs.h"
#include "variant/cwlerror.h"

#include <QApplication>
#include <optional>

namespace {

// The page cache of an open file while the open recomputes every figure, in KiB.
constexpr int kQdfCacheKiB = 64 * 1024;
// The page cache once the file is open, in KiB: an edit or a register reads one account's rows,
// which a much smaller cache holds, and the pages the recomputation left decrypted are given back
// for the grids and reports that come next.
constexpr int kQdfWorkingCacheKiB = 8 * 1024;
// The page cache while the open reads the whole table once (ReadBookTransactions): a forward
// scan visits each page once, so a small cache serves it as well as the large one, and the pages
// it read are not held beside the rows it keeps.
constexpr int kQdfPassCacheKiB = 1024;


constexpr int kOpenAttempts = 5;

[[noreturn]] void raise(long number, const QString &description)
{
    throw CwlError(number, description);
}

std::shared_ptr<db::Database> openFile(const QString &path, const QString &password)
{
    return db::Database::Open(path, QdfKey(password), &QdfSchema());
}

// The user password of the file, asked for through frmPassword, which tries it itself.
QString askPassword(const QString &path)
{
    frmPassword::ensureRegistered();
    const DialogResult result = ModalDialogs::show(frmPassword::kDialogName,
                                                   {{QStringLiteral("FileName"), path}},
                                                   QApplication::activeWindow());
    if (!result.shown || result.value(QStringLiteral("Cancel"), true).toBool())
        raise(qdfENCancel, QStringLiteral("The password was not given."));
    return result.value(QStringLiteral("Password")).toString();
}

// The CommonInfo values that decide whether a file may be opened. A read that fails leaves its
// value unset and marks the row as unreadable; the reads go on regardless.
struct CommonInfoCheck {
    std::optional<Variant> language, flag, major, minor, createOK, closeOK;
    bool readFailed = false;

    explicit CommonInfoCheck(db::Database &dbQdf)
    {
        std::unique_ptr<db::TableCursor> rec;
        try {
            rec = dbQdf.OpenTable(QStringLiteral("CommonInfo"));
            rec->MoveFirst();
        } catch (...) {
            readFailed = true;
        }
        language = read(rec.get(), "Language");
        flag = read(rec.get(), "Flag");
        major = read(rec.get(), "Major");
        minor = read(rec.get(), "Minor");
        createOK = read(rec.get(), "CreateOK");
        closeOK = read(rec.get(), "CloseOK", false);
    }

    std::optional<Variant> read(db::TableCursor *rec, const char *field, bool counts = true)
    {
        try {
            if (rec)
                return rec->Fields(QString::fromLatin1(field));
        } catch (...) {
        }
        if (counts)
            readFailed = true;
        return std::nullopt;
    }

    // A Null value breaks no rule by itself.
    static bool isValue(const std::optional<Variant> &value) { return value && !value->isNull(); }

    bool acceptable() const
    {
        if (readFailed)
            return false;
        try {
            if (isValue(language) && language->toLong() != clsQdf::qdfLTEnglish)
                return false;
            if (isValue(flag) && flag->toString() != QLatin1String("Coinwell File"))
                return false;
            if (isValue(major) && major->toLong() > kQdfVersionMajor)
                return false;
            if (isValue(major) && major->toLong() == kQdfVersionMajor && isValue(minor)
                && minor->toLong() > kQdfVersionMinor)
                return false;
            if (isValue(createOK) && !createOK->toBool())
                return false;
        } catch (...) {
            return false;
        }
        return true;
    }

    bool closedNormally() const
    {
        try {
            return isValue(closeOK) && closeOK->toBool();
        } catch (...) {
            return false;
        }
    }
};

}  // namespace

std::shared_ptr<db::Database> clsQdf::OpenQdf(const QString &strQdFileName, const QString &strLumo,
                                              qint32 lngFundViewOrderType,
                                              const std::optional<QString> &strKnownPassword)
{
    if (!IsQdfAccessKey(strLumo))
        return nullptr;

    const QString title = FileTitle(strQdFileName);
    QString password;
    std::shared_ptr<db::Database> dbQdf;
    long number = 0;
    QString description;
    try {
        if (!IsValidFundTransactionViewOrderType(lngFundViewOrderType))
            raise(qdfENInvalidPara, QStringLiteral("Invalid order of the fund account balances."));

        // A file refusing the access key alone has a user password: ask for it once. Other
        // failures are tried again straight away.
        bool needsPassword = false;
        for (int attempt = 1; !dbQdf && !needsPassword; ++attempt) {
            try {
                dbQdf = openFile(strQdFileName, password);
            } catch (const CwlError &e) {
                if (e.number() != db::Err::NotValidPassword) {
                    if (attempt == kOpenAttempts)
                        throw;
                } else if (strKnownPassword && password != *strKnownPassword) {
                    password = *strKnownPassword;   // tried next, before anyone is asked
                } else {
                    needsPassword = true;
                }
            }
        }
        if (needsPassword) {
            password = askPassword(strQdFileName);
            dbQdf = openFile(strQdFileName, password);
        }

        const CommonInfoCheck commonInfo(*dbQdf);
        if (!commonInfo.acceptable())
            raise(db::Err::UnrecognizedFormat, QStringLiteral("The file is not a data file this version can read."));
        if (!commonInfo.closedNormally()) {
            const QString question = QdfLines(
                {QStringLiteral("The file:"), title,
                 QStringLiteral("was not closed normally last time, perhaps because of a sudden power cut or an "
                                "error in some program."),
                 QStringLiteral("It needs to be repaired before you can go on working with it."), QString(),
                 QStringLiteral("Repair it now?")});
            if (ShowQdfMessage(question, Msg::Question, Msg::YesNo) != Msg::Yes)
                raise(qdfENCancel, QStringLiteral("The repair was declined."));
            dbQdf->Close();
            dbQdf.reset();
            RepairQdf(strQdFileName, QdfKey(password));
            dbQdf = openFile(strQdFileName, password);
        }

        // Registers are read account by account through their indexes, which visits the pages of
        // the transactions out of file order. With SQLite's default cache (2 MB) a large book's
        // pages would be read and decrypted again for every account; a cache that holds a book of
        // some 100,000 transactions keeps each page decrypted once.
        dbQdf->Execute(QStringLiteral("PRAGMA cache_size=-%1").arg(kQdfCacheKiB));
        {
            // The split editor's working lines (32) and their backup (64) live only while a split
            // is being edited, which no file being opened is in: rows of either kind that a full
            // disk or an end of the program left behind go, whatever the file's closed mark says
            // (a backup's copy is marked closed). A row that anything still names stays.
            db::Transaction tidy;
            UpgradeQdfHook(dbQdf.get());
            DeleteWorkingRows(*dbQdf, {qdfTRTTempSplit, qdfTRTSaveTempSplit});
            tidy.commit();
        }
        setTempSplitLinesInHand(dbQdf.get(), {});
        // The holdings' rows the recalculation read stay with the mark below for the first
        // balances of the day (the home pane's), which need not read the trades again.
        std::optional<std::vector<BookHoldingRow>> holdingRows;
        RecalcQdfOnOpen(dbQdf.get(), lngFundViewOrderType, &holdingRows);
        dbQdf->Execute(QStringLiteral("UPDATE CommonInfo SET CloseOK=False"));
        dbQdf->Execute(QStringLiteral("PRAGMA cache_size=-%1").arg(kQdfWorkingCacheKiB));
        // Every fund balance was just recalculated; since then only investment accounts' values
        // and the open mark were written.
        markFundBalancesRecalculated(*dbQdf, std::move(holdingRows));
        mstrPassword = password;
        return dbQdf;
    } catch (const CwlError &e) {
        number = e.number();
        description = e.description();
    } catch (const std::exception &e) {
        number = -1;
        description = QString::fromLocal8Bit(e.what());
    }

    if (dbQdf) {
        dbQdf->Close();
        dbQdf.reset();
    }
    switch (number) {
    case qdfENCancel:
    case qdfENCannotRepairDatabase:   // RepairQdf has said why
        break;
    case db::Err::FileNotFound:
        ShowQdfMessage(QdfLines({QStringLiteral("Cannot find the file:"), title, QString(),
                                 QStringLiteral("The file may have been moved to another folder or deleted. Please "
                                                "look for it in other folders, or restore it from a backup.")}),
                       Msg::Information);
        break;
    case db::Err::UnrecognizedFormat:
        ShowQdfMessage(QdfLines({QStringLiteral("The file:"), title,
                                 QStringLiteral("is damaged or is not compatible with Coinwell ")
                                     + QString::number(mlngLumoAppMajor) + QLatin1Char('.')
                                     + MinorVersionStr(mlngLumoAppMinor) + QLatin1Char('.'),
                                 QString(),
                                 QStringLiteral("Please make sure that the path, the file name and the file extension "
                                                "are right. If there is a backup file, you can use it to restore the "
                                                "file.")}),
                       Msg::Information);
        break;
    case qdfENInvalidPara:
        ShowQdfMessage(QStringLiteral("Cannot open the file because of an internal error of the program. Please "
                                      "contact us."),
                       Msg::Critical);
        break;
    default:
        ShowQdfMessage(QdfLines({QStringLiteral("Cannot open the file:"), title, QString(),
                                 QStringLiteral("The possible reasons are:"), description}),
                       Msg::Information);
        break;
    }
    return nullptr;
}

std::optional<CwlError> clsQdf::CloseQdf(db::Database *dbQdf)
{
    if (!dbQdf)
        return std::nullopt;
    std::optional<CwlError> failure;
    try {
        dbQdf->Execute(QStringLiteral("UPDATE CommonInfo SET CloseOK=True"));
    } catch (const CwlError &error) {
        failure = error;
    } catch (const std::exception &error) {
        failure = CwlError(qdfENFatalErr, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        failure = CwlError(qdfENFatalErr, QStringLiteral("The file was not marked closed."));
    }
    dbQdf->Close();
    if (mTempSplitHand.database == dbQdf)
        setTempSplitLinesInHand(nullptr, {});
    return failure;
}

// What identifies the file and how it was created is the engine's alone to write: those
// arguments are accepted and left unused.
bool clsQdf::ModifyCommonInfoTableRecord(qint32 lngModifyType, db::Database *dbQdf, db::TableCursor *recCommonInfo,
                                         qint32 /*lngLanguage*/, const Variant & /*varFlag*/,
                                         const Variant & /*varProductName*/, const Variant & /*varCompanyName*/,
                                         const Variant & /*varMajor*/, const Variant & /*varMinor*/,
                                         const Variant & /*varRevision*/, const Variant & /*varCreateOK*/,
                                         const Variant & /*varCloseOK*/, const Variant &varLastOpenedAccountNumber)
{
    if (lngModifyType != qdfMTRTEdit)
        raise(qdfENInvalidPara, QStringLiteral("CommonInfo can only be edited."));
    if (!dbQdf || !recCommonInfo)
        raise(qdfENInvalidPara, QStringLiteral("No database or no CommonInfo cursor."));
    if (recCommonInfo->RecordCount() != 1)
        raise(qdfENFatalErr, QStringLiteral("CommonInfo does not hold exactly one row."));
    if (varLastOpenedAccountNumber.isMissing())
        return true;

    std::optional<db::Transaction> transaction;
    try {
        transaction.emplace();
        recCommonInfo->MoveFirst();
        recCommonInfo->Edit();
        if (varLastOpenedAccountNumber.isNull()) {
            recCommonInfo->SetField(QStringLiteral("LastOpenedAccountNumber"), Variant::null());
        } else {
            qint32 number = 0;
            try {
                number = varLastOpenedAccountNumber.toLong();
            } catch (const CwlError &) {
                raise(qdfENInvalidPara, QStringLiteral("The last opened account is not a number."));
            }
            {
                std::unique_ptr<db::TableCursor> recAccount = dbQdf->OpenTable(QStringLiteral("Account"));
                recAccount->SetIndex(QStringLiteral("PrimaryIndex"));
                recAccount->Seek({Variant::fromLong(number)});
                if (recAccount->NoMatch())
                    raise(qdfENInvalidPara, QStringLiteral("The last opened account does not exist."));
            }
            recCommonInfo->SetField(QStringLiteral("LastOpenedAccountNumber"), Variant::fromLong(number));
        }
        recCommonInfo->Update();
        transaction->commit();
        return true;
    } catch (...) {
        try {
            if (recCommonInfo->EditMode())
                recCommonInfo->CancelUpdate();
        } catch (...) {
        }
        transaction.reset();   // rolls back
        throw;
    }
}

void clsQdf::SetLumoAppVersionNo(qint32 lngLumoAppMajor, qint32 lngLumoAppMinor)
{
    mlngLumoAppMajor = lngLumoAppMajor;
    mlngLumoAppMinor = lngLumoAppMinor;
}

void clsQdf::RepairQdf(const QString &strQdFileName, const QByteArray &key)
{
    // The window is a courtesy: without a window system the repair runs without it.
    std::unique_ptr<frmMessage> pleaseWait;
    const auto removeWindow = [&] {
        if (pleaseWait) {
            pleaseWait->hide();
            QCoreApplication::processEvents();
            pleaseWait.reset();
        }
    };
    try {
        if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
            pleaseWait = std::make_unique<frmMessage>();
            pleaseWait->showNow();
        }
        // A file that fails its checks is left as it is: compacting it could lose rows for good.
        std::shared_ptr<db::Database> dbQdf = db::Database::Open(strQdFileName, key, &QdfSchema());
        const QStringList problems = dbQdf->CheckIntegrity();
        if (!problems.isEmpty()) {
            raise(qdfENCannotRepairDatabase,
                  QStringLiteral("The file is damaged: %1").arg(problems.mid(0, 3).join(QStringLiteral("; "))));
        }
        dbQdf->Vacuum();
        dbQdf->Close();
        removeWindow();
    } catch (const std::exception &e) {
        // The please-wait window goes first: left up, it would cover the message that ends it.
        removeWindow();
        ShowQdfMessage(QdfLines({QStringLiteral("Cannot repair the file:"), FileTitle(strQdFileName), QString(),
                                 QStringLiteral("The possible reasons are:"), db::WriteFailureCause(e)}),
                       Msg::Critical);
        raise(qdfENCannotRepairDatabase, QStringLiteral("The file could not be repaired."));
    }
}

void clsQdf::RecalcQdfOnOpen(db::Database *dbQdf, qint32 lngFundViewOrderType,
                             std::optional<std::vector<BookHoldingRow>> *keptHoldingRows)
{
    // Every stored price and balance is recomputed on open, so that a file written by an
    // interrupted session shows figures that agree with its transactions. A failure here means
    // the figures cannot be trusted: the file is reported as damaged.
    try {
        // The transactions are read once for all three: the prices' trades, the fund accounts'
        // rows and the holdings' rows. Deriving the prices writes only price marks, prices and
        // investment accounts' values, and the fund balances only running balances and fund
        // accounts' balances: none of it is in the rows read, which stay true for the next step.
        if (lngFundViewOrderType == qdfFTVOTNone || !IsValidFundTransactionViewOrderType(lngFundViewOrderType))
            throw CwlError(qdfENInvalidPara, QStringLiteral("%1 is not a register order.").arg(lngFundViewOrderType));
        dbQdf->Execute(QStringLiteral("PRAGMA cache_size=-%1").arg(kQdfPassCacheKiB));
        BookTransactions book = ReadBookTransactions(*dbQdf, BookFundRows | BookPricedTrades | BookHoldingRows);
        dbQdf->Execute(QStringLiteral("PRAGMA cache_size=-%1").arg(kQdfCacheKiB));
        UpdatePricesOfBook(dbQdf, book.pricedTrades);
        std::vector<BookPricedTrade>().swap(book.pricedTrades);   // done with: not held through the balances
        {
            db::Transaction transaction;
            RecalcFundBalancesOfBook(*dbQdf, lngFundViewOrderType, std::move(book.fundRows));
            transaction.commit();
        }
        {
            db::Transaction transaction;
            std::vector<qint32> investmentAccounts;
            {
                db::ForwardReader rows(*dbQdf, QStringLiteral("SELECT AccountNumber FROM Account WHERE AccountType=%1")
                                                   .arg(qdfATInvestment));
                while (rows.Next())
                    investmentAccounts.push_back(BookLongCell(rows, 0));
            }
            std::unique_ptr<db::TableCursor> recAccount = dbQdf->OpenTable(QStringLiteral("Account"));
            std::unique_ptr<db::TableCursor> recAccountItem = dbQdf->OpenTable(QStringLiteral("AccountItem"));
            RecalcInvestmentAccountBalances(dbQdf, recAccount.get(), recAccountItem.get(), investmentAccounts,
                                            &book.holdingRows);
            recAccountItem->Close();
            recAccount->Close();
            transaction.commit();
        }
        if (keptHoldingRows && book.holdingRowsPlain)
            *keptHoldingRows = std::move(book.holdingRows);
    } catch (const CwlError &e) {
        throw CwlError(db::Err::UnrecognizedFormat, e.description());
    }
}

void clsQdf::UpgradeQdfHook(db::Database *dbQdf)
{
    // Files of every older engine have this version's tables; a file made before the search
    // indexes existed gets them here, so that its writes do not read whole registers, and one
    // made before a kind of chart or report existed gets its built-in definition.
    db::Transaction transaction;
    CreateQdfSearchIndexes(*dbQdf);
    AddMissingQdfBuiltInChartReports(*dbQdf);
    transaction.commit();
}

QString clsQdf::MinorVersionStr(qint32 lngMinor)
{
    // The minor number reads as the digits after the decimal point: 5 is ".05", 20 is ".2".
    QString text = QString::number(lngMinor);
    if (text.size() == 1 && text != QLatin1String("0"))
        text.prepend(QLatin1Char('0'));
    else if (text.size() == 2 && text.endsWith(QLatin1Char('0')))
        text.truncate(1);
    return text;
}

/*
 * Builds a data file from a seed, a size and a span of days. Arguments are checked first, then the
 * engine creates the file, a BookWriter fills it, and a password, if given, is applied by
 * reopening the closed file. Message boxes are captured throughout, and a failure after creation
 * removes the file and reaches the caller as the original exception.
 */
#include "bookgenerator.h"

#include "bookwriter.h"
#include "sqlprofile.h"

#include "clsqdf.h"
#include "qdfaccesskey.h"
#include "qdfschema.h"

#include "db/database.h"
#include "db/recordset.h"
#include "ui/messagebox.h"
#include "variant/cwlerror.h"

#include <QFile>
#include <QStringList>

#include <memory>

namespace {

// Collects what the engine would show in a box, so that a failure is raised with its text and
// no box waits for a person.
class SilentMessages {
public:
    SilentMessages()
    {
        // The handler captures this, so the object must stay at its address until the destructor
        // restores the previous handler.
        m_previous = MessageBox::setHandler([this](const MessageRequest &request) {
            m_texts << request.text;
            return request.defaultAnswer();
        });
    }
    ~SilentMessages() { MessageBox::setHandler(m_previous); }
    QString texts() const { return m_texts.join(QLatin1Char('\n')); }

private:
    QStringList m_texts;
    MessageBox::Handler m_previous;
};

}  // namespace

BookSpan benchmarkSpan()
{
    return {QDate(2015, 1, 1), QDate(2024, 12, 31)};
}

BookSpan sampleSpan(const QDate &lastDay)
{
    // Both ends count: a last day of 2024-12-31 goes back to 2022-12-31, then forward to
    // 2023-01-01, giving two full years.
    return {lastDay.addYears(-2).addDays(1), lastDay};
}

BookSummary generateSampleBook(const QString &path, const QDate &lastDay)
{
    return generateBook(path, QString(), kSampleSeed, kSampleSize, sampleSpan(lastDay), Investing::AsAHousehold);
}

BookSummary generateBook(const QString &path, const QString &password, quint64 seed, int transactionCount,
                         const BookSpan &span, Investing investing)
{
    if (transactionCount < 0)
        throw CwlError(qdfENInvalidPara, QStringLiteral("A book needs a transaction count of 0 or more."));
    if (!span.firstDay.isValid() || !span.lastDay.isValid() || span.lastDay < span.firstDay)
        throw CwlError(qdfENInvalidPara, QStringLiteral("A book needs a first day no later than its last."));
    // Must stay ahead of the try block, whose handler deletes whatever is at path.
    if (QFile::exists(path))
        throw CwlError(db::Err::DatabaseExists, QStringLiteral("%1 exists already.").arg(path));

    // Declared before qdf so that it is destroyed after it.
    SilentMessages messages;
    clsQdf qdf;
    std::shared_ptr<db::Database> database = qdf.CreateQdf(path, QString::fromLatin1(kQdfAccessKey), true);
    if (!database)
        throw CwlError(db::Err::CannotOpen, QStringLiteral("The book %1 could not be made: %2").arg(path, messages.texts()));

    BookSummary summary;
    try {
        BookWriter writer(qdf, *database, seed, transactionCount, span, investing);
        // CWL_BENCH_PROFILE_SQL=1 prints where the generator's time went, statement by statement.
        std::unique_ptr<SqlProfile> profile;
        if (qEnvironmentVariableIntValue("CWL_BENCH_PROFILE_SQL") != 0)
            profile = std::make_unique<SqlProfile>(database->handle());
        try {
            summary = writer.run();
            writer.commitRest();
            if (profile)
                qInfo("%s", qPrintable(profile->report()));
            profile.reset();
        } catch (...) {
            // Unwinds every open level, however deeply nested, before the outer handler closes the
            // database.
            while (db::Workspace::Level() > 0)
                db::Workspace::Rollback();
            throw;
        }
        qdf.CloseQdf(database.get());
        // An empty pointer tells the outer handler that this database is already closed, should
        // rekeying fail.
        database.reset();
        if (!password.isEmpty()) {
            std::shared_ptr<db::Database> keyed =
                db::Database::Open(path, QByteArray(kQdfAccessKey), &QdfSchema());
            // The new key is the access key followed by the password's UTF-8 bytes, not the
            // password alone.
            keyed->Rekey(QByteArray(kQdfAccessKey), QByteArray(kQdfAccessKey) + password.toUtf8());
            keyed->Close();
        }
    } catch (...) {
        if (database)
            database->Close();
        database.reset();
        QFile::remove(path);
        throw;
    }
    return summary;
}

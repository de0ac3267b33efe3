#include "bookcache.h"

#include "bookgenerator.h"

#include "qdfschema.h"
#include "qdfversion.h"

#include "variant/cwlerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#ifndef CWL_BENCH_BOOK_DIR
#define CWL_BENCH_BOOK_DIR "bench-books"
#endif

namespace {

// The shape of the schema a book was made with (tables, constraints, search indexes): a book made
// before an index was added would measure the engine without it.
quint16 schemaSignature()
{
    QByteArray shape;
    for (const db::TableDef &table : QdfSchema().tables) {
        shape += table.name.toUtf8();
        for (const db::ConstraintDef &constraint : table.constraints)
            shape += constraint.name.toUtf8() + constraint.fields.join(QLatin1Char(',')).toUtf8();
    }
    for (const QdfSearchIndex &index : QdfSearchIndexes())
        shape += QByteArray(index.name) + index.columns;
    return qChecksum(shape);
}

}  // namespace

QString cachedBookPath(quint64 seed, int transactionCount)
{
    return cachedBookPathIn(QStringLiteral(CWL_BENCH_BOOK_DIR), seed, transactionCount);
}

QString cachedBookPathIn(const QString &folder, quint64 seed, int transactionCount)
{
    return QDir(folder)
        .filePath(QStringLiteral("book-s%1-n%2-e%3.%4.%5-g%6-x%7.cwl")
                      .arg(seed)
                      .arg(transactionCount)
                      .arg(kQdfVersionMajor)
                      .arg(kQdfVersionMinor)
                      .arg(kQdfVersionRevision)
                      .arg(kBookGeneratorVersion)
                      .arg(schemaSignature(), 4, 16, QLatin1Char('0')));
}

QString ensureCachedBook(quint64 seed, int transactionCount)
{
    return ensureCachedBookIn(QStringLiteral(CWL_BENCH_BOOK_DIR), seed, transactionCount);
}

QString ensureCachedBookIn(const QString &folder, quint64 seed, int transactionCount)
{
    const QString path = cachedBookPathIn(folder, seed, transactionCount);
    if (QFile::exists(path))
        return path;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Written under a name of this run's own and renamed when complete, so that an interrupted run
    // never leaves a half book in the cache and two runs at once never write into one file.
    const QString partial = QStringLiteral("%1.%2-%3.partial")
                                .arg(path)
                                .arg(QCoreApplication::applicationPid())
                                .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    generateBook(partial, QString(), seed, transactionCount);
    // The rename never replaces a book: when another run put the same book in place first, that
    // one stays (a reader may have it open) and this copy goes.
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        if (!QFile::exists(path))
            throw CwlError(3051, QStringLiteral("The book could not be stored as %1.").arg(path));
    }
    return path;
}

void copyBook(const QString &source, const QString &target)
{
    QFile::remove(target);
    if (!QFile::copy(source, target))
        throw CwlError(3051, QStringLiteral("The book %1 could not be copied to %2.").arg(source, target));
}

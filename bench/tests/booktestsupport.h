// What the generator's tests share: a folder in memory for their books, a book opened as it is
// stored (no recalculation), queries that answer a number or rows of texts, and the program's
// sample file, generated once for the suites that read it.
#pragma once

#include "bookgenerator.h"

#include "db/database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace booktest {

// A folder for test books, in memory where the system has such a folder: every commit of the
// engine syncs the file, which on a disk costs more than the whole generation.
std::unique_ptr<QTemporaryDir> testFolder();

std::shared_ptr<db::Database> openRaw(const QString &path, const QString &password = QString());

// The first column of a query's first row, as a number.
qint32 count(db::Database &database, const QString &sql);

// The rows of a query, each as its columns' texts.
std::vector<QStringList> rows(db::Database &database, const QString &sql);

}  // namespace booktest

// The program's sample file of two years up to 30 June 2026, generated once for the suite: what
// a person opening it reads.
class SampleBookTest : public ::testing::Test {
protected:
    static constexpr int kLastYear = 2026;
    static QDate lastDay() { return QDate(kLastYear, 6, 30); }

    static void SetUpTestSuite();
    static void TearDownTestSuite();

    static QTemporaryDir *s_dir;
    static QString *s_path;
    static BookSummary s_summary;
};

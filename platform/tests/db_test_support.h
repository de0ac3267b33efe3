// Shared pieces of the database layer's tests: a temporary folder, a small schema with every
// field type and every constraint kind, and a check that a call raises a given error number.
#pragma once

#include "db/database.h"
#include "db/recordset.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>

// Readable failures for texts and lists of texts.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace dbtest {

using db::ConstraintKind;
using db::FieldType;

inline const QByteArray kKey = QByteArrayLiteral("Tv9qLw-secret");

// Parent: a Short key and a unique name. Child: a Counter key, a reference to Parent, and one
// field of every other type. Pair: a two-field text key and a third field, for seeks on up to
// three fields.
inline db::SchemaDef smallSchema()
{
    db::SchemaDef s;
    db::TableDef parent;
    parent.name = QStringLiteral("Parent");
    parent.fields = {{QStringLiteral("ParentNumber"), FieldType::Short, true},
                     {QStringLiteral("ParentName"), FieldType::Text, true, 16}};
    parent.constraints = {{QStringLiteral("PrimaryIndex"), ConstraintKind::PrimaryKey, {QStringLiteral("ParentNumber")}},
                          {QStringLiteral("ParentNameIndex"), ConstraintKind::Unique, {QStringLiteral("ParentName")}}};

    db::TableDef child;
    child.name = QStringLiteral("Child");
    child.fields = {{QStringLiteral("ChildNumber"), FieldType::Counter, true},
                    {QStringLiteral("ParentNumber"), FieldType::Short},
                    {QStringLiteral("Kind"), FieldType::Byte, true},
                    {QStringLiteral("Big"), FieldType::Long},
                    {QStringLiteral("Amount"), FieldType::Currency},
                    {QStringLiteral("Ratio"), FieldType::Double},
                    {QStringLiteral("Day"), FieldType::DateTime},
                    {QStringLiteral("Stamp"), FieldType::DateTime, false, 0, true},
                    {QStringLiteral("Flag"), FieldType::YesNo},
                    {QStringLiteral("Code"), FieldType::Text, false, 8},
                    {QStringLiteral("Note"), FieldType::Memo}};
    child.constraints = {{QStringLiteral("PrimaryIndex"), ConstraintKind::PrimaryKey, {QStringLiteral("ChildNumber")}},
                         {QStringLiteral("Child_ParentNumberIndex"), ConstraintKind::ForeignKey,
                          {QStringLiteral("ParentNumber")}, QStringLiteral("Parent"), {}}};

    db::TableDef pair;
    pair.name = QStringLiteral("Pair");
    pair.fields = {{QStringLiteral("A"), FieldType::Text, true, 20},
                   {QStringLiteral("B"), FieldType::Text, true, 20},
                   {QStringLiteral("C"), FieldType::Short},
                   {QStringLiteral("Label"), FieldType::Text, false, 20}};
    pair.constraints = {{QStringLiteral("PrimaryIndex"), ConstraintKind::PrimaryKey, {QStringLiteral("A"), QStringLiteral("B")}},
                        {QStringLiteral("ABCIndex"), ConstraintKind::Unique,
                         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}}};

    s.tables = {parent, child, pair};
    return s;
}

// Raises the error number, or fails the test showing what happened instead.
inline void expectError(long number, const std::function<void()> &call)
{
    try {
        call();
        ADD_FAILURE() << "expected error " << number << ", nothing was raised";
    } catch (const CwlError &e) {
        EXPECT_EQ(number, e.number()) << e.what();
    }
}

// A fresh data file with the small schema, in its own temporary folder.
class DbFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        schema = smallSchema();
        path = dir.filePath(QStringLiteral("test.cwl"));
        database = db::Database::Create(path, kKey, &schema);
        for (const db::TableDef &t : schema.tables)
            database->CreateTable(t);
    }

    void TearDown() override
    {
        db::TestHooks::failWriteAt(0);
        while (db::Workspace::Level() > 0)
            db::Workspace::Rollback();
        if (database)
            database->Close();
    }

    void reopen()
    {
        database->Close();
        database = db::Database::Open(path, kKey, &schema);
    }

    void addParent(int number, const QString &name)
    {
        database->Execute(QStringLiteral("INSERT INTO Parent (ParentNumber, ParentName) VALUES (?, ?)"),
                          {Variant(number), Variant(name)});
    }

    long count(const QString &table)
    {
        auto rs = database->OpenRecordset(QStringLiteral("SELECT count(*) FROM ") + table);
        return rs->Fields(0).toLong();
    }

    // Every row of a table as text, to compare a file before and after.
    QStringList dump(const QString &table)
    {
        QStringList rows;
        auto rs = database->OpenRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY rowid"));
        for (; !rs->AtEOF(); rs->MoveNext()) {
            QStringList cells;
            for (int i = 0; i < rs->FieldCount(); ++i)
                cells << rs->Fields(i).debugString();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    QTemporaryDir dir;
    db::SchemaDef schema;
    QString path;
    std::shared_ptr<db::Database> database;
};

}  // namespace dbtest

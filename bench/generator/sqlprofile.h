// Where the time of a run goes, statement by statement: SQLite's profile callback summed per SQL
// text. Used to find the cause when an operation misses its goal (a query per row, a scan where
// an index was due), never by the benchmarks' own timings.
#pragma once

#include <QString>
#include <QtGlobal>

#include <map>

struct sqlite3;

class SqlProfile {
public:
    // Starts summing the statements of the connection; the destructor stops.
    explicit SqlProfile(sqlite3 *connection);
    ~SqlProfile();
    SqlProfile(const SqlProfile &) = delete;
    SqlProfile &operator=(const SqlProfile &) = delete;

    // The statements that took longest, one line each: total ms, runs, the SQL.
    QString report(int top = 15) const;

private:
    struct Entry {
        qint64 nanoseconds = 0;
        qint64 runs = 0;
    };
    static int onTrace(unsigned type, void *context, void *statement, void *elapsed);

    sqlite3 *m_connection;
    std::map<QString, Entry> m_entries;
};

// The one process-wide workspace: transactions nest as savepoints over every open connection, so
// that a record operation's transaction and the balance upkeep's inside it commit or roll back
// together, on every file at once. Level 0 is no transaction; the outermost commit is where a
// write reaches the disk, and where a connection checks that its file is still where it was
// opened.
#include "db/connectionregistry.h"
#include "db/databaseimpl.h"

#include <optional>

namespace db {

namespace {

int g_level = 0;

[[noreturn]] void raiseNoTransaction()
{
    detail::raise(Err::NoTransaction, QStringLiteral("You tried to commit or roll back a transaction without "
                                                     "first beginning a transaction."));
}

void afterLevelClosed()
{
    if (g_level != 0)
        return;
    for (detail::Connection *c : detail::ConnectionRegistry::instance().connections())
        c->workspaceIdle();
}

}  // namespace

void Workspace::BeginTrans()
{
    const int level = g_level + 1;
    std::vector<detail::Connection *> begun;
    try {
        for (detail::Connection *c : detail::ConnectionRegistry::instance().connections()) {
            c->beginSavepoint(level);
            begun.push_back(c);
        }
    } catch (...) {
        for (detail::Connection *c : begun)
            c->rollbackSavepoint(level);
        throw;
    }
    g_level = level;
}

void Workspace::CommitTrans()
{
    if (g_level == 0)
        raiseNoTransaction();
    const int level = g_level--;
    std::optional<CwlError> failure;
    for (detail::Connection *c : detail::ConnectionRegistry::instance().connections()) {
        try {
            c->releaseSavepoint(level);
        } catch (const CwlError &e) {
            c->rollbackSavepoint(level);
            if (!failure)
                failure = e;
        }
    }
    afterLevelClosed();
    if (failure)
        throw *failure;
}

void Workspace::Rollback()
{
    if (g_level == 0)
        raiseNoTransaction();
    const int level = g_level--;
    for (detail::Connection *c : detail::ConnectionRegistry::instance().connections())
        c->rollbackSavepoint(level);
    afterLevelClosed();
}

int Workspace::Level()
{
    return g_level;
}

Transaction::Transaction()
{
    Workspace::BeginTrans();
    m_level = Workspace::Level();
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    try {
        while (Workspace::Level() >= m_level && Workspace::Level() > 0)
            Workspace::Rollback();
    } catch (...) {
        // A destructor never throws; Rollback itself does not fail once a level is open.
    }
}

void Transaction::commit()
{
    if (!m_open)
        detail::raise(Err::NoTransaction, QStringLiteral("The transaction was already committed."));
    m_open = false;
    if (Workspace::Level() < m_level)
        raiseNoTransaction();
    // Levels begun inside this one and never finished are not part of what is committed.
    while (Workspace::Level() > m_level)
        Workspace::Rollback();
    Workspace::CommitTrans();
}

}  // namespace db

// The inside of a Database handle, shared by the files that implement its members.
#pragma once

#include "db/connection.h"
#include "db/database.h"
#include "db/dberror.h"

#include <memory>

namespace db {

struct Database::Impl {
    std::unique_ptr<detail::Connection> connection;

    // The open connection; a closed database raises 3420.
    detail::Connection &open() const
    {
        if (!connection || !connection->isOpen())
            detail::raise(Err::ObjectClosed, QStringLiteral("Object invalid or no longer set: the database is closed."));
        return *connection;
    }
};

}  // namespace db

// Generated books kept in the build folder between runs: generating 100,000 transactions through
// the record operations takes minutes, opening a cached copy a second. A book is known by its
// seed, its size, the engine's version and the generator's version, so a change to any of them
// makes a new one.
#pragma once

#include <QString>
#include <QtGlobal>

// Where the book of this seed and size is (or would be) cached.
QString cachedBookPath(quint64 seed, int transactionCount);
QString cachedBookPathIn(const QString &folder, quint64 seed, int transactionCount);

// The cached book of this seed and size, generated first when there is none. The book has no
// user password. Benchmarks and tests work on copies (copyBook), never on the cached file.
// Several programs may ask for the same book at once (benchmarks started together on a fresh
// build): each writes its own file and the first to finish puts it in place; none ever sees a
// half-written book under the cached name.
QString ensureCachedBook(quint64 seed, int transactionCount);
// The same in another folder than the build's cache.
QString ensureCachedBookIn(const QString &folder, quint64 seed, int transactionCount);

// Copies a book to target (replacing it), so that a run may write to it freely.
void copyBook(const QString &source, const QString &target);

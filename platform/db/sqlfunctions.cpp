#include "db/sqlfunctions.h"

#include "db/likepattern.h"
#include "db/textcompare.h"

#include <sqlcipher/sqlite3.h>

namespace db::detail {

namespace {

inline unsigned asciiFolded(unsigned c)
{
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

// Collation callback over UTF-8. Plain ASCII is compared byte by byte, folded; from the first
// non-ASCII byte the rest of both texts is folded as Unicode. Folding works character by
// character, so comparing the rest after an equal ASCII prefix gives what compareText gives.
int foldCollate(void *, int n1, const void *p1, int n2, const void *p2)
{
    const auto *a = static_cast<const unsigned char *>(p1);
    const auto *b = static_cast<const unsigned char *>(p2);
    const int common = n1 < n2 ? n1 : n2;
    int i = 0;
    for (; i < common; ++i) {
        const unsigned ca = a[i];
        const unsigned cb = b[i];
        if ((ca | cb) & 0x80u)
            break;
        const unsigned fa = asciiFolded(ca);
        const unsigned fb = asciiFolded(cb);
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    if (i == common)
        return (n1 > n2) - (n1 < n2);
    return compareText(QString::fromUtf8(reinterpret_cast<const char *>(a + i), n1 - i),
                       QString::fromUtf8(reinterpret_cast<const char *>(b + i), n2 - i));
}

QString valueText(sqlite3_value *value)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return QString::fromUtf8(text, sqlite3_value_bytes(value));
}

void deletePattern(void *pattern)
{
    delete static_cast<LikePattern *>(pattern);
}

// like(pattern, text): SQLite calls it for "text LIKE pattern". The compiled pattern is kept
// with the statement while the pattern argument stays the same.
void jetLike(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    auto *pattern = static_cast<LikePattern *>(sqlite3_get_auxdata(context, 0));
    if (!pattern) {
        pattern = new LikePattern(valueText(argv[0]));
        sqlite3_set_auxdata(context, 0, pattern, deletePattern);
        // SQLite may have destroyed it at once when it cannot keep it; ask again.
        pattern = static_cast<LikePattern *>(sqlite3_get_auxdata(context, 0));
    }
    if (pattern) {
        sqlite3_result_int(context, pattern->matches(valueText(argv[1])) ? 1 : 0);
    } else {
        sqlite3_result_int(context, LikePattern(valueText(argv[0])).matches(valueText(argv[1])) ? 1 : 0);
    }
}

}  // namespace

int registerTextFunctions(sqlite3 *db)
{
    int rc = sqlite3_create_collation_v2(db, kFoldCollation, SQLITE_UTF8, nullptr, foldCollate, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    return sqlite3_create_function_v2(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, jetLike,
                                      nullptr, nullptr, nullptr);
}

}  // namespace db::detail

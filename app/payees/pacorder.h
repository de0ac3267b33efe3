// The order of the payees and categories list: one compare rule for every sort of the list grid,
// and the keys it compares, read from the data file once per sort.
//
// Names are compared without regard to letter case ("alpha", "Beta", "Zeta"), as the data file's
// collation compares them, so the order here is the order of the SQL queries and pick lists.
//
// Categories: the expense title row, each expense category followed by its own subcategories, the
// income title row, each income category followed by its own subcategories. A classification:
// its own row, then each item followed by its own sub-items. A sub-row compares by its parent's
// name first, so it stays under its parent even where its own name would sort elsewhere. Payees:
// by name, then phone number and account number (account number first in the account-number
// view). Rows equal in every name are ordered by their parent's number and their own number, so
// that a list updated in place stands exactly as a list filled anew.
#pragma once

#include <QString>
#include <vector>

class Grid;

namespace db {
class Database;
}

// What the compare reads of one row. For a sub-row name1 is its parent's name and parent its
// parent's number; for a category or item parent is its own number.
struct PACSortKey {
    qint32 kind = 0;
    qint32 number = 0;
    qint32 parent = 0;
    QString name1;  // payee, category (of a subcategory: its category's), item (of a sub-item: its item's)
    QString name2;  // payee: phone number; subcategory or sub-item: its own name
    QString name3;  // payee: account number
};

// The compare of the list grid for list type lngListType (0 payees, 1 categories, 2 and 3 the
// classifications) shown with lngViewType: -1 when a belongs above b, 1 below, 0 when they are
// the same row. A list or view type outside its range compares every pair equal.
int ComparePACKeys(qint32 lngListType, qint32 lngViewType, const PACSortKey &a, const PACSortKey &b);

// The keys of every row of the list grid (by row index), read with one query per table. A row
// whose record is missing gets empty names.
std::vector<PACSortKey> ReadPACSortKeys(db::Database &dbQdf, qint32 lngListType, const Grid *grid);

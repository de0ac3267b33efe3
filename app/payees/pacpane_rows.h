// The rows of the payees and categories list: appending a row (record number and kind) and
// writing its cells, the name fitted to the name column and the other cells by list and view
// type, from records read once for the whole list.
#pragma once

#include "payees/pacrecords.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class Grid;

namespace db {
class Database;
}

// What a row's cells are written from: the list's records and a last-activity lookup.
struct PACCellSource {
    // For a whole list: every last activity from grouped queries.
    static PACCellSource forFill(db::Database &dbQdf, qint32 lngListType);
    // For one or two rows: each last activity from its own aggregate query.
    static PACCellSource forUpdate(db::Database &dbQdf, qint32 lngListType);

    PACRecords records;
    std::function<QDate(PACActivity, qint32)> lastActivity;
};

// The name shown for a row before fitting: a subcategory or sub-item behind its list prefix, the
// classification's own row between "----" and "----".
QString PACNameText(qint32 lngListType, qint32 lngKind, qint32 lngNumber, const PACRecords &records);

// Appends a row with its record number and kind; returns its index.
int AppendPACRow(Grid *grid, qint32 lngNumber, qint32 lngKind);
// The cells but the name: phone and account numbers (fitted) and last activity by the view type.
void WritePACRowCells(Grid *grid, int row, qint32 lngListType, qint32 lngViewType, const PACCellSource &source);
// The name cell, fitted to column 0.
void WritePACRowName(Grid *grid, int row, qint32 lngListType, const PACRecords &records);

// The number of the first (slot 0) or second (slot 1) classification by number; none when
// missing (0 is a classification's number like any other).
std::optional<qint32> ClassificationNumberOfSlot(qint32 lngSlot);

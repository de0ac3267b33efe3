// What one display of a chart or report works with: the definition row as read, the parameters
// that count, the resolved date range, the nine table cursors and the target control. The cases
// of the attributes take it and write into their control.
#pragma once

#include "cwlcr_export.h"

#include "db/recordset.h"
#include "variant/variant.h"

#include <QDate>
#include <QString>
#include <memory>

class ChartControl;
class ReportTextBox;

struct QdcrDefinition {
    bool legend = false;
    qint32 chartOrReportType = 0;
    qint32 attr = 0;
    qint32 chartType = 0;
    qint32 dateRangeExtInfo = 0;
    qint32 dateRangeType = 0;
    qint32 chartReportType = 0;
    QString title;
    Variant parameter1 = Variant::null();
    Variant parameter2 = Variant::null();
    Variant fromDate = Variant::null();
    Variant toDate = Variant::null();

    // The fields of the cursor's current row.
    static QdcrDefinition read(const db::TableCursor &row);
};

// The parameters a display uses: a reserved definition (the charts other panes draw for the
// record in view) takes the caller's, every other one its own, Null included.
struct QdcrParameters {
    Variant first;
    Variant second;
};
CWLCR_EXPORT QdcrParameters qdcrDisplayParameters(const QdcrDefinition &definition, const Variant &varParameter1,
                                                  const Variant &varParameter2);

// The nine table cursors of a display, opened on the caller's database in one fixed order and
// closed when the display ends, whichever way it ends.
class CWLCR_EXPORT QdcrCursors {
public:
    explicit QdcrCursors(db::Database *dbQdf);
    ~QdcrCursors();
    QdcrCursors(const QdcrCursors &) = delete;
    QdcrCursors &operator=(const QdcrCursors &) = delete;

    std::unique_ptr<db::TableCursor> recAccount, recAccountItem, recAccountItemType, recCategory,
        recClassification, recClassificationItem, recClassificationSubItem, recPayee, recSubCategory;

    // Cursors of displays open in the process now; 0 between displays.
    static int openCount();

private:
    void openAll(db::Database *dbQdf);
    void closeAll();
    void open(std::unique_ptr<db::TableCursor> &cursor, db::Database *dbQdf, const char *table);
};

struct QdcrDisplay {
    db::Database *dbQdf = nullptr;
    QdcrCursors *cursors = nullptr;
    QdcrDefinition definition;
    QdcrParameters parameters;
    QDate fromDate;
    QDate toDate;
};

// clsQdf: the one public class of the data file engine. Every caller (the program, the chart and
// report engine, the new-account wizard) creates its own object; the open database belongs to
// the caller and is passed to every call. The date format is one value for the whole process.
#pragma once

#include "cwlf_export.h"
#include "qdferrors.h"

#include "db/database.h"
#include "db/recordset.h"
#include "variant/variant.h"

#include <QDate>
#include <QFont>
#include <QString>
#include <memory>

class CWLF_EXPORT clsQdf {
public:
    clsQdf();
    ~clsQdf();
    clsQdf(const clsQdf &) = delete;
    clsQdf &operator=(const clsQdf &) = delete;

    // ---- Date and text utilities ----

    // ---- Lookups ----

private:
    QString mstrPassword;   // the user password of the file last opened, created or re-protected
};

// frmAddToFavorites ("Add to Favorites"): stores a copy of one definition's settings as a
// favourite, under a new name or over the favourite of the same name (letter case counts) after
// asking. A new name passes the engine's name rule (clsQdf::NameRefusal) first. A source row that
// is gone closes the dialog before it shows. Cancel is false once a favourite was written. A
// write that fails (but for a full table) keeps the dialog open with the name typed.
#pragma once

#include "cwlcr_export.h"

#include "db/database.h"
#include "db/recordset.h"
#include "ui/prepareddialog.h"
#include "variant/variant.h"

class PickList;
class clsQdf;
class QLabel;
class QPushButton;

class CWLCR_EXPORT frmAddToFavorites : public PreparedDialog {
    Q_OBJECT
public:
    explicit frmAddToFavorites(QWidget *parent = nullptr);

    qint32 ChartReportSubTypeNumber = 0;
    db::TableCursor *ChartReportSubTypeRec = nullptr;
    QString DefaultName;
    db::Database *QdfDb = nullptr;
    // The engine's data file engine object for lookups and dates (its own one when not given).
    clsQdf *objQdf = nullptr;
    Variant Parameter1 = Variant::null();
    Variant Parameter2 = Variant::null();
    bool Cancel = true;

    QLabel *lblDescription = nullptr;
    QLabel *lblName = nullptr;
    PickList *cboName = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool prepare() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cmdOK_Click();
    void trimName();
};

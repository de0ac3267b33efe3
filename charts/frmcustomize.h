// frmCustomize ("Customize Report/Chart"): edits one definition's kind (chart or report), chart
// type, legend, title and date range. The fields open with what the kind allows enabled; the date
// fields follow the chosen range through the shared resolver, today read once per handler, and a
// field that becomes editable keeps its text. Leaving the extra number or a date field checks it,
// but not on the way to Cancel; OK checks the fields in order and stops at the first refusal.
// OK and Reset each write the row once, with one record operation; Customized tells the caller
// that something was written; a write that fails keeps the dialog open as it was, to be tried
// again. A definition that is gone closes the dialog before it shows.
#pragma once

#include "cwlcr_export.h"

#include "db/database.h"
#include "db/recordset.h"
#include "ui/prepareddialog.h"

#include <QDate>
#include <array>
#include <optional>

class FieldCommitController;
class PickList;
class clsQdf;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CWLCR_EXPORT frmCustomize : public PreparedDialog {
    Q_OBJECT
public:
    explicit frmCustomize(QWidget *parent = nullptr);
    ~frmCustomize() override;

    qint32 ChartReportSubTypeNumber = 0;
    db::TableCursor *ChartReportSubTypeRec = nullptr;
    db::Database *QdfDb = nullptr;
    // The engine's data file engine object for lookups and dates (its own one when not given).
    clsQdf *objQdf = nullptr;
    bool Customized = false;

    QGroupBox *fraChartOrReportType = nullptr;
    std::array<QRadioButton *, 2> optChartOrReportType{};
    QGroupBox *fraChartType = nullptr;
    std::array<QRadioButton *, 3> optChartType{};
    QCheckBox *chkLegend = nullptr;
    QLabel *lblTitle = nullptr;
    QLineEdit *txtTitle = nullptr;
    QGroupBox *fraDateRange = nullptr;
    QLabel *lblRange = nullptr;
    PickList *cboRange = nullptr;
    std::array<QLabel *, 2> lblDateRangeExtInfo{};
    QLineEdit *txtDateRangeExtInfo = nullptr;
    QLabel *lblFrom = nullptr;
    QLineEdit *txtFrom = nullptr;
    QLabel *lblTo = nullptr;
    QLineEdit *txtTo = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdReset = nullptr;

    // The handlers, public for the tests that drive the dialog without showing it.
    void cboRange_Click();
    bool IsCustomizeInputValid();
    void cmdOK_Click();
    void cmdReset_Click();

    // The extra number as a whole number 1 to 32767 (halves to the even one), or none.
    static std::optional<qint32> ExtraNumber(const QString &text);

protected:
    bool prepare() override;

private:
    void keepFramesClearOfCaptions();
    bool extInfoLeft();
    bool dateLeft(QLineEdit *box);
    bool titleLeft();
    qint32 selectedRangeType() const;
    // The from date of "Last Several Days/Months" for n, or none when it would fall before the
    // earliest date.
    std::optional<QDate> fromForCount(qint32 t, qint32 n, const QDate &today) const;
    void refuse(QLineEdit *box, const QString &message);
    QString formatted(const QDate &date) const;

    FieldCommitController *m_commit = nullptr;
    qint32 m_attr = 0;
    bool m_reserved = false;
};

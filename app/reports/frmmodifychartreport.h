// frmModifyChartReport ("Rename Report&Chart"): gives a favourite chart or report definition a
// new name, in the manner of the other rename dialogs. Input ChartReportSubTypeNumber; output
// Cancel, false once a new name was stored. A definition gone meanwhile closes it at once.
#pragma once

#include "payees/renamedialog.h"

class frmModifyChartReport : public RenameDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    explicit frmModifyChartReport(QWidget *parent = nullptr);

    qint32 ChartReportSubTypeNumber = 0;

protected:
    std::optional<QString> readRecord() override;
    void write(const QString &newName) override;
    std::optional<QString> refusal(long errorNumber, const QString &newName) const override;
    QString emptyNameMessage() const override;
    QString failureMessage() const override;
};

// Puts the rename dialog and the engine's Customize and Add to Favorites dialogs in the dialog
// seam (a name a test holds already is left to it).
void RegisterChartReportDialogs();

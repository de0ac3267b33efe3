/*
 * Supplies the rename dialog for chart and report definitions and registers it with two engine
 * dialogs under names that callers open them by. The base class runs the dialog and calls the
 * overrides here to read the old name, store the new one and word the messages. The registered
 * openers turn a map of inputs into a map with a single result, and without a QApplication they
 * report that nothing was done.
 */
#include "reports/frmmodifychartreport.h"

#include "reports/reservedchart.h"
#include "shell/globals.h"

#include "clsqdcr.h"
#include "clsqdf.h"
#include "qdferrors.h"
#include "ui/modaldialogs.h"

#include <QApplication>
#include <QLabel>

const QString frmModifyChartReport::kDialogName = QStringLiteral("frmModifyChartReport");

frmModifyChartReport::frmModifyChartReport(QWidget *parent)
    : RenameDialog(parent, {"frmModifyChartReport", "Rename Report/Chart", 4605, 1545, "ChartReportSubType",
                            "ChartReportSubTypeName", "chart or report name", 3315, 540, 480, 2100, 1020})
{
    // The old name's title label belongs to the base class, so it can be placed only after the
    // base constructor has run.
    place(lblOldNameTitle, 120, 120, 975, 195);
}

// Gives nothing when no file's recordset is there or the number has no row, which tells the base
// class that there is nothing to rename.
std::optional<QString> frmModifyChartReport::readRecord()
{
    if (!grecChartReportSubType)
        return std::nullopt;
    grecChartReportSubType->SetIndex(QStringLiteral("PrimaryIndex"));
    grecChartReportSubType->Seek({Variant(ChartReportSubTypeNumber)});
    if (grecChartReportSubType->NoMatch())
        return std::nullopt;
    return grecChartReportSubType->Fields(QStringLiteral("ChartReportSubTypeName")).toString();
}

void frmModifyChartReport::write(const QString &newName)
{
    // A local Variant is needed because the engine call takes the key by address. The kind and
    // group arguments are the None values; the new name is the one value handed over for storing.
    Variant number = Variant::fromLong(ChartReportSubTypeNumber);
    Qdf().ModifyChartReportSubTypeTableRecord(qdfMTRTEdit, gdbQdf.get(), grecChartReportSubType.get(), &number,
                                              qdfCRSTANone, qdfCRTNone, Variant(newName));
}

std::optional<QString> frmModifyChartReport::refusal(long errorNumber, const QString &newName) const
{
    // Only a name clash gets its own text; for other errors the empty result leaves the message to
    // the base class.
    if (errorNumber != qdfENNameIsBeingUsed)
        return std::nullopt;
    return QStringLiteral("Another report or chart in ") + Quoted(QStringLiteral("My Favorites"))
           + QStringLiteral(" is already named ") + Quoted(newName) + QStringLiteral(". Please enter another name.");
}

QString frmModifyChartReport::emptyNameMessage() const
{
    return QStringLiteral("The report/chart name cannot be empty.");
}

QString frmModifyChartReport::failureMessage() const
{
    return QStringLiteral("Cannot rename the report/chart. Please contact us.");
}

namespace {

// A missing map entry arrives as an invalid QVariant, and toInt() would make it 0, a number like
// any other. Testing first keeps "no parameter" apart from a parameter of 0.
Variant asVariant(const QVariant &value)
{
    return value.isValid() && !value.isNull() ? Variant(value.toInt()) : Variant::null();
}

// Registers a name only while it is free, so calling RegisterChartReportDialogs() again changes
// nothing.
void add(const QString &name, ModalDialogs::Opener opener)
{
    if (!ModalDialogs::isRegistered(name))
        ModalDialogs::registerDialog(name, std::move(opener));
}

}  // namespace

void RegisterChartReportDialogs()
{
    // The engine's two dialogs on one definition; the caller draws again what they changed.
    add(QStringLiteral("frmCustomizeChartReport"), [](const QVariantMap &inputs, QWidget *) {
        // The cast fails under a plain QCoreApplication, where widgets cannot be shown. The answer
        // is then the same as for a dialog closed without a change.
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()) || !grecChartReportSubType)
            return QVariantMap{{QStringLiteral("Customized"), false}};
        const bool customized = AppQdcr().CustomizeChartReport(
            gdbQdf.get(), *grecChartReportSubType, inputs.value(QStringLiteral("ChartReportSubTypeNumber")).toInt(),
            nullptr, nullptr);
        return QVariantMap{{QStringLiteral("Customized"), customized}};
    });
    add(QStringLiteral("frmAddToFavorites"), [](const QVariantMap &inputs, QWidget *) {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()) || !grecChartReportSubType)
            return QVariantMap{{QStringLiteral("Cancel"), true}};
        const bool added = AppQdcr().AddToFavorites(
            gdbQdf.get(), *grecChartReportSubType, inputs.value(QStringLiteral("ChartReportSubTypeNumber")).toInt(),
            inputs.value(QStringLiteral("DefaultName")).toString(),
            asVariant(inputs.value(QStringLiteral("Parameter1"))), asVariant(inputs.value(QStringLiteral("Parameter2"))));
        // The engine reports whether a favourite was added, while callers expect Cancel, hence the
        // negation.
        return QVariantMap{{QStringLiteral("Cancel"), !added}};
    });
    add(frmModifyChartReport::kDialogName, [](const QVariantMap &inputs, QWidget *owner) {
        // Without a window system nobody can answer: nothing is done.
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return QVariantMap{{QStringLiteral("Cancel"), true}};
        frmModifyChartReport dialog(owner);
        // The number must be set before exec(), since readRecord() seeks with it; Cancel is read
        // once exec() has returned.
        dialog.ChartReportSubTypeNumber = inputs.value(QStringLiteral("ChartReportSubTypeNumber")).toInt();
        dialog.exec();
        return QVariantMap{{QStringLiteral("Cancel"), dialog.Cancel}};
    });
}

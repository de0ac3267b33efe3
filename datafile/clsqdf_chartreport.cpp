// Stored chart and report definitions (ChartReportSubType rows): the built-in definitions made
// with the file, which are customised but never renamed or deleted, and the user's favourites.
// Every setting is judged against what the row's kind allows (GetChartReportSubTypeInfo) and what
// its date range takes (GetDateRangeTypeInfo), so that the chart and report engine never meets a
// definition it cannot draw.
#include "clsqdf.h"

#include "qdfrecordop.h"

#include <optional>
#include <utility>

namespace {

constexpr qint32 kNone = 255;   // "no value" of every enumeration here, and "unchanged" as an argument

const QString kAttrField = QStringLiteral("ChartReportSubTypeAttr");
const QString kFamilyField = QStringLiteral("ChartReportType");
const QString kNameField = QStringLiteral("ChartReportSubTypeName");
const QString kChartTypeField = QStringLiteral("ChartType");
const QString kLegendField = QStringLiteral("Legend");
const QString kTitleField = QStringLiteral("Title");
const QString kRangeField = QStringLiteral("DateRangeType");
const QString kExtInfoField = QStringLiteral("DateRangeExtInfo");
const QString kFromField = QStringLiteral("FromDate");
const QString kToField = QStringLiteral("ToDate");
const QString kParameter1Field = QStringLiteral("Parameter1");
const QString kParameter2Field = QStringLiteral("Parameter2");

bool isFavouriteWithRecord(qint32 family, qint32 attr)
{
    return family == qdfCRTMyFavorites && attr >= qdfCRSTARESAccountBalance && attr <= qdfCRSTARESClassificationActivity;
}

}  // namespace

class clsQdf::ChartReportSubTypeOperation : public QdfRecordOperation {
public:
    // The arguments of one call, beside the modify type, the database, the cursor and the number.
    struct Arguments {
        qint32 attr;
        qint32 family;
        Variant name;
        qint32 chartOrReport;
        qint32 chartType;
        Variant legend;
        Variant title;
        qint32 dateRange;
        Variant extInfo;
        Variant fromDate;
        Variant toDate;
        Variant parameter1;
        Variant parameter2;
        Variant comment;
    };

    ChartReportSubTypeOperation(const clsQdf &qdf, qint32 lngModifyType, db::Database *dbQdf, db::TableCursor *rec,
                                Variant *varNumber, Arguments arguments)
        : QdfRecordOperation(QStringLiteral("ChartReportSubType"), lngModifyType, dbQdf, rec, varNumber),
          m_qdf(qdf), m_args(std::move(arguments))
    {
    }

protected:
    void checkNewArguments() override
    {
        if (m_args.attr == kNone || m_args.attr == qdfCRSTAUser || m_args.chartOrReport == kNone)
            raise(qdfENInvalidPara, QStringLiteral("A new definition needs its kind and whether it is a chart or a report."));
        if (!isPassed(m_args.name) || !isPassed(m_args.title))
            raise(qdfENWantingPara, QStringLiteral("A new definition needs a name and a title."));
    }

    void initNewRow(db::TableCursor &rec, qint32 number) override
    {
        QdfRecordOperation::initNewRow(rec, number);
        rec.SetField(kLegendField, Variant(false));
        rec.SetField(kExtInfoField, Variant(1));
    }

    // The built-in definitions are part of every file; only the user's favourites may go.
    void checkReservedRow(db::TableCursor &rec) override
    {
        if (modifyType() != qdfMTRTDel && modifyType() != qdfMTRTIfCanDel)
            return;
        if (rec.Fields(kFamilyField).toLong() != qdfCRTMyFavorites)
            raise(qdfENRecordIsReserved, QStringLiteral("Only a favourite can be deleted."));
    }

    void readStoredValues(db::TableCursor &rec) override
    {
        m_storedAttr = rec.Fields(kAttrField).toLong();
        m_storedFamily = rec.Fields(kFamilyField).toLong();
        m_reserved = m_storedFamily == qdfCRTReserved;
        m_storedName = rec.Fields(kNameField).toString();
        m_storedTitle = rec.Fields(kTitleField).toString();
    }

    // Each value is set into the pending row as soon as it passes, so that later steps judge
    // the row as it will be stored (the range, the dates and the parameters, passed or kept).
    void writeFields(db::TableCursor &rec) override
    {
        const bool edit = modifyType() == qdfMTRTEdit;

        const qint32 attr = writeAttr(rec, edit);
        const qint32 defaultChartType =
            m_qdf.GetChartReportSubTypeInfo(qdfChartReportSubTypeDefaultChartType, attr).toLong();

        // A new row of a kind without a chart or without a range stores "none" whatever is passed.
        qint32 chartType = m_args.chartType;
        qint32 dateRange = m_args.dateRange;
        if (!edit) {
            chartType = newRowSetting(rec, kChartTypeField, defaultChartType, chartType, "chart type");
            const qint32 defaultRange =
                m_qdf.GetChartReportSubTypeInfo(qdfChartReportSubTypeDefaultDateRangeType, attr).toLong();
            dateRange = newRowSetting(rec, kRangeField, defaultRange, dateRange, "date range");
        }

        const std::optional<qint32> family = writeFamily(rec, edit);
        writeName(rec, edit, family);

        if (m_args.chartOrReport != kNone) {
            if ((m_args.chartOrReport != qdfCORTChart && m_args.chartOrReport != qdfCORTReport)
                || !allows(qdfChartReportSubTypeIfCanBeChartOrReportType, attr, m_args.chartOrReport))
                raise(qdfENInvalidPara, QStringLiteral("This kind cannot be shown that way."));
            rec.SetField(QStringLiteral("ChartOrReportType"), Variant(m_args.chartOrReport));
        }

        if (chartType != kNone) {
            if (!IsValidChartType(chartType) || !allows(qdfChartReportSubTypeIfCanBeChartType, attr, chartType))
                raise(qdfENInvalidPara, QStringLiteral("This kind cannot be drawn as that chart type."));
            rec.SetField(kChartTypeField, Variant(chartType));
        }

        if (defaultChartType == kNone) {
            rec.SetField(kLegendField, Variant(false));   // nothing to put a legend on
        } else if (isPassed(m_args.legend)) {
            bool legend = false;
            try {
                legend = m_args.legend.toBool();
            } catch (const CwlError &) {
                raise(qdfENInvalidPara, QStringLiteral("The legend setting is not a truth value."));
            }
            rec.SetField(kLegendField, Variant(legend));
        }

        if (isPassed(m_args.title)) {
            const QString title = textArgument(m_args.title, QStringLiteral("title"));
            if (title.isEmpty())
                raise(qdfENChartReportSubTypeTitleCannotBeEmpty, QStringLiteral("The title is empty."));
            if (edit && title != m_storedTitle && !allows(qdfChartReportSubTypeIfCanChangeTitle, attr, 0))
                raise(qdfENRecordIsReserved, QStringLiteral("The title of this chart is fixed."));
            rec.SetField(kTitleField, Variant(title));
        }

        if (dateRange != kNone) {
            if (!IsValidDateRangeType(dateRange) || !allows(qdfChartReportSubTypeIfCanBeDateRangeType, attr, dateRange))
                raise(qdfENInvalidPara, QStringLiteral("This kind cannot take that date range."));
            rec.SetField(kRangeField, Variant(dateRange));
        }
        writeRangeInputs(rec);

        writeParameters(rec, family.value_or(kNone), attr);
        writeOptionalText(rec, QStringLiteral("Comment"), m_args.comment);
    }

    // Nothing refers to a definition.
    std::vector<QString> deleteStatements() const override
    {
        return {QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportSubTypeNumber=?")};
    }

private:
    // A kind is fixed once the row exists: an edit may only repeat it.
    qint32 writeAttr(db::TableCursor &rec, bool edit) const
    {
        qint32 attr = m_args.attr;
        if (attr == kNone) {
            attr = m_storedAttr;   // only an edit gets here: a New refuses 255 before
        } else if (!IsValidChartReportSubTypeAttr(attr) || attr == qdfCRSTAUser || (edit && attr != m_storedAttr)) {
            raise(qdfENInvalidPara, QStringLiteral("%1 is not the kind of this definition.").arg(attr));
        }
        rec.SetField(kAttrField, Variant(attr));
        return attr;
    }

    // A new row's chart type or range: required where the kind has a default, "none" where not.
    static qint32 newRowSetting(db::TableCursor &rec, const QString &field, qint32 kindDefault, qint32 passed,
                                const char *what)
    {
        if (kindDefault != kNone) {
            if (passed == kNone)
                raise(qdfENInvalidPara, QStringLiteral("A new definition of this kind needs a %1.").arg(QLatin1String(what)));
            return passed;
        }
        rec.SetField(field, Variant(static_cast<int>(kNone)));
        return kNone;
    }

    // The family; none on a New that leaves it at 255, which the table's not-null rule then
    // refuses at the write.
    std::optional<qint32> writeFamily(db::TableCursor &rec, bool edit) const
    {
        if (m_args.family == kNone) {
            if (edit)
                return m_storedFamily;
            return std::nullopt;
        }
        if (!IsValidChartReportType(m_args.family) || (edit && m_args.family != m_storedFamily))
            raise(qdfENInvalidPara, QStringLiteral("%1 is not the group of this definition.").arg(m_args.family));
        rec.SetField(kFamilyField, Variant(m_args.family));
        return m_args.family;
    }

    // Names are unique within a family, ignoring letter case; only favourites may be renamed.
    void writeName(db::TableCursor &rec, bool edit, const std::optional<qint32> &family) const
    {
        if (!isPassed(m_args.name))
            return;
        const QString name = nameArgument(m_args.name, QStringLiteral("definition name"));
        const bool changed = !edit || name != m_storedName;
        if (edit && changed && m_storedFamily != qdfCRTMyFavorites)
            raise(qdfENRecordIsReserved, QStringLiteral("Only a favourite can be renamed."));
        // Without a family no row can hold the name in it; the write refuses the row anyway.
        if (changed && family) {
            if (isHeldByAnotherRow(QStringLiteral("ChartReportType_ChartReportSubTypeNameIndex"),
                                   {Variant(*family), Variant(name)}))
                raise(qdfENNameIsBeingUsed, QStringLiteral("The name %1 is in use in this group.").arg(name));
        }
        rec.SetField(kNameField, Variant(name));
    }

    // N and the fixed dates, by the range of the pending row: a range that does not take one
    // stores 1 or Null, whatever is passed; one that takes a date must end up with it.
    void writeRangeInputs(db::TableCursor &rec) const
    {
        const qint32 range = rec.Fields(kRangeField).toLong();
        const bool hasRange = range != kNone;

        if (!hasRange || !rangeTakes(qdfDateRangeTypeIfHasExtInfo, range)) {
            rec.SetField(kExtInfoField, Variant(1));
        } else if (isPassed(m_args.extInfo)) {
            const qint32 n = longArgument(m_args.extInfo, QStringLiteral("number of days or months"));
            if (n < 1 || n > 32767)
                raise(qdfENInvalidPara, QStringLiteral("%1 days or months cannot be shown.").arg(n));
            rec.SetField(kExtInfoField, Variant(n));
        }

        writeRangeDate(rec, kFromField, m_args.fromDate, hasRange && rangeTakes(qdfDateRangeTypeIfHasFromDate, range));
        writeRangeDate(rec, kToField, m_args.toDate, hasRange && rangeTakes(qdfDateRangeTypeIfHasToDate, range));

        const Variant from = rec.Fields(kFromField);
        const Variant to = rec.Fields(kToField);
        if (!from.isNull() && !to.isNull() && to.toDate() < from.toDate())
            raise(qdfENInvalidPara, QStringLiteral("The range ends before it begins."));
    }

    static void writeRangeDate(db::TableCursor &rec, const QString &field, const Variant &value, bool taken)
    {
        if (!taken) {
            rec.SetField(field, Variant::null());
            return;
        }
        if (isPassed(value))
            rec.SetField(field, Variant(dateArgument(value, field).toDate()));   // ranges run by whole days
        if (rec.Fields(field).isNull())
            raise(qdfENInvalidPara, QStringLiteral("The range needs its %1.").arg(field));
    }

    // Only a favourite of a kind about one record keeps the record; every other row names none.
    void writeParameters(db::TableCursor &rec, qint32 family, qint32 attr) const
    {
        if (!isFavouriteWithRecord(family, attr)) {
            rec.SetField(kParameter1Field, Variant::null());
            rec.SetField(kParameter2Field, Variant::null());
            return;
        }

        writeParameter(rec, kParameter1Field, m_args.parameter1);
        const Variant parameter1 = rec.Fields(kParameter1Field);
        if (!parameter1.isNull()) {
            requireRecordOfParameter1(attr, parameter1.toLong());
            rec.SetField(kParameter2Field, Variant::null());   // about one record, never two
            return;
        }

        // Without Parameter1 only the activity of a sub-category or a classification sub-item is left.
        if (attr != qdfCRSTARESCategoryActivity && attr != qdfCRSTARESClassificationActivity)
            raise(qdfENInvalidPara, QStringLiteral("This favourite needs the record it is about."));
        writeParameter(rec, kParameter2Field, m_args.parameter2);
        const Variant parameter2 = rec.Fields(kParameter2Field);
        const QString table = attr == qdfCRSTARESCategoryActivity ? QStringLiteral("SubCategory")
                                                                   : QStringLiteral("ClassificationSubItem");
        if (parameter2.isNull() || !hasRow(table, parameter2.toLong()))
            raise(qdfENInvalidPara, QStringLiteral("This favourite needs the record it is about."));
    }

    static void writeParameter(db::TableCursor &rec, const QString &field, const Variant &value)
    {
        if (!isPassed(value))
            return;
        rec.SetField(field, value.isNull() ? Variant::null() : Variant(longArgument(value, field)));
    }

    void requireRecordOfParameter1(qint32 attr, qint32 number) const
    {
        bool suitable = false;
        switch (attr) {
        case qdfCRSTARESAccountBalance:
            suitable = accountHasBasicType(number, qdfBATFund);
            break;
        case qdfCRSTARESAccountPriceHistory:
            suitable = accountHasBasicType(number, qdfBATInvestment);
            break;
        case qdfCRSTARESAccountItemPriceHistory:
            suitable = hasRow(QStringLiteral("AccountItem"), number);
            break;
        case qdfCRSTARESPayeeActivity:
            suitable = hasRow(QStringLiteral("Payee"), number);
            break;
        case qdfCRSTARESCategoryActivity:
            suitable = hasRow(QStringLiteral("Category"), number);
            break;
        default:
            suitable = hasRow(QStringLiteral("ClassificationItem"), number);
            break;
        }
        if (!suitable)
            raise(qdfENInvalidPara, QStringLiteral("The favourite names no suitable record (%1).").arg(number));
    }

    bool hasRow(const QString &table, qint32 number) const
    {
        std::unique_ptr<db::TableCursor> check = openCheckCursor(table, QStringLiteral("PrimaryIndex"));
        check->Seek({Variant::fromLong(number)});
        const bool found = !check->NoMatch();
        check->Close();
        return found;
    }

    bool accountHasBasicType(qint32 number, qint32 basicTypeBit) const
    {
        std::unique_ptr<db::TableCursor> check = openCheckCursor(QStringLiteral("Account"), QStringLiteral("PrimaryIndex"));
        check->Seek({Variant::fromLong(number)});
        if (check->NoMatch())
            return false;
        const qint32 accountType = check->Fields(QStringLiteral("AccountType")).toLong();
        check->Close();
        const qint32 basic = m_qdf.GetAccountTypeInfo(qdfAccountTypeBasicAccountType, accountType).toLong();
        return (basic & basicTypeBit) != 0;
    }

    // Only an answer of True allows.
    bool allows(qint32 question, qint32 attr, qint32 value) const
    {
        const Variant answer = m_qdf.GetChartReportSubTypeInfo(question, attr, value, m_reserved);
        return answer.type() == VarType::Boolean && answer.toBool();
    }

    bool rangeTakes(qint32 question, qint32 range) const
    {
        const Variant answer = m_qdf.GetDateRangeTypeInfo(question, range);
        return answer.type() == VarType::Boolean && answer.toBool();
    }

    const clsQdf &m_qdf;
    const Arguments m_args;
    // What an edited row held; a New is judged as no reserved row.
    qint32 m_storedAttr = qdfCRSTAUser;
    qint32 m_storedFamily = kNone;
    bool m_reserved = false;
    QString m_storedName;
    QString m_storedTitle;
};

bool clsQdf::ModifyChartReportSubTypeTableRecord(
    qint32 lngModifyType, db::Database *dbQdf, db::TableCursor *recChartReportSubType,
    Variant *varChartReportSubTypeNumber, qint32 lngChartReportSubTypeAttr, qint32 lngChartReportType,
    const Variant &varChartReportSubTypeName, qint32 lngChartOrReportType, qint32 lngChartType,
    const Variant &varLegend, const Variant &varTitle, qint32 lngDateRangeType, const Variant &varDateRangeExtInfo,
    const Variant &varFromDate, const Variant &varToDate, const Variant &varParameter1, const Variant &varParameter2,
    const Variant &varComment)
{
    ChartReportSubTypeOperation operation(
        *this, lngModifyType, dbQdf, recChartReportSubType, varChartReportSubTypeNumber,
        {lngChartReportSubTypeAttr, lngChartReportType, varChartReportSubTypeName, lngChartOrReportType, lngChartType,
         varLegend, varTitle, lngDateRangeType, varDateRangeExtInfo, varFromDate, varToDate, varParameter1,
         varParameter2, varComment});
    return operation.run();
}

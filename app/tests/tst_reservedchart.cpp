// The reserved chart lookup the pane charts share, and the two tables the reports view and the
// panes meet through: the redraw of each pane chart and the chart view menu.
#include "newfiletemplate.h"

#include "reports/reservedchart.h"

#include "qdfbuiltinchartreports.h"

#include <QTemporaryDir>
#include <QtTest>

class tst_ReservedChart : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        gdbQdf = openCopyOf(newFileTemplate(false), m_dir.filePath(QStringLiteral("Book.cwl")));
        QVERIFY(gdbQdf);
    }
    void cleanup()
    {
        if (gdbQdf)
            Qdf().CloseQdf(gdbQdf.get());
        gdbQdf.reset();
    }

    // Each reserved attribute a pane draws has its definition in a new file; the lookup answers
    // the lowest number of that attribute's reserved rows, and 0 for none or without a file.
    void lookupFindsTheReservedRowOfTheAttribute()
    {
        // Built-in definitions are numbered from -32768 in the order of the built-in table.
        const auto numberInNewFile = [](qint32 attr) {
            const std::vector<QdfBuiltInChartReport> &table = QdfBuiltInChartReports();
            for (std::size_t i = 0; i < table.size(); ++i) {
                if (table[i].attr == attr)
                    return qint32(-32768 + qint32(i));
            }
            return qint32(0);
        };
        for (const qint32 attr : {20, 24, 25, 26, 27, 28, 29, 30}) {
            QVERIFY(numberInNewFile(attr) != 0);
            QCOMPARE(GetReservedChartReportSubTypeNumber(attr), numberInNewFile(attr));
        }

        // A later reserved row of the same attribute does not displace the first.
        gdbQdf->Execute(QStringLiteral("INSERT INTO ChartReportSubType (ChartReportSubTypeNumber, "
                                       "ChartReportSubTypeAttr, ChartReportType, ChartReportSubTypeName, "
                                       "ChartOrReportType, ChartType, Legend, Title, DateRangeType, "
                                       "DateRangeExtInfo) "
                                       "SELECT 100, 28, 5, 'Second', ChartOrReportType, ChartType, Legend, Title, "
                                       "DateRangeType, DateRangeExtInfo FROM ChartReportSubType WHERE ChartReportSubTypeNumber = ?"),
                        {Variant(numberInNewFile(28))});
        QCOMPARE(GetReservedChartReportSubTypeNumber(28), numberInNewFile(28));

        // A favourite (type 6) of the same attribute is no reserved definition.
        gdbQdf->Execute(QStringLiteral("UPDATE ChartReportSubType SET ChartReportType = 6, "
                                       "ChartReportSubTypeName = ChartReportSubTypeName || ChartReportSubTypeNumber "
                                       "WHERE ChartReportSubTypeAttr = 29"));
        QCOMPARE(GetReservedChartReportSubTypeNumber(29), 0);

        Qdf().CloseQdf(gdbQdf.get());
        gdbQdf.reset();
        QCOMPARE(GetReservedChartReportSubTypeNumber(28), 0);
    }

    void paneChartRedrawAndChartViewMenu()
    {
        int redraws = 0;
        QVERIFY(!RedrawPaneChart(28));
        SetPaneChartRedraw(28, [&] { ++redraws; });
        QVERIFY(RedrawPaneChart(28));
        QVERIFY(!RedrawPaneChart(29));
        QCOMPARE(redraws, 1);
        SetPaneChartRedraw(28, nullptr);
        QVERIFY(!RedrawPaneChart(28));
        QCOMPARE(redraws, 1);

        // Nothing shows until the reports view plugs the menu in, nor for definition 0.
        QVERIFY(!PopupChartViewMenu(12, QPoint(5, 5)));
        QList<qint32> shown;
        SetChartViewMenuPopup([&](qint32 number, const QPoint &) { shown << number; });
        QVERIFY(!PopupChartViewMenu(0, QPoint(5, 5)));
        QVERIFY(PopupChartViewMenu(12, QPoint(5, 5)));
        QCOMPARE(shown, QList<qint32>{12});
        SetChartViewMenuPopup(nullptr);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(tst_ReservedChart)
#include "tst_reservedchart.moc"

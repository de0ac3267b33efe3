// One rule for a name wherever a person gives one: the register's payee field, the Payee list's
// New Payee, New Category and Add to Favorites all take a name at its field's limit in any script
// (a Han character or an emoji counts once, as the data file counts it) and all refuse a name with
// a control character in it, with the same message, leaving the file as it was. And a text pasted
// into a limited name box keeps or drops each character the eye sees as one whole: the name
// stored is the name shown.
#include "masterdialogfixture.h"

#include "payees/masterrecorddialogs.h"
#include "register/numberandpayeevalidators.h"
#include "register/picklistfillers.h"
#include "reports/frmmodifychartreport.h"

#include "qdfchartenums.h"
#include "ui/messageboxscript.h"

#include <QClipboard>
#include <QGuiApplication>

#include <functional>

using namespace MasterDialogTest;
using Env = ValidatorTest::DataFileEnvironment;

namespace {

const QString kToned = QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD");   // thumbs up, skin tone: two
const QString kFlag = QString::fromUtf8("\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7");    // two regional letters
// A man, a woman and a girl joined into one picture: five.
const QString kFamily =
    QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7");
const QString kAccented = QString::fromUtf8("e\xCC\x81");                      // a letter and its mark: two
const QString kArabic = QString::fromUtf8("\xD8\xA8\xD9\x8E\xD8\xAA");          // beh with fatha (two), teh
const QString kHebrew = QString::fromUtf8("\xD7\xA9\xD6\xB8\xD7\x81");          // shin, qamats, shin dot: three

void paste(QLineEdit *box, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

QStringList fileRows()
{
    QStringList all;
    for (const char *table : {"Payee", "Category", "ChartReportSubType"})
        all << QString::fromLatin1(table) << Env::rows(QString::fromLatin1(table));
    return all;
}

// One place a name is given: pastes it there as a person would and presses OK (or leaves the
// field); true when the name was taken.
struct Entry {
    const char *where;
    const char *what;   // what the messages call the name
    int limit;
    const char *table;
    const char *field;
    std::function<bool(const QString &name)> enter;
};

bool throughDialog(const QString &dialog, const QVariantMap &inputs, const QString &name)
{
    const Outcome outcome = open(dialog, inputs, [&](QDialog *d) {
        paste(nameEdit(d), name);
        button(d, "cmdOK")->click();
    });
    return outcome.shown && !outcome.hung && !outcome.cancelled();
}

}  // namespace

class NamesTest : public QObject {
    Q_OBJECT

    Env env;

    std::vector<Entry> entries()
    {
        const qint32 source = Env::scalar(QStringLiteral("SELECT ChartReportSubTypeNumber FROM ChartReportSubType "
                                                         "WHERE ChartReportSubTypeAttr = %1 AND ChartReportType "
                                                         "NOT IN (4, 5)")
                                              .arg(qdfCRSTASHWhereTheMoneyGoes));
        return {
            {"the register", "payee name", 32, "Payee", "PayeeName",
             [](const QString &name) {
                 ValidatorTest::FieldWindow window;
                 auto *cboPayee = window.add(new PickList);
                 cboPayee->setSorted(true);
                 if (!window.showActive())
                     return false;
                 FillPayeeCombo(cboPayee, false, 0);
                 cboPayee->setDataChanged(false);
                 paste(cboPayee->lineEdit(), name);
                 window.leave();
                 return ValidatePayeeCombo(cboPayee);
             }},
            {"the Payee list", "payee name", 32, "Payee", "PayeeName",
             [](const QString &name) { return throughDialog(QStringLiteral("frmNewPayee"), {}, name); }},
            {"a category", "category name", 32, "Category", "CategoryName",
             [](const QString &name) {
                 return throughDialog(QStringLiteral("frmNewCategory"), {{"DefaultCategoryType", 1}}, name);
             }},
            {"Add to Favorites", "chart or report name", 64, "ChartReportSubType", "ChartReportSubTypeName",
             [source](const QString &name) {
                 return throughDialog(QStringLiteral("frmAddToFavorites"),
                                      {{"ChartReportSubTypeNumber", source}, {"DefaultName", QString()}}, name);
             }},
        };
    }

    static int stored(const Entry &entry, const QString &name)
    {
        std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                .arg(QLatin1String(entry.table), QLatin1String(entry.field)),
            {Variant(name)});
        return rs->Fields(0).toLong();
    }

private slots:
    void initTestCase()
    {
        env.setUp();
        RegisterMasterRecordDialogs();
        RegisterChartReportDialogs();
    }
    void cleanupTestCase() { env.tearDown(); }
    void init()
    {
        env.openNewDataFile();
        setProgramGlobals();
    }

    void everyPlaceTakesOrRefusesANameAlike_data()
    {
        QTest::addColumn<QString>("unit");   // repeated up to the limit
        QTest::addColumn<QString>("name");   // or the name itself
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Latin letters at the limit") << QStringLiteral("n") << QString() << true;
        QTest::newRow("Han characters at the limit") << QString::fromUtf8("\xE9\x9D\xA2") << QString() << true;
        QTest::newRow("emoji at the limit") << QString::fromUtf8("\xF0\x9F\x98\x80") << QString() << true;
        QTest::newRow("a tab") << QString() << QStringLiteral("Rent\tHome") << false;
        QTest::newRow("a line break") << QString() << QStringLiteral("Rent\nHome") << false;
        QTest::newRow("an escape") << QString() << QStringLiteral("Rent\x1B" "Home") << false;
    }

    void everyPlaceTakesOrRefusesANameAlike()
    {
        QFETCH(QString, unit);
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        for (const Entry &entry : entries()) {
            const QString given = unit.isEmpty() ? name : unit.repeated(entry.limit);
            const QStringList before = fileRows();
            const int had = stored(entry, given);
            MessageBoxScript boxes;
            const bool taken = entry.enter(given);
            QVERIFY2(taken == accepted, entry.where);
            if (accepted) {
                QVERIFY2(boxes.asked().isEmpty(), entry.where);
                QVERIFY2(stored(entry, given) == had + 1, entry.where);
                continue;
            }
            QCOMPARE(boxes.asked().size(), 1);
            QCOMPARE(boxes.lastText(), QStringLiteral("The %1 cannot contain a tab, a line break or any other control "
                                                      "character. Please enter another name.")
                                           .arg(QLatin1String(entry.what)));
            QCOMPARE(boxes.asked().first().icon, Msg::Exclamation);
            QVERIFY2(fileRows() == before, entry.where);
        }
    }

    // Pasted at the end of a payee name that leaves room for two or three characters.
    void pastedNameIsStoredAsShown_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        const QString a = QStringLiteral("a");
        for (const int room : {2, 3}) {
            const bool three = room == 3;
            const auto row = [room](const char *what) -> QTestData & {
                return QTest::addRow("room for %d: %s", room, what);
            };
            row("toned emoji") << room << a + kToned << (three ? a + kToned : a);
            row("flag") << room << a + kFlag << (three ? a + kFlag : a);
            row("family with joiners") << room << a + kFamily << a;
            row("combining mark") << room << a + kAccented + a << (three ? a + kAccented : a);
            row("Arabic with its vowel marks") << room << kArabic << (three ? kArabic : kArabic.left(2));
            row("Hebrew with its points") << room << kHebrew + kHebrew << (three ? kHebrew : QString());
        }
    }

    void pastedNameIsStoredAsShown()
    {
        QFETCH(int, room);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        // Emoji, two UTF-16 units each, so that the units left are as few as the characters left.
        const QString start = QString::fromUtf8("\xF0\x9F\x98\x80").repeated(32 - room);
        QString shown;
        const Outcome outcome = open(QStringLiteral("frmNewPayee"), {{"DefaultName", start}}, [&](QDialog *d) {
            QLineEdit *box = nameEdit(d);
            box->setFocus();
            box->end(false);
            paste(box, pasted);
            shown = box->text();
            button(d, "cmdOK")->click();
        });
        QVERIFY(!outcome.cancelled());
        QCOMPARE(shown, start + kept);
        std::unique_ptr<db::Recordset> rs =
            gdbQdf->OpenRecordset(QStringLiteral("SELECT PayeeName FROM Payee WHERE PayeeNumber = %1")
                                      .arg(outcome.number(QStringLiteral("PayeeNumber"))));
        QCOMPARE(rs->Fields(0).toString(), shown);
    }
};

QTEST_MAIN(NamesTest)
#include "tst_names.moc"

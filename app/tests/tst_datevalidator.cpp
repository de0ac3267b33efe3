// The date validator through a real line edit: typed dates read in the program's date format,
// the bounds 1 January 1900 to 31 December 2200, the latest valid date as no date, and the
// warning with its examples.
#include "register/datevalidator.h"
#include "validatortestfixture.h"

#include "clsqdf.h"
#include "ui/messageboxscript.h"

#include <QTest>

#include <memory>

using ValidatorTest::fill;

// Every test gets a fresh window with one line edit: init() builds it and cleanup() destroys it,
// so date is valid only between the two. The tests put text into date, call ValidateDateText() on
// it and look at the returned answer, the text left in the field and the message boxes asked.
class DateValidatorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ValidatorTest::FieldWindow> window;
    QLineEdit *date = nullptr;

private slots:
    void initTestCase() { ValidatorTest::setProgramTitle(); }

    void init()
    {
        // The format is kept outside the window, so a test that switched to yyyy-mm-dd would
        // otherwise leave it to the next one.
        Qdf().SetQdfDateFormat(QStringLiteral("M/d/yyyy"));
        window = std::make_unique<ValidatorTest::FieldWindow>();
        date = window->addLineEdit();
        QVERIFY(window->showActive());
    }

    void cleanup() { window.reset(); }

    void typedDateIsReadAndRewritten_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("shown");

        // The columns are declared as QString, and QFETCH() needs exactly the declared type, so
        // the literals are converted here.
        const auto row = [](const char *name, const char *format, const char *typed, bool accepted,
                            const char *shown) {
            QTest::newRow(name) << QString::fromLatin1(format) << QString::fromLatin1(typed) << accepted
                                << QString::fromLatin1(shown);
        };
        row("empty is no date", "M/d/yyyy", "", true, "");
        row("blanks are no date", "M/d/yyyy", "   ", true, "");
        row("latest valid date is no date", "M/d/yyyy", "12/31/9999", true, "");
        row("lower bound", "M/d/yyyy", "1/1/1900", true, "1/1/1900");
        row("upper bound", "M/d/yyyy", "12/31/2200", true, "12/31/2200");
        row("day before lower bound", "M/d/yyyy", "12/31/1899", false, "12/31/1899");
        row("day after upper bound", "M/d/yyyy", "1/1/2201", false, "1/1/2201");
        row("two-digit year below 30", "M/d/yyyy", "5/3/05", true, "5/3/2005");
        // The century turns at 30: 05 becomes 2005, while 45 becomes 1945.
        row("two-digit year from 30", "M/d/yyyy", "5/3/45", true, "5/3/1945");
        row("one-digit year", "M/d/yyyy", "5/3/9", true, "5/3/2009");
        // Three digits get no century: 999 is the year 999, which lies below 1900 and is refused.
        row("three-digit year is itself", "M/d/yyyy", "5/3/999", false, "5/3/999");
        row("leading zeros", "M/d/yyyy", "05/03/2005", true, "5/3/2005");
        row("blanks trimmed", "M/d/yyyy", "  5/3/2005 ", true, "5/3/2005");
        row("time of day dropped", "M/d/yyyy", "5/3/2005 14:30", true, "5/3/2005");
        // February 2005 has 28 days, so day 30 is two days past its end and becomes 2 March.
        row("day past month end carries", "M/d/yyyy", "2/30/2005", true, "3/2/2005");
        row("no year", "M/d/yyyy", "5/3", false, "5/3");
        row("not a date", "M/d/yyyy", "abc", false, "abc");
        row("part too large", "M/d/yyyy", "5/3/40000", false, "5/3/40000");
        row("year first", "yyyy-mm-dd", "2005-5-3", true, "2005-05-03");
        row("year first two-digit year", "yyyy-mm-dd", "05-5-3", true, "2005-05-03");
        // Refused text stays as typed: 2201-1-1 is not padded to 2201-01-01.
        row("year first beyond bound", "yyyy-mm-dd", "2201-1-1", false, "2201-1-1");
    }

    void typedDateIsReadAndRewritten()
    {
        QFETCH(QString, format);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, shown);

        Qdf().SetQdfDateFormat(format);
        // A field that was merely filled passes unread, as unchangedFieldIsAcceptedUntouched()
        // shows, so the text under test has to be typed over this date. It also gives the empty
        // row something to remove.
        fill(date, QStringLiteral("1/1/2000"));
        window->type(date, typed);
        MessageBoxScript boxes;
        QCOMPARE(ValidateDateText(date), accepted);
        QCOMPARE(date->text(), shown);
        QCOMPARE(boxes.asked().size(), accepted ? 0 : 1);
        if (!accepted) {
            QCOMPARE(boxes.asked().first().icon, Msg::Exclamation);
            QCOMPARE(boxes.asked().first().title, QStringLiteral("Coinwell"));
            // After a refusal the field has the focus and its whole text is selected, so the next
            // key typed replaces it.
            QCOMPARE(QApplication::focusWidget(), date);
            QCOMPARE(date->selectedText(), shown);
        }
    }

    void warningShowsExamplesInDateFormat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // The first of October shows the order of the parts and the padding: its day is 1 in the
        // first format and 01 in the second.
        QTest::newRow("month first") << "M/d/yyyy" << "10/1/2000" << "10/1/1999";
        QTest::newRow("year first") << "yyyy-mm-dd" << "2000-10-01" << "1999-10-01";
    }

    void warningShowsExamplesInDateFormat()
    {
        QFETCH(QString, format);
        QFETCH(QString, first);
        QFETCH(QString, second);

        Qdf().SetQdfDateFormat(format);
        window->type(date, QStringLiteral("abc"));
        MessageBoxScript boxes;
        QVERIFY(!ValidateDateText(date));
        QCOMPARE(boxes.lastText(),
                 QStringLiteral("Please enter a valid date, such as \"%1\" or \"%2\". Type the year with four "
                                "digits; the years 1930 to 1999 can also be typed as 30 to 99, and the years 2000 to "
                                "2029 as 0 to 29.")
                     .arg(first, second));
    }

    void unchangedFieldIsAcceptedUntouched()
    {
        // The outer blanks matter: had the text been read, they would have been trimmed or the
        // warning asked.
        fill(date, QStringLiteral("  not a date "));
        MessageBoxScript boxes;
        QVERIFY(ValidateDateText(date));
        QCOMPARE(date->text(), QStringLiteral("  not a date "));
        QCOMPARE(boxes.asked().size(), 0);
    }
};

QTEST_MAIN(DateValidatorTest)
#include "tst_datevalidator.moc"

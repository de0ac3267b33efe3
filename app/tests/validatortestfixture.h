// What the validator tests share: a window of real fields that can take the focus offscreen,
// typing into a field the way a person does (so its changed flag is set), filling it the way an
// editor does (flag cleared afterwards), and the program title that every warning carries; for
// the combo validators also a new data file open as the program's file (shared cursors and
// per-file constants as after an open), a private settings file, records made through the data
// file engine, a picture of the file's rows to prove that a refusal wrote nothing, and fake
// dialogs registered through the dialog seam that record what they were asked.
#pragma once

#include "newfiletemplate.h"

#include "clsqdf.h"
#include "shell/datafileopen.h"
#include "shell/globals.h"
#include "qdfaccesskey.h"

#include "db/recordset.h"
#include "ui/changedflag.h"
#include "ui/modaldialogs.h"
#include "ui/picklist.h"
#include "ui/settingsstore.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace ValidatorTest {

inline void setProgramTitle()
{
    strAppTitle = QStringLiteral("Coinwell");
}

// Whether the focus is on field or inside it (an editable pick list's text box).
inline bool hasFocus(const QWidget *field)
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == field || field->isAncestorOf(focus));
}

// A field filled by the program: its changed flag is clear afterwards.
inline void fill(QWidget *field, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->setText(text);
    ChangedFlag::of(field)->clear();
}

// A top-level window whose fields can hold the focus; shown and active on the offscreen platform.
class FieldWindow : public QWidget {
public:
    FieldWindow()
    {
        m_layout = new QVBoxLayout(this);
        elsewhere = addLineEdit();
    }

    QLineEdit *addLineEdit()
    {
        auto *edit = new QLineEdit(this);
        ChangedFlag::of(edit);   // attached at creation, as the editors do, so no change is missed
        m_layout->addWidget(edit);
        return edit;
    }

    template <typename Field>
    Field *add(Field *field)
    {
        field->setParent(this);
        ChangedFlag::of(field);
        m_layout->addWidget(field);
        return field;
    }

    bool showActive()
    {
        show();
        QApplication::setActiveWindow(this);
        return QTest::qWaitForWindowActive(this);
    }

    // Types text into an empty field as a person does, then moves the focus away, as leaving it.
    void type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        if (!field->text().isEmpty()) {
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
        }
        QTest::keyClicks(field, text);
        leave();
    }

    // The same for the text of an editable pick list.
    void type(PickList *field, const QString &text)
    {
        field->setFocus();
        field->lineEdit()->selectAll();
        if (!field->Text().isEmpty())
            QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(field->lineEdit(), text);
        leave();
    }

    void leave() { elsewhere->setFocus(); }

    QLineEdit *elsewhere = nullptr;

private:
    QVBoxLayout *m_layout = nullptr;
};


class DataFileEnvironment {
public:
    void setUp()
    {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
        SettingsStore::setFile(m_dir.filePath(QStringLiteral("settings.ini")));
        setProgramTitle();
    }

    void tearDown()
    {
        closeDataFile();
        SettingsStore::setFile(QString());
    }

    // A new data file with the default categories (a copy of one made once per test program),
    // open as the program's file.
    void openNewDataFile()
    {
        closeDataFile();
        const QString path = m_dir.filePath(QStringLiteral("Fields%1.cwl").arg(++m_files));
        gdbQdf = openCopyOf(newFileTemplate(true), path);
        QVERIFY2(gdbQdf, qPrintable(path));
        SetGlobalRecordsets(true);
        ReadPerFileConstants();
        QFile::remove(m_dir.filePath(QStringLiteral("settings.ini")));
    }

    static void closeDataFile()
    {
        if (!gdbQdf)
            return;
        SetGlobalRecordsets(false);
        Qdf().CloseQdf(gdbQdf.get());
        gdbQdf.reset();
    }

    // ---- Records, made as the program makes them ----

    static qint32 addPayee(const QString &name)
    {
        Variant number;
        Qdf().ModifyPayeeTableRecord(qdfMTRTNew, gdbQdf.get(), grecPayee.get(), &number, Variant(name));
        return number.toLong();
    }

    static qint32 addAccount(qint32 accountType, const QString &name, const Variant &nextCheckNumber = Variant::missing())
    {
        Variant number;
        Qdf().ModifyAccountTableRecord(qdfMTRTNew, gdbQdf.get(), grecAccount.get(), &number, accountType, Variant(name),
                                       Variant::missing(), Variant::missing(), Variant::missing(), Variant::missing(),
                                       Variant::missing(), Variant::missing(), Variant::missing(), Variant::missing(),
                                       Variant::missing(), Variant::missing(), Variant::missing(), Variant::missing(),
                                       nextCheckNumber);
        return number.toLong();
    }

    // An investment of the typeOrdinal-th investment type (names are unique within a type).
    static qint32 addAccountItem(const QString &name, int typeOrdinal = 0)
    {
        const qint32 type =
            scalar(QStringLiteral("SELECT AccountItemTypeNumber FROM AccountItemType WHERE BasicAccountType=%1 "
                                  "ORDER BY AccountItemTypeNumber LIMIT 1 OFFSET %2")
                       .arg(qdfBATInvestment)
                       .arg(typeOrdinal));
        Variant number;
        Qdf().ModifyAccountItemTableRecord(qdfMTRTNew, gdbQdf.get(), grecAccountItem.get(), &number,
                                           Variant::fromLong(type), Variant(name));
        return number.toLong();
    }

    static qint32 addCategory(qint32 categoryType, const QString &name)
    {
        Variant number;
        Qdf().ModifyCategoryTableRecord(qdfMTRTNew, gdbQdf.get(), grecCategory.get(), &number, qdfCACommon,
                                        categoryType, Variant(name));
        return number.toLong();
    }

    static qint32 addSubCategory(qint32 category, const QString &name)
    {
        Variant number;
        Qdf().ModifySubCategoryTableRecord(qdfMTRTNew, gdbQdf.get(), grecSubCategory.get(), &number,
                                           Variant::fromLong(category), Variant(name));
        return number.toLong();
    }

    static qint32 addClassification(const QString &name)
    {
        Variant number;
        Qdf().ModifyClassificationTableRecord(qdfMTRTNew, gdbQdf.get(), grecClassification.get(), &number,
                                              Variant(name));
        return number.toLong();
    }

    static qint32 addClassificationItem(qint32 classification, const QString &name)
    {
        Variant number;
        Qdf().ModifyClassificationItemTableRecord(qdfMTRTNew, gdbQdf.get(), grecClassificationItem.get(), &number,
                                                  Variant::fromLong(classification), Variant(name));
        return number.toLong();
    }

    static qint32 addClassificationSubItem(qint32 item, const QString &name)
    {
        Variant number;
        Qdf().ModifyClassificationSubItemTableRecord(qdfMTRTNew, gdbQdf.get(), grecClassificationSubItem.get(),
                                                     &number, Variant::fromLong(item), Variant(name));
        return number.toLong();
    }

    // ---- Looking at the file ----

    // Every row of the table as text, in storage order.
    static QStringList rows(const QString &table)
    {
        QStringList result;
        std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(QStringLiteral("SELECT * FROM %1").arg(table));
        while (!rs->AtEOF()) {
            QStringList fields;
            for (int i = 0; i < rs->FieldCount(); ++i) {
                const Variant value = rs->Fields(i);
                fields << (value.isNull() ? QStringLiteral("<null>") : value.toString());
            }
            result << fields.join(QLatin1Char('|'));
            rs->MoveNext();
        }
        return result;
    }

    // The rows of the tables a validator may write, to compare before and after.
    static QStringList picture()
    {
        QStringList all;
        for (const char *table : {"Payee", "Account", "AccountItem", "Category", "SubCategory",
                                  "ClassificationItem", "ClassificationSubItem", "TransactionRecord"})
            all << QString::fromLatin1(table) << rows(QString::fromLatin1(table));
        return all;
    }

    static qint32 scalar(const QString &sql)
    {
        std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(sql);
        return rs->AtEOF() ? 0 : rs->Fields(0).toLong();
    }

private:
    QTemporaryDir m_dir;
    int m_files = 0;
};

// A fake dialog under a name for the scope: records every call's inputs and answers with the
// outputs its answer function gives (Cancel True unless the answer says otherwise).
class FakeDialog {
public:
    using Answer = std::function<QVariantMap(const QVariantMap &inputs)>;

    FakeDialog(const QString &name, Answer answer)
        : m_scope(name, [this, answer](const QVariantMap &inputs, QWidget *) {
              calls.push_back(inputs);
              QVariantMap outputs{{QStringLiteral("Cancel"), true}};
              if (answer) {
                  const QVariantMap given = answer(inputs);
                  for (auto it = given.cbegin(); it != given.cend(); ++it)
                      outputs.insert(it.key(), it.value());
              }
              return outputs;
          })
    {
    }

    // A dialog that ends with a result: Cancel False and the given outputs.
    static QVariantMap done(QVariantMap outputs)
    {
        outputs.insert(QStringLiteral("Cancel"), false);
        return outputs;
    }

    std::vector<QVariantMap> calls;

private:
    ScopedDialog m_scope;
};

// Two records share the name typed into a field: leaving the field asks the chooser once, with
// the inputs given in asked, and selects the record it answers (output: its number); leaving
// the field again with the name unchanged asks no more and keeps that record. tag, when given,
// is the name the field must remember.
struct Namesake {
    QString chooser;            // the dialog's name
    QString typed;              // as typed, blanks included
    QVariantMap asked;          // inputs the chooser must be given
    QString output;             // the chooser's output naming the record
    qint32 chosen = 0;
    QString tag = QString();
};

inline void namesakeIsAskedAboutOnce(FieldWindow &window, PickList *field, const std::function<bool()> &validate,
                                     const Namesake &n)
{
    const auto selected = [field] { return field->ListIndex() < 0 ? -1 : field->ItemData(field->ListIndex()); };
    FakeDialog chooser(n.chooser, [&](const QVariantMap &) { return FakeDialog::done({{n.output, n.chosen}}); });

    window.type(field, n.typed);
    QVERIFY(validate());
    QCOMPARE(chooser.calls.size(), size_t(1));
    for (auto it = n.asked.cbegin(); it != n.asked.cend(); ++it)
        QCOMPARE(chooser.calls[0].value(it.key()).toString(), it.value().toString());
    QCOMPARE(selected(), n.chosen);
    if (!n.tag.isNull())
        QCOMPARE(field->Tag(), n.tag);

    field->setDataChanged(true);
    QVERIFY(validate());
    QCOMPARE(chooser.calls.size(), size_t(1));
    QCOMPARE(selected(), n.chosen);
}

}  // namespace ValidatorTest

// Helpers of the data file lifecycle tests: a widget application on the offscreen platform, a
// folder of test files, keys built the way every data file is keyed, direct reads and writes of
// closed files, and a driver that answers the engine's modal dialogs through their widgets.
#pragma once

#include "clsqdf.h"
#include "qdfaccesskey.h"
#include "qdfschema.h"

#include "db/database.h"
#include "db/recordset.h"
#include "ui/messageboxscript.h"
#include "ui/modaldialogs.h"
#include "variant/cwlerror.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <functional>
#include <memory>
#include <string>

namespace lifecycletest {

inline void ensureGuiApplication()
{
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "cwlf_tests";
        static char *argv[] = {name, nullptr};
        static QApplication app(argc, argv);
    }
}

inline QString accessKey() { return QString::fromLatin1(kQdfAccessKey); }

// The database key of a file whose user password is password.
inline QByteArray keyFor(const QString &password) { return QByteArray(kQdfAccessKey) + password.toUtf8(); }

// The error number that opening the file with the user password raises; 0 when it opens.
inline long openError(const QString &path, const QString &password)
{
    try {
        db::Database::Open(path, keyFor(password), &QdfSchema());
        return 0;
    } catch (const CwlError &e) {
        return e.number();
    }
}

// Runs statements on a closed file, opened with the user password and closed again.
inline void alterClosedFile(const QString &path, const QString &password, const QStringList &statements)
{
    std::shared_ptr<db::Database> database = db::Database::Open(path, keyFor(password), &QdfSchema());
    for (const QString &sql : statements)
        database->Execute(sql);
    database->Close();
}

// The first column of the first row of a query, Empty when there is no row.
inline Variant scalar(db::Database &database, const QString &sql)
{
    std::unique_ptr<db::Recordset> rows = database.OpenRecordset(sql);
    return rows->AtEOF() ? Variant() : rows->Fields(0);
}

inline Variant scalarOfClosedFile(const QString &path, const QString &password, const QString &sql)
{
    std::shared_ptr<db::Database> database = db::Database::Open(path, keyFor(password), &QdfSchema());
    return scalar(*database, sql);
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "icon|buttons|title|text" of every box asked, in order, so a failure shows all of them.
inline std::vector<std::string> boxes(const MessageBoxScript &script)
{
    std::vector<std::string> out;
    for (const MessageRequest &request : script.asked())
        out.push_back(QStringLiteral("%1|%2|%3|%4")
                          .arg(int(request.icon))
                          .arg(int(request.buttons))
                          .arg(request.title, request.text)
                          .toStdString());
    return out;
}

inline std::string box(Msg::Icon icon, const QString &text, Msg::Buttons buttons = Msg::OkOnly)
{
    return QStringLiteral("%1|%2|Coinwell|%3").arg(int(icon)).arg(int(buttons)).arg(text).toStdString();
}

// Answers the modal dialogs that open while it lives, one step per dialog, in order. A step
// works the dialog through its widgets; a dialog that a step leaves open, or that opens with no
// step left, is rejected and counted, so that a test never waits on a window.
class ModalDriver {
public:
    ModalDriver()
    {
        ensureGuiApplication();
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

    template <class Dialog>
    ModalDriver &then(std::function<void(Dialog &)> step)
    {
        m_steps.push_back([step](QWidget *widget) {
            Dialog *dialog = qobject_cast<Dialog *>(widget);
            if (!dialog) {
                ADD_FAILURE() << "unexpected dialog " << widget->metaObject()->className();
                return;
            }
            step(*dialog);
        });
        return *this;
    }

    int stepsLeft() const { return static_cast<int>(m_steps.size()); }
    int dialogsLeftOpen() const { return m_leftOpen; }

private:
    void poll()
    {
        QWidget *widget = QApplication::activeModalWidget();
        if (!widget || widget->property("lifecycletestDriven").toBool())
            return;
        widget->setProperty("lifecycletestDriven", true);
        if (!m_steps.empty()) {
            const std::function<void(QWidget *)> step = m_steps.front();
            m_steps.pop_front();
            step(widget);
        }
        if (widget->isVisible()) {
            ++m_leftOpen;
            if (auto *dialog = qobject_cast<QDialog *>(widget))
                dialog->reject();
        }
    }

    QTimer m_timer;
    std::deque<std::function<void(QWidget *)>> m_steps;
    int m_leftOpen = 0;
};

// A folder for the test's files, and an engine object.
class LifecycleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }

    QString pathOf(const QString &name) const { return m_dir.filePath(name); }

    // A complete file, closed normally, without default categories (they cost time and no test
    // here looks at them). With a password, that is its user password.
    QString makeClosedFile(const QString &name = QStringLiteral("home.cwl"), const QString &password = QString())
    {
        const QString path = pathOf(name);
        MessageBoxScript quiet;
        clsQdf maker;
        std::shared_ptr<db::Database> made = maker.CreateQdf(path, accessKey(), false);
        EXPECT_TRUE(made) << "the file could not be made";
        if (made) {
            if (!password.isEmpty())
                made->Rekey(keyFor(QString()), keyFor(password));
            maker.CloseQdf(made.get());
        }
        return path;
    }

    clsQdf qdf;

private:
    QTemporaryDir m_dir;
};

}  // namespace lifecycletest

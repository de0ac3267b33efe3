// Captions of the account dialogs, the account manager's details heading, the payee details
// pane and the budget pane show whole in the screen's font: each text is no wider than the room
// its control leaves for it (the design's widths assume a smaller font), and what follows a
// widened caption does not lie under it.
#include "tst_frmmain_fixture.h"
#include "testpictures.h"

#include "accounts/accountchoosers.h"
#include "accounts/frmmodifyaccount.h"

#include "ui/listview.h"
#include "ui/textmeasurer.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <climits>

namespace {

enum Place { SelectAccount, ModifyAccount, AccountManager, PayeeDetails, Budget };

// The room a label leaves for its text, and whether the text (wrapped where the label wraps) fits.
bool labelFits(const QLabel *label)
{
    const QFontMetrics fm = label->fontMetrics();
    const QRect room = label->contentsRect();
    if (!label->wordWrap())
        return fm.size(Qt::TextShowMnemonic, label->text()).width() <= room.width();
    const QRect need =
        fm.boundingRect(QRect(0, 0, room.width(), INT_MAX), Qt::TextWordWrap | Qt::TextShowMnemonic, label->text());
    // A last line may lose no more than its descent.
    return need.width() <= room.width() && need.height() - fm.descent() <= room.height();
}

QLabel *labelWithText(QWidget *root, const QString &text)
{
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

// Whether two sibling controls' rectangles overlap.
bool overlap(const QWidget *a, const QWidget *b)
{
    return a->geometry().intersects(b->geometry());
}

}  // namespace

class tst_AccountCaptions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_env.setUp();
        // The screen's own font, not the fixed widths of the layout tests.
        TextMeasurer::reset();
    }
    void cleanupTestCase()
    {
        FrmMainEnvironment::closeDataFile();
        m_env.tearDown();
    }
    void init()
    {
        m_env.reset();
        m_env.openNewDataFile();
    }

    void captionFits_data();
    void captionFits();

private:
    FrmMainEnvironment m_env;
};

void tst_AccountCaptions::captionFits_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("follower");   // the control right of (or under) the caption, if any
    QTest::newRow("Select Account: the prompt")
        << int(SelectAccount) << "&Select an account below, and then click the OK button." << "lstChoice";
    QTest::newRow("Modify Account: account type") << int(ModifyAccount) << "Account &type:" << "cboAccountType";
    QTest::newRow("account manager: account number heading") << int(AccountManager) << "Account Number" << "";
    QTest::newRow("payee details: account holder") << int(PayeeDetails) << "Account holder:" << "";
    QTest::newRow("payee details: postal code") << int(PayeeDetails) << "ZIP/Postal code:" << "";
    QTest::newRow("payee details: account number") << int(PayeeDetails) << "Account number:" << "";
    QTest::newRow("budget: the months' prompt") << int(Budget) << "Enter Budget Amounts:" << "";
}

void tst_AccountCaptions::captionFits()
{
    QFETCH(int, place);
    QFETCH(QString, caption);
    QFETCH(QString, follower);

    std::unique_ptr<QWidget> dialog;
    std::unique_ptr<frmMain> window;
    QWidget *root = nullptr;
    const char *picture = "";
    switch (Place(place)) {
    case SelectAccount:
        dialog = std::make_unique<frmOtherAccount>();
        picture = "captions-selectaccount.png";
        break;
    case ModifyAccount:
        dialog = std::make_unique<frmModifyAccount>();
        picture = "captions-modifyaccount.png";
        break;
    case AccountManager:
    case PayeeDetails:
    case Budget:
        window = std::make_unique<frmMain>();
        window->Form_Load();
        break;
    }
    if (dialog) {
        root = dialog.get();
        root->show();
        QVERIFY(QTest::qWaitForWindowExposed(root));
    } else {
        const qint32 n = place == AccountManager ? wtAccountManager : place == PayeeDetails ? wtPayeeDetails : wtBudget;
        // Built as it is first shown, as the window switch builds it.
        root = window->pane(n)->box();
        picture = place == AccountManager ? "captions-accountmanager.png"
                  : place == PayeeDetails ? "captions-payeedetails.png"
                                          : "captions-budget.png";
    }
    if (dialog)
        savePicture(root, root->size(), picture);
    else
        savePicture(root, QSize(900, 600), picture);

    if (place == AccountManager) {
        auto *list = root->findChild<ListView *>(QStringLiteral("lvwAM0"));
        QVERIFY(list);
        const auto *header = list->findChild<QHeaderView *>();
        QVERIFY(header);
        int column = 0;
        while (column < list->columnCount() && list->headerText(column) != caption)
            ++column;
        QVERIFY(column < list->columnCount());
        // The heading's text, its margins each side and the sort mark.
        const QStyle *style = header->style();
        const int room = list->columnWidth(column) - 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) -
                         style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
        QVERIFY2(header->fontMetrics().horizontalAdvance(caption) <= room,
                 qPrintable(QStringLiteral("%1 wide").arg(list->columnWidth(column))));
        return;
    }

    QLabel *label = labelWithText(root, caption);
    QVERIFY(label);
    QVERIFY(label->isVisibleTo(root));
    QVERIFY2(labelFits(label), qPrintable(QStringLiteral("%1 by %2").arg(label->width()).arg(label->height())));
    // The caption stays inside its parent, which the window shows whole.
    QVERIFY(label->parentWidget()->rect().contains(label->geometry()));
    QVERIFY(root->rect().contains(QRect(label->parentWidget()->mapTo(root, QPoint(0, 0)), label->parentWidget()->size())));
    if (!follower.isEmpty()) {
        auto *next = root->findChild<QWidget *>(follower);
        QVERIFY(next);
        QVERIFY2(!overlap(label, next), qPrintable(follower));
    }
    if (place == PayeeDetails) {
        // No text box lies under a caption.
        for (QWidget *box : root->findChildren<QWidget *>()) {
            if ((qobject_cast<QLineEdit *>(box) || box->inherits("QPlainTextEdit")) &&
                box->parentWidget() == label->parentWidget())
                QVERIFY2(!overlap(label, box), qPrintable(box->objectName()));
        }
    }
}

QTEST_MAIN(tst_AccountCaptions)
#include "tst_accountcaptions.moc"

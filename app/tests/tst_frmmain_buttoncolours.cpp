// The main window's green buttons (the panes' view buttons and the list-type tabs) draw in the
// colours the form keeps for them, up and held down, enabled or not, under the pointer and with
// the focus: checked on the pixels of the real buttons of a loaded main window.
#include "tst_frmmain_fixture.h"

#include "shell/datafileopen.h"
#include "shell/titlestrip.h"
#include "views/registerpane.h"

#include "plcmdbtnconstants.h"
#include "plcommandbutton.h"

#include <QImage>

namespace {

const QColor kFace(90, 145, 90);
const QColor kLight(216, 231, 216);
const QColor kDark(55, 89, 55);
const QColor kWhite(255, 255, 255);

QColor pixel(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y).toRgb();
}

bool holds(const QImage &image, const QColor &color)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (pixel(image, x, y) == color)
                return true;
        }
    }
    return false;
}

QString name(const QColor &c)
{
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

}  // namespace

class tst_FrmMainButtonColours : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void greenButtonsDrawStoredColoursInEveryState_data();
    void greenButtonsDrawStoredColoursInEveryState();
    void paleGreenReminderButton();
    void titleStripButtonsPaleGreenWithSolidBorder();

private:
    PLCommandButton *button(const QString &objectName) const;
    // Checks face, bands and caption colour of one drawing of the button.
    static void checkFace(PLCommandButton *button, bool down, const QColor &captionColor, const char *state);

    FrmMainEnvironment m_env;
    std::unique_ptr<frmMain> m_window;
};

void tst_FrmMainButtonColours::initTestCase()
{
    m_env.setUp();
    frmMain::setCloseDataFile([] {});
    SettingsStore::write(QStringLiteral("General"), QStringLiteral("RemindToBackupOnClose"), QStringLiteral("False"));
    m_env.openNewDataFile();
    SetGlobalRecordsets(true);
    m_window = std::make_unique<frmMain>();
    m_window->Form_Load();
    m_window->resize(1000, 640);
    m_window->show();
    InitDataFileSession(*m_window);
}

void tst_FrmMainButtonColours::cleanupTestCase()
{
    m_window.reset();
    FrmMainEnvironment::closeDataFile();
    frmMain::setCloseDataFile({});
    m_env.tearDown();
}

PLCommandButton *tst_FrmMainButtonColours::button(const QString &objectName) const
{
    if (objectName == QLatin1String("plcAR0")) {
        // Made on first use by the register.
        auto *registerPane = dynamic_cast<RegisterPane *>(m_window->pane(wtAccountRegister));
        return registerPane ? registerPane->plcAR(0) : nullptr;
    }
    // The panes built when first shown are built first.
    for (int n = 0; n < WindowCount; ++n)
        m_window->pane(n);
    return m_window->findChild<PLCommandButton *>(objectName);
}

void tst_FrmMainButtonColours::checkFace(PLCommandButton *button, bool down, const QColor &captionColor,
                                         const char *state)
{
    const QImage image = button->grab().toImage();
    const int w = image.width();
    const int h = image.height();
    QVERIFY2(w > 10 && h > 10, state);
    const QString where = button->objectName() + QLatin1Char(' ') + QLatin1String(state) + QLatin1String(": ");
    // Left of the content box (faces start 1 pixel in, the view buttons' 5 or 6 further).
    QVERIFY2(pixel(image, 2, h / 2) == kFace, qPrintable(where + QStringLiteral("face ") + name(pixel(image, 2, h / 2))));
    // Upper-left band light and lower-right band dark while up, swapped while held down; the
    // inner band dark along the lower right (up) or the upper left (down).
    const QColor top = pixel(image, w / 2, 0);
    const QColor bottom = pixel(image, w / 2, h - 1);
    QVERIFY2(top == (down ? kDark : kLight), qPrintable(where + QStringLiteral("top ") + name(top)));
    QVERIFY2(bottom == (down ? kLight : kDark), qPrintable(where + QStringLiteral("bottom ") + name(bottom)));
    const QColor inner = down ? pixel(image, 1, h / 2) : pixel(image, w - 2, h / 2);
    QVERIFY2(inner == kDark, qPrintable(where + QStringLiteral("inner band ") + name(inner)));
    QVERIFY2(holds(image, captionColor), qPrintable(where + QStringLiteral("no caption in ") + name(captionColor)));
}

void tst_FrmMainButtonColours::greenButtonsDrawStoredColoursInEveryState_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QColor>("disabledCaption");   // invalid: not checked (the default colour)
    QTest::newRow("register view") << QStringLiteral("plcAR0") << QColor(128, 128, 128);
    QTest::newRow("account manager view") << QStringLiteral("plcAM0") << QColor(128, 128, 128);
    QTest::newRow("budget view") << QStringLiteral("plcBUD0") << QColor(128, 128, 128);
    QTest::newRow("investment manager view") << QStringLiteral("plcIM0") << QColor(128, 128, 128);
    QTest::newRow("payment calendar view") << QStringLiteral("plcPC0") << QColor(128, 128, 128);
    QTest::newRow("payees and categories view") << QStringLiteral("plcPAC0") << QColor();
    QTest::newRow("chart of the day") << QStringLiteral("plcFTD0") << QColor(192, 192, 192);
    QTest::newRow("payees tab") << QStringLiteral("plcPACPayeesAndCategoriesType0") << QColor();
    QTest::newRow("categories tab") << QStringLiteral("plcPACPayeesAndCategoriesType1") << QColor();
    QTest::newRow("classification 1 tab") << QStringLiteral("plcPACPayeesAndCategoriesType2") << QColor();
    QTest::newRow("classification 2 tab") << QStringLiteral("plcPACPayeesAndCategoriesType3") << QColor();
}

void tst_FrmMainButtonColours::greenButtonsDrawStoredColoursInEveryState()
{
    QFETCH(QString, objectName);
    QFETCH(QColor, disabledCaption);
    PLCommandButton *b = button(objectName);
    QVERIFY2(b, qPrintable(objectName));
    QCOMPARE(b->Style(), qint32(plcCustom));
    if (b->Caption().isEmpty())
        b->SetCaption(QStringLiteral("&View:"));
    if (b->width() < 120 || b->height() < 20)
        b->resize(std::max(b->width(), 120), std::max(b->height(), 21));
    const qint32 status = b->Status();

    b->SetStatus(plcUp);
    checkFace(b, false, kWhite, "up");
    // The button has no look of its own under the pointer or with the focus.
    QTest::mouseMove(b, QPoint(b->width() / 2, b->height() / 2));
    checkFace(b, false, kWhite, "under the pointer");
    b->setFocus();
    checkFace(b, false, kWhite, "with the focus");
    b->SetStatus(plcDown);
    checkFace(b, true, kWhite, "held down");
    b->setEnabled(false);
    if (disabledCaption.isValid())
        checkFace(b, true, disabledCaption, "disabled and down");
    b->SetStatus(plcUp);
    if (disabledCaption.isValid())
        checkFace(b, false, disabledCaption, "disabled");
    b->setEnabled(true);
    b->SetStatus(status);
}

void tst_FrmMainButtonColours::paleGreenReminderButton()
{
    PLCommandButton *b = button(QStringLiteral("plcFTD1"));
    QVERIFY(b);
    b->resize(160, 25);
    const QImage image = b->grab().toImage();
    QCOMPARE(pixel(image, 2, image.height() / 2), QColor(200, 230, 190));
    QCOMPARE(pixel(image, image.width() / 2, 0), QColor(236, 247, 232));
    QCOMPARE(pixel(image, image.width() / 2, image.height() - 1), QColor(148, 206, 128));
    QVERIFY(holds(image, QColor(0, 0, 0)));
}

void tst_FrmMainButtonColours::titleStripButtonsPaleGreenWithSolidBorder()
{
    for (const int index : {0, 1}) {
        PLCommandButton *b = m_window->picToolbar()->plcTB(index);
        QVERIFY(b);
        const QSize size = b->size();
        b->resize(std::max(size.width(), 80), std::max(size.height(), 21));
        const QImage image = b->grab().toImage();
        const int h = image.height();
        QCOMPARE(pixel(image, 0, h / 2), QColor(85, 120, 85));
        QCOMPARE(pixel(image, 3, h / 2), QColor(200, 230, 190));
        // The caption in black: a small "?" is all smoothed edges, so dark enough will do.
        bool darkCaption = false;
        for (int y = 0; y < h && !darkCaption; ++y) {
            for (int x = 0; x < image.width() && !darkCaption; ++x)
                darkCaption = pixel(image, x, y).lightness() < 90;
        }
        QVERIFY2(darkCaption, qPrintable(b->Caption()));
        b->resize(size);
    }
}

QTEST_MAIN(tst_FrmMainButtonColours)
#include "tst_frmmain_buttoncolours.moc"

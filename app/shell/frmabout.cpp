/*
 * Supplies the program's identity texts, version strings and drawn logo as free functions that
 * share no state, and shows them in a modal About box. ensureRegistered puts openAbout behind the
 * dialog's name; openAbout builds the box and runs it until it is closed. The constructor first
 * measures the text column, then createControls places and connects the controls, and Form_Load
 * fills them, so that order must stay. LinkLabel turns a click or a key into one signal, and its
 * handlers build the address to open from the label's own text. The system report is gathered anew
 * at each press of its button.
 */
#include "shell/frmabout.h"

#include "ui/captionfit.h"
#include "ui/messagebox.h"
#include "ui/modaldialogs.h"
#include "ui/readingorder.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"
#include "ui/urlopener.h"

#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QSysInfo>
#include <QTextStream>
#include <QThread>
#include <QUrl>

#include <algorithm>

namespace {

// The copyright year of this build's version information.
constexpr int kCopyrightYear = 2026;

// The About box's text column as designed, in twips.
constexpr double kTextColumn = 3780;

const char *const kWebSite = "www.tessivane.com";
const char *const kEmail = "support@tessivane.com";

// The first "name: value" line of a /proc text file whose name is key, or "".
QString procValue(const QString &path, const QString &key)
{
    // A file that cannot be opened gives the same empty result as a key that is not found, so
    // callers need only one test.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    // The loop ends on a null string, not on an empty one: a blank line, such as those between the
    // processors in cpuinfo, is empty but not null and must not stop the search.
    for (QString line = in.readLine(); !line.isNull(); line = in.readLine()) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // The test skips lines without a colon (-1) and lines with an empty name (0). The name is
        // trimmed because cpuinfo pads it with tabs before the colon; only the first colon splits,
        // so a value may hold more of them.
        if (colon > 0 && line.left(colon).trimmed() == key)
            return line.mid(colon + 1).trimmed();
    }
    return QString();
}

// Whole megabytes, rounded down: 16318216 kB / 1024 gives "15935 MB". Empty when the amount cannot
// be read.
QString memoryText()
{
    // "MemTotal: 16318216 kB"
    const QString total = procValue(QStringLiteral("/proc/meminfo"), QStringLiteral("MemTotal"));
    bool ok = false;
    // Takes the digits before the unit. An empty total, from a missing file or key, fails the
    // conversion and leaves ok false, so it ends in the empty result too.
    const qint64 kib = total.section(QLatin1Char(' '), 0, 0).toLongLong(&ok);
    if (!ok || kib <= 0)
        return QString();
    return QStringLiteral("%1 MB").arg(kib / 1024);
}

// The box takes no inputs and gives no outputs, hence the ignored map and the empty one returned.
// It lives on the stack: exec blocks until it is closed, and it is destroyed on return.
QVariantMap openAbout(const QVariantMap &, QWidget *owner)
{
    Cwl::frmAbout box(owner);
    box.exec();
    return {};
}

}  // namespace

// ---- Version information ----

ProgramVersion RunningProgramVersion()
{
    // The values are fixed when the program is built, and their order must match the fields of
    // ProgramVersion.
    return {CWL_VERSION_MAJOR, CWL_VERSION_MINOR, CWL_VERSION_REVISION};
}

QString ProgramProductName()
{
    return QStringLiteral(CWL_PRODUCT_NAME);
}

QString ProgramCompanyName()
{
    return QStringLiteral("Tessivane");
}

QString ProgramCopyrightLine()
{
    return QStringLiteral("Copyright \u00A9 %1 %2. All rights reserved.").arg(kCopyrightYear).arg(ProgramCompanyName());
}

double IdentityTextColumnWidth(double designWidth, const QFont &font)
{
    // A few pixels more than the text, for the rounding of the label's edges to pixels.
    constexpr double kRoom = 60;
    return std::max(designWidth, TextMeasurer::widthTwips(ProgramCopyrightLine(), font) + kRoom);
}

QString MakerWebSiteText()
{
    return QString::fromLatin1(kWebSite);
}

QString MakerEmailText()
{
    return QString::fromLatin1(kEmail);
}

QPixmap ProgramLogo(int size)
{
    // A gold coin with the program's initial: drawn, so that no picture file can go missing.
    QPixmap logo(size, size);
    // A new pixmap has undefined contents; the transparent fill also lets the window show around
    // the coin's corners.
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    // All measures follow size: at 80 pixels the coin is inset by 4 and is 72 wide, with a letter
    // 40 pixels high.
    const QRectF coin(size * 0.05, size * 0.05, size * 0.9, size * 0.9);
    painter.setPen(QPen(QColor(150, 110, 20), qMax(1.0, size / 24.0)));
    painter.setBrush(QColor(235, 190, 60));
    painter.drawEllipse(coin);
    QFont font = painter.font();
    font.setBold(true);
    // The integer division gives 0 for a size of 1, and a font's pixel size must be above 0.
    font.setPixelSize(qMax(1, size / 2));
    painter.setFont(font);
    painter.setPen(QColor(120, 80, 10));
    painter.drawText(coin, Qt::AlignCenter, ProgramProductName().left(1));
    return logo;
}

QString MinorVersionText(qint32 minor)
{
    const QString text = QString::number(minor);
    // Only 1 to 9 get the zero; text of two characters or more passes as it is.
    if (text.size() == 1 && text != QLatin1String("0"))
        return QLatin1Char('0') + text;
    return text;
}

QString VersionText(const ProgramVersion &version)
{
    QString text = QStringLiteral("Version: ") + QString::number(version.major) + QLatin1Char('.')
        + MinorVersionText(version.minor);
    if (version.revision != 0)
        text += QLatin1Char('.') + QString::number(version.revision);
    return text;
}

// Keeps a revision of 0, which VersionText drops.
QString VersionNumberText(const ProgramVersion &version)
{
    return QString::number(version.major) + QLatin1Char('.') + MinorVersionText(version.minor) + QLatin1Char('.')
        + QString::number(version.revision);
}

// ---- LinkLabel ----

LinkLabel::LinkLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    // The palette is copied, changed and set back, so the label keeps its other colours;
    // WindowText is the role a label draws its text in.
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(blue);
    setCursor(Qt::PointingHandCursor);
    // A Tab stop, so that the keyboard follows it as a click does.
    setFocusPolicy(Qt::StrongFocus);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // A widget that was pressed receives the release even when the pointer has left it. The test
    // of the rectangle lets the user cancel by dragging off the link before letting go.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (event->modifiers() == Qt::NoModifier
        && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        // The key stops here: passed on, Return would reach the dialog and press its default
        // button, closing the box instead of following the link.
        event->accept();
        emit clicked();
        return;
    }
    // Other keys go on to the base class, which leaves them to the dialog, so Escape still closes
    // the box.
    QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // A focus frame around the text, as a focused button draws around its caption.
    QStylePainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // The frame follows the words, not the label, which is as wide as the whole column.
    // QLabel::text() must stay qualified, because the local text already hides the member inside
    // its own initialiser.
    const QRect text = fontMetrics().boundingRect(contentsRect(), int(alignment()), QLabel::text());
    // Widened by 2 pixels on each side, then cut to the label: text starting at 0 would put the
    // frame's left edge at -2, where it could not be drawn.
    focus.rect = text.adjusted(-2, 0, 2, 0) & rect();
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

// ---- frmAbout ----

namespace Cwl {

// Initialised at program start in no fixed order against other source files, so ensureRegistered
// must not be called from another file's static initialiser.
const QString frmAbout::kDialogName = QStringLiteral("frmAbout");

void frmAbout::ensureRegistered()
{
    if (!ModalDialogs::isRegistered(kDialogName))
        ModalDialogs::registerDialog(kDialogName, openAbout);
}

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(kDialogName);
    // The box grows to the right by what its text column needs beyond the design.
    const double extra = IdentityTextColumnWidth(kTextColumn, font()) - kTextColumn;
    // 5700 is the column's left edge (1680), its design width (3780) and a margin of 240. extra is
    // never negative, so the box never gets narrower than that; an extra of 180 makes it 5880.
    setFixedSize(Twips::toPixelsX(5700 + extra), Twips::toPixelsY(3600));
    createControls(extra);
    Form_Load();
}

void frmAbout::createControls(double extra)
{
    // The size is the difference of two converted edges, not a converted width, so edges that
    // share a twips value share a pixel. The text column (1680 + 3780), the separator (240 + 5220)
    // and OK (4140 + 1320) all end at 5460 plus extra and stay flush whatever the rounding.
    const auto place = [](QWidget *w, double left, double top, double width, double height) {
        w->setGeometry(Twips::toPixelsX(left), Twips::toPixelsY(top),
                       Twips::toPixelsX(left + width) - Twips::toPixelsX(left),
                       Twips::toPixelsY(top + height) - Twips::toPixelsY(top));
    };

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    // The logo is drawn as a square of the label's width; scaling fills the label even where its
    // height in pixels differs.
    imgLogo->setScaledContents(true);
    place(imgLogo, 240, 240, 1200, 1200);

    lblProductName = new QLabel(this);
    lblProductName->setObjectName(QStringLiteral("lblProductName"));
    QFont large = lblProductName->font();
    large.setBold(true);
    large.setPointSizeF(large.pointSizeF() * 1.8);
    lblProductName->setFont(large);
    QPalette red = lblProductName->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    lblProductName->setPalette(red);
    place(lblProductName, 1680, 240, kTextColumn + extra, 540);

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    place(lblVersion, 1680, 840, kTextColumn + extra, 300);

    lblCopyright = new QLabel(this);
    lblCopyright->setObjectName(QStringLiteral("lblCopyright"));
    place(lblCopyright, 1680, 1200, kTextColumn + extra, 300);

    lblWebsite = new LinkLabel(MakerWebSiteText(), this);
    lblWebsite->setObjectName(QStringLiteral("lblWebsite"));
    place(lblWebsite, 1680, 1680, kTextColumn + extra, 300);
    connect(lblWebsite, &LinkLabel::clicked, this, &frmAbout::lblWebsite_Click);

    lblEmail = new LinkLabel(MakerEmailText(), this);
    lblEmail->setObjectName(QStringLiteral("lblEmail"));
    place(lblEmail, 1680, 2010, kTextColumn + extra, 300);
    connect(lblEmail, &LinkLabel::clicked, this, &frmAbout::lblEmail_Click);

    fraSepBar = new QFrame(this);
    fraSepBar->setObjectName(QStringLiteral("fraSepBar"));
    fraSepBar->setFrameShape(QFrame::HLine);
    fraSepBar->setFrameShadow(QFrame::Sunken);
    place(fraSepBar, 240, 2520, 5220 + extra, 75);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    place(cmdOK, 4140 + extra, 2820, 1320, 375);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    // A push button in a dialog is auto-default unless told otherwise, and would take the default
    // role from OK while it has the focus.
    cmdSysInfo->setAutoDefault(false);
    // Wide enough for its caption to stand clear of its frame; it grows to the left, away from OK.
    const double sysInfoWidth = PushButtonWidthTwips(cmdSysInfo, 1320);
    // The right edge stays 180 twips left of OK: a width of 1500 starts the button at 2460 plus
    // extra.
    place(cmdSysInfo, 3960 + extra - sysInfoWidth, 2820, sysInfoWidth, 375);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::ShowSystemInfo);

    // Tab as the box reads: the links, then System Info... and OK; the box opens on OK.
    ChainInReadingOrder({lblWebsite, lblEmail, cmdSysInfo, cmdOK});
    cmdOK->setFocus(Qt::OtherFocusReason);
}

void frmAbout::Form_Load()
{
    setWindowTitle(QStringLiteral("About ") + ProgramProductName());
    // Needs the geometry set in createControls, since the label's width decides the size drawn.
    imgLogo->setPixmap(ProgramLogo(imgLogo->width()));
    lblProductName->setText(ProgramProductName());
    lblVersion->setText(VersionText(RunningProgramVersion()));
    lblCopyright->setText(ProgramCopyrightLine());
}

void frmAbout::lblWebsite_Click()
{
    // The shell's failure to open it is not reported.
    UrlOpener::open(QUrl(QStringLiteral("https://") + lblWebsite->text() + QLatin1Char('/')));
}

void frmAbout::lblEmail_Click()
{
    UrlOpener::open(QUrl(QStringLiteral("mailto:") + lblEmail->text()));
}

QString frmAbout::SystemInformationText()
{
    QStringList lines;
    const QString os = QSysInfo::prettyProductName();
    // The three values are filled in by one arg call, so a percent sign in the system's name is
    // not taken for a marker.
    if (!os.isEmpty())
        lines << QStringLiteral("Operating system: %1 (kernel %2 %3)")
                     .arg(os, QSysInfo::kernelType(), QSysInfo::kernelVersion());
    // This is the version of the Qt library in use at run time, which may differ from the one
    // compiled against.
    lines << QStringLiteral("Qt version: %1").arg(QString::fromLatin1(qVersion()));
    // Some processors have no "model name" line in cpuinfo; the architecture's name then stands
    // in.
    QString cpu = procValue(QStringLiteral("/proc/cpuinfo"), QStringLiteral("model name"));
    if (cpu.isEmpty())
        cpu = QSysInfo::currentCpuArchitecture();
    if (!cpu.isEmpty())
        lines << QStringLiteral("Processor: %1, %2 threads").arg(cpu).arg(QThread::idealThreadCount());
    const QString memory = memoryText();
    if (!memory.isEmpty())
        lines << QStringLiteral("Memory: %1").arg(memory);
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (int n = 0; n < screens.size(); ++n) {
        const QScreen *screen = screens.at(n);
        // Numbered from 1. The size is in device-independent pixels: a screen of 3840 x 2160
        // scaled by 2 is listed as 1920 x 1080.
        lines << QStringLiteral("Screen %1: %2 x %3 pixels, %4 dpi")
                     .arg(n + 1)
                     .arg(screen->size().width())
                     .arg(screen->size().height())
                     .arg(qRound(screen->logicalDotsPerInch()));
    }
    return lines.join(QStringLiteral("\r\n"));
}

void frmAbout::ShowSystemInfo()
{
    // The program tells what it knows itself rather than starting a program named in the
    // settings, which would run whatever command anyone managed to put there.
    MessageRequest request{SystemInformationText(), Msg::OkOnly, Msg::Information,
                           QStringLiteral("System Information")};
    // The lines are short facts; one wrapped in two reads as two.
    request.wholeLines = true;
    // OK is the only button, so the answer is not looked at.
    MessageBox::ask(request);
}

}  // namespace Cwl

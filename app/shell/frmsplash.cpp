/*
 * Builds the borderless start-up window and puts it on the screen. The constructor first works out
 * how much wider the text column must be, then sizes the window, creates the labels and fills
 * them, and each step relies on the one before. The texts and the logo come from shared functions,
 * apart from the company line, which is written here. ShowSplashWindow centres the window, shows
 * it, has it painted and hands its ownership to the caller.
 */
#include "shell/frmsplash.h"

#include "shell/firstpaint.h"
#include "shell/frmabout.h"

#include "ui/screensize.h"
#include "ui/twips.h"

#include <QLabel>

namespace {

// The text column beside the logo as designed, in twips.
constexpr double kTextColumn = 4200;

}  // namespace

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    // The window appears without taking the keyboard focus from what the user is doing.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setCursor(Qt::WaitCursor);
    setAutoFillBackground(true);
    // The window grows to the right by what its text column needs beyond the design.
    m_extraWidth = IdentityTextColumnWidth(kTextColumn, font()) - kTextColumn;
    // The column starts at 2100 and is 4200 wide, which leaves a margin of 300 in the designed
    // 6600. An extra 600 makes the window 7200 and the column 4800, so the margin stays.
    setFixedSize(Twips::toPixelsX(6600 + m_extraWidth), Twips::toPixelsY(3300));
    createControls();
    Form_Load();
}

void frmSplash::createControls()
{
    const double column = kTextColumn + m_extraWidth;
    const auto label = [this](const char *name, double left, double top, double width, double height) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(Twips::toPixelsX(left), Twips::toPixelsY(top), Twips::toPixelsX(width),
                       Twips::toPixelsY(height));
        return l;
    };
    const auto colour = [](QLabel *l, const QColor &c) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, c);
        l->setPalette(p);
    };

    imgLogo = label("imgLogo", 300, 600, 1500, 1500);
    imgLogo->setScaledContents(true);

    lblCompanyProduct = label("lblCompanyProduct", 2100, 300, column, 480);
    QFont italic = lblCompanyProduct->font();
    italic.setItalic(true);
    // Sizes are multiples of the default font: at 9 points this line gets 14.4 and the product
    // name below 21.6.
    italic.setPointSizeF(italic.pointSizeF() * 1.6);
    lblCompanyProduct->setFont(italic);
    colour(lblCompanyProduct, QColor(0, 0, 255));

    lblProductName = label("lblProductName", 2100, 840, column, 720);
    QFont bold = lblProductName->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 2.4);
    lblProductName->setFont(bold);
    colour(lblProductName, QColor(255, 0, 0));

    lblVersion = label("lblVersion", 2100, 1680, column, 300);
    lblCopyright = label("lblCopyright", 2100, 2040, column, 300);
    lblWebsite = label("lblWebsite", 2100, 2460, column, 300);
    lblEmail = label("lblEmail", 2100, 2760, column, 300);
}

void frmSplash::Form_Load()
{
    // The logo is requested at the label's width in pixels, so createControls must have set the
    // geometry.
    imgLogo->setPixmap(ProgramLogo(imgLogo->width()));
    lblCompanyProduct->setText(QStringLiteral("Tessivane"));
    lblProductName->setText(ProgramProductName());
    lblVersion->setText(VersionText(RunningProgramVersion()));
    lblCopyright->setText(ProgramCopyrightLine());
    lblWebsite->setText(MakerWebSiteText());
    lblEmail->setText(MakerEmailText());
}

std::unique_ptr<frmSplash> ShowSplashWindow()
{
    auto splash = std::make_unique<frmSplash>();
    const QSize screen = ScreenSize::pixels();
    // On a screen 1920 pixels wide a window of 440 starts at (1920 - 440) / 2 = 740.
    splash->move((screen.width() - splash->width()) / 2, (screen.height() - splash->height()) / 2);
    splash->show();
    // Painted once the window system has exposed it (a paint before that draws nothing and is
    // done again at the exposure), before the start routine goes on.
    PaintOnceExposed(*splash);
    return splash;
}

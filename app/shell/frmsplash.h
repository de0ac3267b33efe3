// frmSplash: the window that shows who the program is while it sets itself up and loads the
// main window. The start routine shows it before anything else is done and closes it once the
// main window has loaded; it has no input and is never shown again.
#pragma once

#include <QWidget>

#include <memory>

class QLabel;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);

    QLabel *imgLogo = nullptr;
    QLabel *lblCompanyProduct = nullptr;
    QLabel *lblProductName = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblCopyright = nullptr;
    QLabel *lblWebsite = nullptr;
    QLabel *lblEmail = nullptr;

private:
    void createControls();
    void Form_Load();

    double m_extraWidth = 0;   // twips beyond the design that the text column needs
};

// Shows the splash window centred on the screen and paints it at once, so that it is seen while
// the start routine works without running the event loop. Destroying it closes it.
std::unique_ptr<frmSplash> ShowSplashWindow();

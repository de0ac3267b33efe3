#include "helpwindow.h"

#include "modelessactivation.h"
#include "urlopener.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <utility>

namespace {

QPointer<HelpWindow> &theWindow()
{
    static QPointer<HelpWindow> window;
    return window;
}

}  // namespace

HelpBrowser::HelpBrowser(QWidget *parent) : QTextBrowser(parent)
{
    // Links are followed by the window, which tells pages from web addresses.
    setOpenLinks(false);
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    if (type == QTextDocument::HtmlResource && name.isLocalFile() && !QFileInfo(name.toLocalFile()).isFile()) {
        const QString page = QFileInfo(name.toLocalFile()).fileName().toHtmlEscaped();
        return QStringLiteral("<html><head><title>%1</title></head><body><p>The help page \"%1\" cannot be "
                              "found.</p></body></html>")
            .arg(page);
    }
    return QTextBrowser::loadResource(type, name);
}

HelpWindow::HelpWindow(const QUrl &contents) : QWidget(nullptr), m_contentsPage(contents)
{
    setObjectName(QStringLiteral("HelpWindow"));
    // The help never keeps the program running after the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(760, 600);

    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("&Back"));
    m_back->setShortcut(QKeySequence::Back);
    m_forward = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), tr("&Forward"));
    m_forward->setShortcut(QKeySequence::Forward);
    m_contents = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), tr("&Contents"));
    // Pushed to the right end, away from the page buttons.
    auto *gap = new QWidget(bar);
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(gap);
    m_close = bar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), tr("C&lose"));
    m_close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    // A bar's button takes its caption from the action's icon text, which drops the access key
    // unless it is given: given, the caption shows it underlined and Alt with its letter presses it.
    for (QAction *action : {m_back, m_forward, m_contents, m_close})
        action->setIconText(action->text());
    // The bar's buttons are Tab stops, as the buttons of a dialog are: Tab runs along them and on
    // to the page, whose links it then walks.
    const std::pair<QAction *, const char *> buttons[] = {
        {m_back, "cmdBack"}, {m_forward, "cmdForward"}, {m_contents, "cmdContents"}, {m_close, "cmdClose"}};
    for (const auto &[action, name] : buttons) {
        QWidget *button = bar->widgetForAction(action);
        button->setObjectName(QString::fromLatin1(name));
        button->setFocusPolicy(Qt::TabFocus);
    }

    m_browser = new HelpBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpPage"));
    // The window opens on its page, which the arrow keys scroll.
    m_browser->setFocus();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    // The page stands clear of the window's edges, so that its frame, which shows the focus, is
    // seen whole and not lost in the window's border.
    auto *page = new QVBoxLayout;
    page->setContentsMargins(6, 0, 6, 6);
    page->addWidget(m_browser);
    layout->addLayout(page);

    connect(m_back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(m_contents, &QAction::triggered, this, [this] { m_browser->setSource(m_contentsPage); });
    connect(m_close, &QAction::triggered, this, &QWidget::close);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::showTitle);
    // Made without an owner, so it goes before the application does.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { delete this; });
}

HelpWindow *HelpWindow::showPage(const QUrl &page, const QUrl &contents)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    QPointer<HelpWindow> &window = theWindow();
    if (!window)
        window = new HelpWindow(contents);
    window->keepUsableOver(QApplication::activeModalWidget());
    // The window the user was in gets the keyboard back when the help closes.
    if (QWidget *shownOver = QApplication::activeWindow(); shownOver && shownOver != window)
        ReturnActivationOnHide(window, shownOver);
    window->m_contentsPage = contents;
    if (window->m_browser->source() != page)
        window->m_browser->setSource(page);
    // The first page of another book's help: the page shown before it is no step back either.
    if (window->m_newHistory) {
        window->m_browser->clearHistory();
        window->m_newHistory = false;
    }
    // Shown again after it was closed, it opens on the page, not on the button that closed it.
    if (!window->isVisible())
        window->m_browser->setFocus();
    window->show();
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
    return window;
}

void HelpWindow::keepUsableOver(QWidget *modal)
{
    if (modal == this || (modal && modal->window() == this))
        return;
    QWidget *owner = modal ? modal->window() : nullptr;
    if (parentWidget() == owner)
        return;
    // A dialog that holds the keyboard blocks every window but its own: the help asked for from it
    // is made its window until it closes, so that it can be read, scrolled and closed meanwhile,
    // and stands over it. When the dialog goes, the help is a window of its own again.
    const bool shown = isVisible();
    setParent(owner, windowFlags() | Qt::Window);
    if (owner)
        owner->installEventFilter(this);
    if (shown)
        show();
}

bool HelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Hide && !static_cast<QWidget *>(watched)->isVisible()) {
        watched->removeEventFilter(this);
        keepUsableOver(nullptr);
    }
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::startNewHistory()
{
    if (HelpWindow *window = theWindow()) {
        window->m_browser->clearHistory();
        window->m_newHistory = true;
    }
}

HelpWindow *HelpWindow::current()
{
    return theWindow();
}

QUrl HelpWindow::page() const
{
    return m_browser->source();
}

void HelpWindow::followLink(const QUrl &link)
{
    const QUrl target = m_browser->source().resolved(link);
    if (target.isLocalFile()) {
        // One spelling per page ("&" or "%26"), so that the history and page() name it alike.
        QUrl page = QUrl::fromLocalFile(target.toLocalFile());
        page.setFragment(target.fragment());
        m_browser->setSource(page);
        return;
    }
    UrlOpener::open(target);
}

void HelpWindow::showTitle()
{
    const QString title = m_browser->documentTitle();
    setWindowTitle(title.isEmpty() ? tr("Help") : title);
}

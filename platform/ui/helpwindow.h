// HelpWindow: the program's own viewer of its help pages, in place of an outside help viewer or
// browser: one window with the page and Back, Forward and Contents. Pages are local HTML files;
// a link to another page of the folder opens in the window, a web address with the user's
// browser (UrlOpener). A page that is missing shows a line that says so, in the window.
//
// Tab runs along the bar's buttons and on to the page, where it walks the page's links before it
// leaves; the window opens on its page.
//
// The window is made on first use and kept, with its history, until the program quits; it
// never keeps the program running once the main window has closed. It closes by its own Close
// button, Esc and Ctrl+W, since without a window manager it has no frame to close it by and would
// cover the main window; closing gives the keyboard back to the window it was shown over. Asked
// for from a dialog that holds the keyboard (a modal one), it belongs to that dialog while the
// dialog is shown, so that it stands over it and takes keys and clicks meanwhile.
#pragma once

#include "variant/platform_export.h"

#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class QAction;

class CWLPLATFORM_EXPORT HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget *parent = nullptr);
    QVariant loadResource(int type, const QUrl &name) override;
};

class CWLPLATFORM_EXPORT HelpWindow : public QWidget {
    Q_OBJECT
public:
    // Shows page (a local file) in the help window, raised; contents is the page of its
    // Contents button.
    static HelpWindow *showPage(const QUrl &page, const QUrl &contents);
    // The help window, or nullptr while there is none.
    static HelpWindow *current();
    // Forgets the pages read so far (another book is open): Back and Forward lead to none of them.
    static void startNewHistory();

    QUrl page() const;
    HelpBrowser *browser() const { return m_browser; }
    QAction *backAction() const { return m_back; }
    QAction *forwardAction() const { return m_forward; }
    QAction *contentsAction() const { return m_contents; }
    QAction *closeAction() const { return m_close; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit HelpWindow(const QUrl &contents);
    // Makes the window one of modal's while that dialog is shown (none: a window of its own).
    void keepUsableOver(QWidget *modal);
    void followLink(const QUrl &link);
    void showTitle();

    HelpBrowser *m_browser = nullptr;
    // Another book is open: the next page shown starts the history.
    bool m_newHistory = false;
    QAction *m_back = nullptr;
    QAction *m_forward = nullptr;
    QAction *m_contents = nullptr;
    QAction *m_close = nullptr;
    QUrl m_contentsPage;
};

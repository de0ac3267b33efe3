// TitleStrip: the band `picToolbar` between the toolbar and the panes that names what the pane
// shown is about: its icon imgTB(0), the kind of record (lblTB(0), "Account Register:"), the
// record's name or the pane's title (lblTB(1), its full text kept in its Tag and its caption
// fitted to its width), the button plcTB(0) that picks another record (or drops the Reports menu
// in the chart or report pane) and the help button plcTB(1). A caption-less label lblTB(2)
// covers the whole strip.
//
// The window switch decides what the strip shows (TitleStripSetting); applySetting() puts it on
// the controls. picToolbar_Resize() lays the controls out for the strip's width; the main window
// calls it whenever it gives the strip another size. Positions are kept in twips.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>

class PLCommandButton;
class PLFormResource;
class QLabel;
struct TitleStripSetting;

class TitleStrip : public QWidget {
    Q_OBJECT
public:
    // The strip's height at design time, as high as its icon and buttons.
    static constexpr double DesignHeight = 375;

    // The buttons take their settings from the bags "plcTB(0)" and "plcTB(1)" of resource.
    TitleStrip(const PLFormResource &resource, QWidget *parent = nullptr);

    QLabel *imgTB(int index) const;
    QLabel *lblTB(int index) const;
    PLCommandButton *plcTB(int index) const;

    // Shows what the window switch chose for the pane shown now.
    void applySetting(const TitleStripSetting &setting);

    // The kind caption, with the label's width following the text as an auto-sized label does.
    void setKindCaption(const QString &caption);
    // The icon: picture n of the window icons (1-based), or a picture of the caller's own known
    // by key (a register's account type), so that the caller can tell whether the strip still
    // shows it: another pane's icon may have taken its place in between.
    void setIconPicture(int picture);
    void setIcon(const QPixmap &picture, const QString &key);
    int iconPicture() const { return m_iconPicture; }
    // The key of the caller's own picture shown now; empty while a window icon shows.
    QString iconKey() const { return m_iconKey; }

    // Lays the strip's controls out for its current size.
    void picToolbar_Resize();

    // The pictures of the panes' icons, ilsQd(4): the icon of window n is picture n + 1. side is
    // the picture's width and height in pixels; 0 draws it at the strip's icon size. The toolbar
    // shows the same pictures on its pane buttons.
    static QPixmap WindowIconPicture(int picture, int side = 0);

private:
    QLabel *m_imgTB = nullptr;
    std::array<QLabel *, 3> m_lblTB{};
    std::array<PLCommandButton *, 2> m_plcTB{};
    int m_iconPicture = 0;
    QString m_iconKey;
};

// PACPane: the controls, the set-up at load, the show routine, the list types and view types.
#include "payees/pacpane.h"

#include "shell/focusmemory.h"
#include "shell/frmmain.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "views/viewbutton.h"

#include "clsqdf.h"
#include "plcmdbtnconstants.h"
#include "plbuttongroup.h"
#include "plcommandbutton.h"
#include "db/forwardreader.h"
#include "ui/accesskeys.h"
#include "ui/grid.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/messagebox.h"
#include "ui/twipsgeometry.h"
#include "ui/modaldialogs.h"
#include "variant/cwlerror.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTimer>

namespace {

const QColor kPanelColor(240, 235, 230);
const QColor kShadowColor(150, 180, 150);

// Three tables read by the same index: 0 payees, 1 categories, 2 classifications. List types 2 and
// 3 both use index 2, so the two classifications share one view menu and one view type.
const char *const kViewArrays[3] = {"mnuPayeeViewType", "mnuCategoryViewType", "mnuClassificationViewType"};
const char *const kViewMenus[3] = {"mnuPayeeView", "mnuCategoryView", "mnuClassificationView"};
const char *const kViewMenuCaptions[3] = {"Payee View", "Category View", "Classification View"};

void fill(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    // A plain child widget does not paint its palette's Window colour unless this is on.
    widget->setAutoFillBackground(true);
}

void checkOnly(MenuModel &menus, const char *array, qint32 lngType)
{
    // Sets or clears the mark of every item of the array, so the old mark goes as the new one
    // comes; a type that no item has leaves none checked.
    for (MenuItem *item : menus.array(QString::fromLatin1(array)))
        item->setChecked(item->index() == lngType);
}

void place(QWidget *widget, double left, double top, double width, double height)
{
    TwipsGeometry::of(widget)->Move(left, top, width, height);
}

}  // namespace

PACPane::PACPane(QWidget *box, frmMain *window) : PayeesAndCategoriesPane(box), m_window(window)
{
    // The controls come first: the menu connections use m_list as their context object.
    createControls(box);
    createViewMenus();
}

PACPane::~PACPane() = default;

void PACPane::createControls(QWidget *box)
{
    // The tabs and the view button as the form designs them: green, of the custom style, which
    // the pane holds down itself. The captions the set-up gave them stay.
    for (int i = 0; i < 5; ++i) {
        PLCommandButton *button = i < 4 ? plcPACPayeesAndCategoriesType(i) : plcPAC(0);
        // Kept aside because the settings read next, or the defaults used when none are stored,
        // may bring a caption of their own.
        const QString caption = button->Caption();
        if (!ReadStoredButtonSettings(button, i < 4 ? QStringLiteral("plcPACPayeesAndCategoriesType(%1)").arg(i)
                                                    : QStringLiteral("plcPAC(0)")))
            button->UserControl_InitProperties();
        button->SetStyle(plcCustom);
        button->SetCaption(caption);
    }
    // The tabs are one Tab stop before the list, the arrow keys moving along them; the view
    // button never keeps the focus (its access key drops its menu).
    auto *tabs = new PLButtonGroup(box);
    for (int i = 0; i < 4; ++i)
        tabs->addButton(plcPACPayeesAndCategoriesType(i));
    plcPAC(0)->setFocusPolicy(Qt::NoFocus);
    m_ownControls.begin(box);
    for (int i = 0; i < 2; ++i) {
        auto *panel = new QLabel(box);
        panel->setObjectName(QStringLiteral("lblPAC%1").arg(i));
        fill(panel, kPanelColor);
        m_panels[static_cast<size_t>(i)] = panel;
    }
    for (int i = 0; i < 6; ++i) {
        auto *shape = new QWidget(box);
        shape->setObjectName(QStringLiteral("shpPAC%1").arg(i));
        // Shapes 2 and 3 are strips in the panel colour, the other four are shadows.
        fill(shape, (i == 2 || i == 3) ? kPanelColor : kShadowColor);
        m_shapes[static_cast<size_t>(i)] = shape;
    }

    m_header = new Grid(box);
    m_header->setObjectName(QStringLiteral("msgPAC0"));
    m_header->setFocusPolicy(Qt::NoFocus);
    m_header->setWheelScrolls(false);
    m_header->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_header->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_header->setCols(3);
    m_header->setRows(1);
    m_header->setFixedRows(1);
    m_list = new Grid(box);
    m_list->setObjectName(QStringLiteral("msgPAC1"));
    m_list->setWheelScrolls(false);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setCols(3);
    // Without fixed rows the first record stands in row 0, and the grid can be emptied completely;
    // the headings have a grid of their own, m_header.
    m_list->setFixedRows(0);
    m_list->setFixedCols(0);
    m_list->setRows(0);
    m_list->setSelectionByRow(true);
    FollowFocusWithSelectionColors(m_list);

    const char *const captions[] = {"Details", "New...", "Rename...", "Delete"};
    for (int i = 0; i < 4; ++i) {
        auto *button = new QPushButton(QString::fromLatin1(captions[i]), box);
        button->setObjectName(QStringLiteral("cmdPAC%1").arg(i));
        m_commands[static_cast<size_t>(i)] = button;
    }

    // The panels lie under everything; the strips and shadows over the panels.
    for (QWidget *shape : m_shapes)
        shape->lower();
    // lower() sends a widget below all its siblings, so the panels have to follow the shapes; the
    // other way round they would cover them.
    for (QLabel *panel : m_panels)
        panel->lower();

    // Design sizes, in twips; the heights and the first tab's width are the layout's inputs.
    for (int i = 0; i < 4; ++i)
        place(plcPACPayeesAndCategoriesType(i), 240, 240 + i * kButtonHeight, kTabWidth, kButtonHeight);
    place(plcPAC(0), 2355, 240, 3000, kButtonHeight);
    place(m_header, 2355, 555, 3000, kButtonHeight);
    place(m_list, 2355, 870, 3000, 1500);
    place(m_panels[1], 120, 2500, 5700, kCommandBarHeight);
    for (int i = 0; i < 4; ++i)
        place(m_commands[static_cast<size_t>(i)], 240 + i * 1400, 2680, kCommandWidth, kButtonHeight);
    m_ownControls.adopt(box);
}

void PACPane::createViewMenus()
{
    // Without a window there is no menu model; m_viewMenus is then not filled, and the click
    // handlers test m_window before they use a menu.
    if (!m_window)
        return;
    MenuModel &menus = m_window->menus();
    const QStringList *captions[3] = {&PayeeViewCaptions(), &CategoryViewCaptions(), &ClassificationViewCaptions()};
    for (int menu = 0; menu < 3; ++menu) {
        const QString array = QString::fromLatin1(kViewArrays[menu]);
        menus.registerArray(array, *captions[menu]);
        QMenu *built = menus.buildMenu(QString::fromLatin1(kViewMenuCaptions[menu]), {array + QStringLiteral("(*)")},
                                       m_window);
        built->setObjectName(QString::fromLatin1(kViewMenus[menu]));
        m_viewMenus[static_cast<size_t>(menu)] = built;
        // m_list is the context, so the connections end when the grid is destroyed. The lambda
        // holds this, so the pane must stay alive as long as the grid does; menu is captured by
        // value because the loop variable changes.
        for (MenuItem *item : menus.array(array))
            QObject::connect(item, &MenuItem::Click, m_list,
                             [this, menu](MenuItem *chosen) { mnuViewType_Click(menu, chosen->index()); });
    }
}

QWidget *PACPane::defaultFocusControl() const
{
    return m_list;
}

void PACPane::SetUp()
{
    // The load's order of the setters: the view button keeps the caption of the last one until
    // the pane is first shown.
    PayeesAndCategoriesPane::SetUp();
    // Marks the current view types after the base class has run, as its SetUp may set them.
    if (m_window) {
        checkOnly(m_window->menus(), kViewArrays[0], lngPayeeViewType);
        checkOnly(m_window->menus(), kViewArrays[1], lngCategoryViewType);
        checkOnly(m_window->menus(), kViewArrays[2], lngClassificationViewType);
    }
    FocusMemory::setPassesFocusOn(plcPAC(0));
    // Connects the signals, so SetUp may run once per pane: a second run would connect them again
    // and a press would be handled twice.
    connectEvents();
}

void PACPane::show(const WindowParameters &)
{
    ShowPayeesAndCategories();
}

// ---- List type and view types ----

qint32 PACPane::classificationCount() const
{
    if (!gdbQdf || !grecClassification)
        return 0;
    return static_cast<qint32>(grecClassification->RecordCount());
}

void PACPane::ShowPayeesAndCategories()
{
    if (!gdbQdf) {
        // Nothing to list without a data file.
        ClearGrid(m_list, false);
        return;
    }
    try {
        SetPACTypeCaptions();
        const qint32 count = classificationCount();
        qint32 type = lngPayeesAndCategoriesType;
        // A type whose classification does not exist falls back to payees: type 3 with one
        // classification becomes 0, not 2.
        if (type < 0 || type > 3 || (type == 2 && count < 1) || (type == 3 && count < 2))
            type = 0;
        ShowPACType(type, 1);
    } catch (const std::exception &error) {
        showFillFailure(error);
    }
}

// Returns false, with nothing changed, when a data file is open and the classification asked for
// does not exist. lngFill 0 or 1 also fills the list; any other value sets the state without
// reading rows.
bool PACPane::ShowPACType(qint32 lngType, qint32 lngFill)
{
    if (gdbQdf) {
        const qint32 count = classificationCount();
        if ((lngType == 2 && count < 1) || (lngType == 3 && count < 2))
            return false;
    }
    // The view menu of the list follows its view type, however that was set.
    if (lngType == 0)
        SetPayeeViewType(lngPayeeViewType, 2);
    else if (lngType == 1)
        SetCategoryViewType(lngCategoryViewType, 2);
    else if (lngType == 2 || lngType == 3)
        SetClassificationViewType(lngClassificationViewType, 2);
    // Called with 2 as well, so that the filling is left to the switch below and happens once. The
    // view type setters ran before it, also with 2, because lngPayeesAndCategoriesType still named
    // the old list then.
    PayeesAndCategoriesPane::ShowPACType(lngType, 2);
    if (lngFill != 0 && lngFill != 1)
        return true;
    switch (lngType) {
    case 0: FillPACPayees(lngPayeeViewType); break;
    case 1: FillPACCategories(lngCategoryViewType); break;
    // The first argument counts the classifications from 0: list type 2 is 0, type 3 is 1.
    case 2: FillPACClassifications(0, lngClassificationViewType); break;
    case 3: FillPACClassifications(1, lngClassificationViewType); break;
    default: break;
    }
    return true;
}

// Moves the menu mark, lets the base class take the type, and fills again only if payees are the
// list on show. In another list the new view waits until ShowPACType fills the payees with it.
void PACPane::SetPayeeViewType(qint32 lngType, qint32 lngFill)
{
    if (m_window)
        checkOnly(m_window->menus(), kViewArrays[0], lngType);
    PayeesAndCategoriesPane::SetPayeeViewType(lngType, 2);
    if ((lngFill == 0 || lngFill == 1) && lngPayeesAndCategoriesType == 0)
        FillPACPayees(lngType);
}

void PACPane::SetCategoryViewType(qint32 lngType, qint32 lngFill)
{
    if (m_window)
        checkOnly(m_window->menus(), kViewArrays[1], lngType);
    PayeesAndCategoriesPane::SetCategoryViewType(lngType, 2);
    if ((lngFill == 0 || lngFill == 1) && lngPayeesAndCategoriesType == 1)
        FillPACCategories(lngType);
}

void PACPane::SetClassificationViewType(qint32 lngType, qint32 lngFill)
{
    if (m_window)
        checkOnly(m_window->menus(), kViewArrays[2], lngType);
    PayeesAndCategoriesPane::SetClassificationViewType(lngType, 2);
    // One view type serves both classifications, so either list on show is filled again.
    if ((lngFill == 0 || lngFill == 1) && (lngPayeesAndCategoriesType == 2 || lngPayeesAndCategoriesType == 3))
        FillPACClassifications(lngPayeesAndCategoriesType == 3 ? 1 : 0, lngType);
}

void PACPane::SetPACTypeCaptions()
{
    QStringList names;
    if (gdbQdf) {
        // The order by number settles which classification belongs to which tab: the lowest goes
        // to tab index 2, the next to tab index 3.
        db::ForwardReader rows(*gdbQdf, QStringLiteral("SELECT ClassificationName FROM Classification "
                                                       "ORDER BY ClassificationNumber LIMIT 2"));
        while (rows.Next())
            names << rows.Text(0);
    }
    const QString defaults[2] = {QStringLiteral("Classification 1"), QStringLiteral("Classification 2")};
    // The names get letters that neither the pane's other captions nor the menu bar use.
    QSet<QChar> taken;
    // The classification tabs are left out, since their own captions are about to be replaced.
    for (PLCommandButton *other : {plcPACPayeesAndCategoriesType(0), plcPACPayeesAndCategoriesType(1), plcPAC(0)}) {
        if (const QChar key = AccessKeyOf(other->Caption()); !key.isNull())
            taken.insert(key);
    }
    for (const QPushButton *command : m_commands) {
        if (const QChar key = AccessKeyOf(command->text()); !key.isNull())
            taken.insert(key);
    }
    // A pane without a box, or a window without a menu bar, just adds no letters.
    if (const QMenuBar *bar = box() ? box()->window()->findChild<QMenuBar *>() : nullptr) {
        for (const QAction *menu : bar->actions()) {
            if (const QChar key = AccessKeyOf(menu->text()); !key.isNull())
                taken.insert(key);
        }
    }
    for (int i = 0; i < 2; ++i) {
        PLCommandButton *button = plcPACPayeesAndCategoriesType(i + 2);
        // With one classification, names has one entry: tab index 2 gets that name and tab index 3
        // shows "Classification 2".
        if (i >= names.size()) {
            button->SetCaption(defaults[i]);
            continue;
        }
        // The text must fit between the bevels. Widths of 1, 1 and 0 pixels at 15 twips a pixel
        // take 30 twips off the button's width.
        const double bevels = Twips::fromPixelsX(1) *
                              static_cast<double>(button->WidthHeight1() + button->WidthHeight2() + button->WidthHeight3());
        const double width = TwipsGeometry::of(button)->Width() - bevels;
        // Fitted as shown, then every "&" of the name doubled so that it shows, and a free
        // letter made its access key.
        const QString fitted = Qdf().LimitedStr(names[i], button->Font(), width, false, 0, false, true);
        button->SetCaption(CaptionWithFreeAccessKey(fitted, taken));
    }
}

void PACPane::mnuViewType_Click(int menu, int Index)
{
    // Qt does not support exceptions leaving a slot, so a failed fill ends here in a message.
    try {
        if (!m_window)
            return;
        MenuItem *item = m_window->menus().item(QString::fromLatin1(kViewArrays[menu]), Index);
        // Choosing the view already marked does nothing, which saves a needless read of the list.
        if (!item || item->Checked())
            return;
        switch (menu) {
        case 0: SetPayeeViewType(Index, 1); break;
        case 1: SetCategoryViewType(Index, 1); break;
        default: SetClassificationViewType(Index, 1); break;
        }
    } catch (const std::exception &error) {
        showFillFailure(error);
    }
}

void PACPane::plcPACPayeesAndCategoriesType_MouseDown(int Index, short Button)
{
    if (!(Button & 1))
        return;
    try {
        PLCommandButton *pressed = plcPACPayeesAndCategoriesType(Index);
        if (pressed->Status() != plcDown) {
            const qint32 count = classificationCount();
            // The tab of a classification that does not exist yet offers to create it. While the
            // dialog is open the pressed tab is shown down, but this method leaves
            // lngPayeesAndCategoriesType as it was, so Cancel can put both buttons back.
            if (gdbQdf && ((Index == 2 && count < 1) || (Index == 3 && count < 2))) {
                PLCommandButton *current = (lngPayeesAndCategoriesType >= 0 && lngPayeesAndCategoriesType <= 3)
                                               ? plcPACPayeesAndCategoriesType(lngPayeesAndCategoriesType)
                                               : nullptr;
                if (current)
                    current->SetStatus(plcUp);
                pressed->SetStatus(plcDown);
                const DialogResult result =
                    ModalDialogs::show(QStringLiteral("frmNewClassification"), {}, m_window);
                // A missing Cancel entry counts as cancelled, and so does a dialog that was not
                // shown.
                if (!result.shown || result.value(QStringLiteral("Cancel"), true).toBool()) {
                    pressed->SetStatus(plcUp);
                    if (current)
                        current->SetStatus(plcDown);
                } else {
                    const qint32 number = result.value(QStringLiteral("ClassificationNumber")).toInt();
                    SetPACTypeCaptions();
                    qint32 first = 0;
                    // The new record's place by number decides the tab, not the one pressed: a
                    // press on tab index 3 with no classification at all creates the first, so
                    // first equals number and list type 2 opens. If number 1 existed and 2 is new,
                    // list type 3 opens.
                    db::ForwardReader row(*gdbQdf, QStringLiteral("SELECT ClassificationNumber FROM Classification "
                                                                  "ORDER BY ClassificationNumber LIMIT 1"));
                    if (row.Next())
                        first = static_cast<qint32>(row.Integer(0));
                    // Closed before the fill starts its own queries on the same database.
                    row.Close();
                    if (!ShowPACType(first == number ? 2 : 3, 1)) {
                        // The classification went missing meanwhile: the buttons as they were.
                        PayeesAndCategoriesPane::ShowPACType(lngPayeesAndCategoriesType, 2);
                    }
                }
            } else {
                ShowPACType(Index, 1);
            }
        }
    } catch (const std::exception &error) {
        showFillFailure(error);
    }
    // Runs after success, Cancel and a caught failure alike, as the press may have taken the focus
    // to the tab.
    if (m_window)
        m_window->windowSwitch().RestoreWindowFocus();
}

void PACPane::plcPAC_MouseDown(short Button)
{
    if (!(Button & 1) || !m_window)
        return;
    const qint32 type = lngPayeesAndCategoriesType;
    QMenu *menu = viewMenu(type == 0 ? 0 : type == 1 ? 1 : 2);
    // A press that the guard takes opens no menu.
    if (m_window->DropDownGuardTakesPress(plcPAC(0), menu))
        return;
    m_window->DropDownMenu(plcPAC(0), menu);
    m_window->windowSwitch().RestoreWindowFocus();
}

void PACPane::connectEvents()
{
    for (int i = 0; i < 4; ++i) {
        PLCommandButton *tab = plcPACPayeesAndCategoriesType(i);
        // i is captured by value, since the loop is long over when the press comes.
        QObject::connect(tab, &PLCommandButton::MouseDown, m_list, [this, i](short Button, short, float, float) {
            plcPACPayeesAndCategoriesType_MouseDown(i, Button);
        });
        // Its access key, or Space and Return while it has the focus, press it as the left button.
        QObject::connect(tab, &PLCommandButton::AccessKeyPress, m_list,
                         [this, i](short) { plcPACPayeesAndCategoriesType_MouseDown(i, 1); });
    }
    QObject::connect(plcPAC(0), &PLCommandButton::MouseDown, m_list,
                     [this](short Button, short, float, float) { plcPAC_MouseDown(Button); });
    QObject::connect(plcPAC(0), &PLCommandButton::AccessKeyPress, m_list, [this](short) { plcPAC_MouseDown(1); });
    // The lambda uses m_window without a test, so it is handed over only when there is a window.
    if (m_window)
        FocusMemory::HandFocusBack(plcPAC(0), m_list, [this] { m_window->windowSwitch().RestoreWindowFocus(); });
    connectGridAndCommands();
}

void PACPane::showFillFailure(const std::exception &error)
{
    // The log gets the exception's text in any case; the user sees a reason just for a CwlError,
    // and otherwise the general sentence alone.
    qWarning("Payees and categories: %s", error.what());
    QString text = QStringLiteral("Cannot show the list.");
    if (const auto *cwl = dynamic_cast<const CwlError *>(&error))
        text += QStringLiteral("\r\n\r\n") + cwl->description();
    MessageBox::ask(text, Msg::OkOnly, Msg::Critical, strAppTitle);
}

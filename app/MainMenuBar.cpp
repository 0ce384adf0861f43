/*
 * Builds the five shared menus once, with every item named and kept in menu order, and lends them
 * to each window's own menu bar. A choice reaches chosen, which hands it to trigger. trigger looks
 * the action's name up and tries, in turn, the active window's handlers, the application's
 * handler, a built-in quit, and finally the standard edit slot of the focused text control.
 * Handlers are looked up by name only when an item is chosen, so they can be registered before or
 * after any window's bar exists.
 */
#include "MainMenuBar.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

// The menus are made without a parent. QMenuBar::addMenu does not take them over, so the
// destructor deletes them.
MainMenuBar::MainMenuBar(QObject* parent)
    : QObject(parent), m_fileMenu(new QMenu(QStringLiteral("&File"))),
      m_editMenu(new QMenu(QStringLiteral("&Edit"))),
      m_viewMenu(new QMenu(QStringLiteral("&View"))),
      m_favouritesMenu(new QMenu(QStringLiteral("&Listening"))),
      m_windowMenu(new QMenu(QStringLiteral("&Window")))
{
    m_fileMenu->menuAction()->setObjectName(QStringLiteral("FileMenu"));
    // A menu's title action is listed in m_items so item("FileMenu") can reach it. It is not put
    // in m_nameOf, so trigger returns false for it.
    m_items.append({QStringLiteral("FileMenu"), m_fileMenu->menuAction()});
    addItem(m_fileMenu, QStringLiteral("OpenScheduleItem"), QStringLiteral("Open Schedule..."),
            QStringLiteral("Ctrl+O"));
    addItem(m_fileMenu, QStringLiteral("ConfigurationItem"), QStringLiteral("Configuration"), {});
    addItem(m_fileMenu, QStringLiteral("SerialDebugWindowItem"),
            QStringLiteral("Serial Debug Window"), {});
    // The check mark of a checkable item is set by its handler; see chosen.
    addItem(m_fileMenu, QStringLiteral("NewSkedCheckItem"), QStringLiteral("New Sked Check"), {})
        ->setCheckable(true);
    addItem(m_fileMenu, QStringLiteral("DownloadSeasonItem"),
            QStringLiteral("Download Current Season"), {});
    addItem(m_fileMenu, QStringLiteral("AutoDownloadSeasonsItem"),
            QStringLiteral("Download New Seasons Automatically"), {})
        ->setCheckable(true);
    QAction* quit = addItem(m_fileMenu, QStringLiteral("FileQuit"), QStringLiteral("&Quit"),
                            QStringLiteral("Ctrl+Q"));
    // The role lets the platform place the item where its convention wants it, such as the
    // application menu on macOS.
    quit->setMenuRole(QAction::QuitRole);
    addItem(m_fileMenu, QStringLiteral("AboutItem"), QStringLiteral("About"), {})
        ->setMenuRole(QAction::AboutRole);

    m_editMenu->menuAction()->setObjectName(QStringLiteral("EditMenu"));
    m_items.append({QStringLiteral("EditMenu"), m_editMenu->menuAction()});
    addItem(m_editMenu, QStringLiteral("EditUndo"), QStringLiteral("&Undo"),
            QStringLiteral("Ctrl+Z"));
    // Separators are named too, so they can be looked up. createMenuBar skips them when it lends
    // shortcuts to a window.
    m_items.append({QStringLiteral("EditSeparator1"), m_editMenu->addSeparator()});
    addItem(m_editMenu, QStringLiteral("EditCut"), QStringLiteral("Cu&t"),
            QStringLiteral("Ctrl+X"));
    addItem(m_editMenu, QStringLiteral("EditCopy"), QStringLiteral("&Copy"),
            QStringLiteral("Ctrl+C"));
    addItem(m_editMenu, QStringLiteral("EditPaste"), QStringLiteral("&Paste"),
            QStringLiteral("Ctrl+V"));
    // Both the Delete and the Clear items are named EditClear. item() returns Delete, items()
    // returns both, and either one runs the same handlers.
    addItem(m_editMenu, QStringLiteral("EditClear"), QStringLiteral("&Delete"), {});
    addItem(m_editMenu, QStringLiteral("EditClear"), QStringLiteral("Clear"), {});
    m_items.append({QStringLiteral("EditSeparator2"), m_editMenu->addSeparator()});
    addItem(m_editMenu, QStringLiteral("EditSelectAll"), QStringLiteral("Select &All"),
            QStringLiteral("Ctrl+A"));
    addItem(m_editMenu, QStringLiteral("EditFind"), QStringLiteral("&Find"),
            QStringLiteral("Ctrl+F"));

    m_viewMenu->menuAction()->setObjectName(QStringLiteral("ViewMenu"));
    m_items.append({QStringLiteral("ViewMenu"), m_viewMenu->menuAction()});
    addItem(m_viewMenu, QStringLiteral("UseDaysAndDatesItem"), QStringLiteral("Use Days and Dates"),
            {})
        ->setCheckable(true);
    addItem(m_viewMenu, QStringLiteral("SetModeWhenTuningItem"),
            QStringLiteral("Set Mode When Tuning"), {})
        ->setCheckable(true);
    addItem(m_viewMenu, QStringLiteral("ShowOnlyUnheardItem"), QStringLiteral("Show Only Unheard"),
            {})
        ->setCheckable(true);

    m_favouritesMenu->menuAction()->setObjectName(QStringLiteral("ListeningMenu"));
    m_items.append({QStringLiteral("ListeningMenu"), m_favouritesMenu->menuAction()});
    addItem(m_favouritesMenu, QStringLiteral("FavouriteBroadcastItem"),
            QStringLiteral("Favourite Broadcast"), QStringLiteral("Ctrl+D"));
    addItem(m_favouritesMenu, QStringLiteral("FavouriteStationItem"),
            QStringLiteral("Favourite Station"), QStringLiteral("Ctrl+Shift+D"));
    addItem(m_favouritesMenu, QStringLiteral("ReminderItem"), QStringLiteral("Reminder..."), {});
    m_items.append({QStringLiteral("ListeningSeparator1"), m_favouritesMenu->addSeparator()});
    addItem(m_favouritesMenu, QStringLiteral("LogReceptionItem"),
            QStringLiteral("Log Reception..."), QStringLiteral("Ctrl+L"));
    m_items.append({QStringLiteral("ListeningSeparator2"), m_favouritesMenu->addSeparator()});
    addItem(m_favouritesMenu, QStringLiteral("ImportFavouritesItem"),
            QStringLiteral("Import Favourites..."), {});
    addItem(m_favouritesMenu, QStringLiteral("ExportFavouritesItem"),
            QStringLiteral("Export Favourites..."), {});

    m_windowMenu->menuAction()->setObjectName(QStringLiteral("WindowMenu"));
    m_items.append({QStringLiteral("WindowMenu"), m_windowMenu->menuAction()});
    addItem(m_windowMenu, QStringLiteral("TimelineItem"), QStringLiteral("Timeline"),
            QStringLiteral("Ctrl+T"));
    addItem(m_windowMenu, QStringLiteral("MapItem"), QStringLiteral("Map"),
            QStringLiteral("Ctrl+Shift+M"));
    addItem(m_windowMenu, QStringLiteral("ReceptionLogItem"), QStringLiteral("Reception Log"), {});

    // A shortcut pressed in any window also ends up here, because the menu reports every action
    // added to it.
    connect(m_favouritesMenu, &QMenu::triggered, this, &MainMenuBar::chosen);
    connect(m_windowMenu, &QMenu::triggered, this, &MainMenuBar::chosen);
    connect(m_fileMenu, &QMenu::triggered, this, &MainMenuBar::chosen);
    connect(m_editMenu, &QMenu::triggered, this, &MainMenuBar::chosen);
    connect(m_viewMenu, &QMenu::triggered, this, &MainMenuBar::chosen);
}

MainMenuBar::~MainMenuBar()
{
    // Deleting a menu also deletes the actions it made in addItem, since addAction gives them the
    // menu as parent.
    delete m_fileMenu;
    delete m_editMenu;
    delete m_viewMenu;
    delete m_favouritesMenu;
    delete m_windowMenu;
}

QAction* MainMenuBar::addItem(QMenu* menu, const QString& name, const QString& text,
                              const QString& shortcut)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    // An empty shortcut leaves the item without one.
    if (!shortcut.isEmpty())
        action->setShortcut(QKeySequence(shortcut));
    m_items.append({name, action});
    // The reverse map is what trigger uses to turn an action back into its name. Both EditClear
    // actions map to the same name.
    m_nameOf.insert(action, name);
    return action;
}

QMenuBar* MainMenuBar::createMenuBar(QWidget* window)
{
    // The window owns the bar, but the menus stay shared: every bar made here shows the same QMenu
    // objects.
    auto* bar = new QMenuBar(window);
    bar->addMenu(m_fileMenu);
    bar->addMenu(m_editMenu);
    bar->addMenu(m_viewMenu);
    bar->addMenu(m_favouritesMenu);
    bar->addMenu(m_windowMenu);
    // The shortcuts must work in every window that shows the menu bar.
    for (const auto& [name, action] : std::as_const(m_items)) {
        // Only leaf items are added. Menu titles and separators carry no command, and an action
        // may be added to several windows.
        if (!action->isSeparator() && !action->menu())
            window->addAction(action);
    }
    return bar;
}

QAction* MainMenuBar::item(const QString& name) const
{
    // Linear search in menu order, so the first of any duplicate names wins.
    for (const auto& [itemName, action] : m_items) {
        if (itemName == name)
            return action;
    }
    return nullptr;
}

QList<QAction*> MainMenuBar::items(const QString& name) const
{
    QList<QAction*> found;
    for (const auto& [itemName, action] : m_items) {
        if (itemName == name)
            found.append(action);
    }
    return found;
}

void MainMenuBar::setApplicationHandler(const QString& name, Handler handler)
{
    // A later handler for the same name replaces the earlier one.
    m_appHandlers.insert(name, std::move(handler));
}

void MainMenuBar::setWindowHandler(QWidget* window, const QString& name, Handler handler)
{
    // Several handlers may be kept for one window and name. They are tried in the order they were
    // registered.
    m_windowHandlers.append({window, name, std::move(handler)});
}

void MainMenuBar::chosen(QAction* action)
{
    // The check mark is the handler's to set, not the menu's.
    if (action->isCheckable())
        action->setChecked(!action->isChecked());
    trigger(action);
}

bool MainMenuBar::trigger(QAction* action)
{
    // Actions without a name, such as menu titles, separators and foreign actions, are not
    // handled.
    const QString name = m_nameOf.value(action);
    if (name.isEmpty())
        return false;

    QWidget* front = QApplication::activeWindow();
    // Handlers of windows that have been destroyed are dropped here, because QPointer has nulled
    // their window.
    m_windowHandlers.removeIf([](const WindowHandler& h) { return h.window.isNull(); });
    for (const WindowHandler& h : std::as_const(m_windowHandlers)) {
        // A handler runs only for the active window. If it returns false, the choice counts as
        // unhandled and the search goes on to the next handler.
        if (h.name == name && h.window == front && h.handler())
            return true;
    }
    const auto app = m_appHandlers.constFind(name);
    // The application handler is tried only when no window handler accepted the choice, which is
    // what gives window handlers precedence.
    if (app != m_appHandlers.cend() && (*app)())
        return true;
    // Quit works even with no handler registered. A registered handler that returns true takes its
    // place.
    if (name == QLatin1String("FileQuit")) {
        QCoreApplication::quit();
        return true;
    }
    // Example: Ctrl+C with no handler while a QLineEdit has focus invokes its copy slot.
    return applyToFocusedText(name);
}

bool MainMenuBar::applyToFocusedText(const QString& name)
{
    // Only these five names map to slots. Delete, Clear and Find fall through as unhandled.
    static const QHash<QString, const char*> slots{{QStringLiteral("EditUndo"), "undo"},
                                                   {QStringLiteral("EditCut"), "cut"},
                                                   {QStringLiteral("EditCopy"), "copy"},
                                                   {QStringLiteral("EditPaste"), "paste"},
                                                   {QStringLiteral("EditSelectAll"), "selectAll"}};
    QWidget* focus = QApplication::focusWidget();
    const auto slot = slots.constFind(name);
    if (!focus || slot == slots.cend())
        return false;
    // A list takes Select All: its rows are what Copy then copies.
    if (qobject_cast<QAbstractItemView*>(focus))
        return name == QLatin1String("EditSelectAll") && QMetaObject::invokeMethod(focus, *slot);
    // Any other focused widget reports the command as unhandled instead of being sent a slot it
    // may lack.
    if (!qobject_cast<QLineEdit*>(focus) && !qobject_cast<QTextEdit*>(focus) &&
        !qobject_cast<QPlainTextEdit*>(focus))
        return false;
    return QMetaObject::invokeMethod(focus, *slot);
}

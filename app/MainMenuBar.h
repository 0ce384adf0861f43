#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The one set of menu items shared by every window. Items are found by name; a handler is
// registered by item name either for the whole application or for one window, where it is in
// force only while that window is the active one. Window handlers take precedence.
class MainMenuBar : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<bool()>;

    explicit MainMenuBar(QObject* parent = nullptr);
    ~MainMenuBar() override;

    // A menu bar for a window, holding the shared items.
    QMenuBar* createMenuBar(QWidget* window);

    // The first item of that name (two items are named "EditClear").
    QAction* item(const QString& name) const;
    QList<QAction*> items(const QString& name) const;
    // Every item in menu order, with its name.
    const QList<std::pair<QString, QAction*>>& allItems() const { return m_items; }

    void setApplicationHandler(const QString& name, Handler handler);
    void setWindowHandler(QWidget* window, const QString& name, Handler handler);

    // What choosing the item does: the active window's handler, else the application's, else
    // the standard edit command on the focused text control. Returns whether it was handled.
    bool trigger(QAction* action);

private:
    // A choice from the menu or a shortcut; the menu has already toggled a check mark by then.
    void chosen(QAction* action);
    QAction* addItem(QMenu* menu, const QString& name, const QString& text,
                     const QString& shortcut);
    bool applyToFocusedText(const QString& name);

    QMenu* m_fileMenu;
    QMenu* m_editMenu;
    QMenu* m_viewMenu;
    QMenu* m_favouritesMenu;
    QMenu* m_windowMenu;
    QList<std::pair<QString, QAction*>> m_items;
    QHash<QAction*, QString> m_nameOf;
    QHash<QString, Handler> m_appHandlers;
    struct WindowHandler {
        QPointer<QWidget> window;
        QString name;
        Handler handler;
    };
    QList<WindowHandler> m_windowHandlers;
};

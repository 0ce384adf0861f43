#include "ConfigWindow.h"

#include "app/App.h"
#include "app/MainMenuBar.h"

ConfigWindow::ConfigWindow(App& app, QWidget* parent) : QMainWindow(parent), m_app(app)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Configuration"));
    setMenuBar(m_app.menuBar().createMenuBar(this));
    auto* content = new QWidget(this);
    content->setFixedSize(700, 400);
    setCentralWidget(content);
}

#pragma once

#include <QMainWindow>

class App;

// The settings editor. (Placeholder until its controls land.)
class ConfigWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit ConfigWindow(App& app, QWidget* parent = nullptr);

private:
    App& m_app;
};

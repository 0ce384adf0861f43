#include "SerialDebugWindow.h"

#include "app/App.h"
#include "app/MainMenuBar.h"

#include <QCloseEvent>
#include <QTextEdit>

SerialDebugWindow::SerialDebugWindow(App& app, QWidget* parent)
    : QMainWindow(parent), m_app(app), m_textArea(new QTextEdit(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Serial Debug"));
    setMenuBar(m_app.menuBar().createMenuBar(this));
    setCentralWidget(m_textArea);
    resize(600, 400);
}

void SerialDebugWindow::AddText(const QString& text)
{
    m_textArea->append(text);
}

void SerialDebugWindow::AddColorText(const QColor& color, const QString& text)
{
    Q_UNUSED(color);
    m_textArea->insertPlainText(text);
}

void SerialDebugWindow::closeEvent(QCloseEvent* event)
{
    Q_EMIT closed();
    QMainWindow::closeEvent(event);
}

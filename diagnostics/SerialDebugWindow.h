#pragma once

#include <QColor>
#include <QMainWindow>

class App;
class QTextEdit;

// Shows the traffic with a serial radio: sent data in red, received data in blue.
class SerialDebugWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit SerialDebugWindow(App& app, QWidget* parent = nullptr);

    QTextEdit* TextArea1() const { return m_textArea; }
    void AddText(const QString& text);
    void AddColorText(const QColor& color, const QString& text);

Q_SIGNALS:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    App& m_app;
    QTextEdit* m_textArea;
};

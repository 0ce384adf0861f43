#pragma once

#include <QColor>
#include <QMainWindow>
#include <functional>

class QMenuBar;
class QTextEdit;

// Shows the traffic with a serial radio: sent data in red, received data in blue. The text is
// capped so that a window left open for days stays small and appending stays cheap.
class SerialDebugWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Beyond this many characters the oldest text is dropped, a good part at a time.
    static constexpr qsizetype maximumTextLength = 1024 * 1024;
    static constexpr qsizetype trimmedTextLength = maximumTextLength - maximumTextLength / 8;
    // Runs continue the last line until it holds this many characters; then the next run starts
    // a new line. The text area lays out a whole line on every change, so an endless line of
    // runs would make each append slower than the last.
    static constexpr qsizetype maximumRunLineLength = 1024;

    // The menu bar comes from menuBarFor, made for this window.
    explicit SerialDebugWindow(const std::function<QMenuBar*(QWidget*)>& menuBarFor = {},
                               QWidget* parent = nullptr);

    QTextEdit* TextArea1() const { return m_textArea; }

    // The text and an end of line, in the text area's own colour.
    void AddText(const QString& text);
    // The text in that colour, on the same line as what came before.
    void AddColorText(const QColor& color, const QString& text);
    bool _EditClear_Action();

Q_SIGNALS:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void trimAndScroll();

    QTextEdit* m_textArea;
};

#pragma once

#include <QColor>
#include <QList>
#include <QMainWindow>
#include <QTimer>
#include <functional>

class QLabel;
class QMenuBar;
class QTextEdit;

// Shows the traffic with a serial radio: sent data in red, received data in blue, with a legend
// of the two colours under the text. The text is read-only and capped in characters and in lines,
// so that a window left open for days stays small and appending stays cheap. What arrives in one
// pass of the event loop is appended to the text area at once, after that pass.
class SerialDebugWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Beyond this many characters the oldest text is dropped, a good part at a time.
    static constexpr qsizetype maximumTextLength = 1024 * 1024;
    static constexpr qsizetype trimmedTextLength = maximumTextLength - maximumTextLength / 8;
    // Beyond this many lines the oldest lines are dropped. Every line end makes a line of its
    // own, with its own layout, so a flood of line ends is bounded by lines, not by characters.
    static constexpr int maximumLineCount = 10000;
    static constexpr int trimmedLineCount = maximumLineCount - maximumLineCount / 8;
    // Runs continue the last line until it holds this many characters; then the next run starts
    // a new line, and a longer run is cut into lines of this length. The text area lays out a
    // whole line on every change, so an endless line would make each append slower than the
    // last, and one long line takes seconds to lay out.
    static constexpr qsizetype maximumRunLineLength = 1024;

    // The menu bar comes from menuBarFor, made for this window.
    explicit SerialDebugWindow(const std::function<QMenuBar*(QWidget*)>& menuBarFor = {},
                               QWidget* parent = nullptr);

    QTextEdit* TextArea1() const { return m_textArea; }
    QLabel* LegendSent() const { return m_legendSent; }
    QLabel* LegendReceived() const { return m_legendReceived; }
    // The colours the legend shows for sent and received data.
    void setLegendColors(const QColor& sent, const QColor& received);

    // The text and an end of line, in the text area's own colour.
    void AddText(const QString& text);
    // The text in that colour, on the same line as what came before.
    void AddColorText(const QColor& color, const QString& text);
    // Appends to the text area what AddText and AddColorText were given since the last flush.
    // Runs by itself after each pass of the event loop that gave the window something.
    void flush();
    bool _EditClear_Action();

Q_SIGNALS:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // A piece of text waiting for the next flush.
    struct Run {
        QString text;
        QColor color;
        bool coloured;  // else the text area's own colour, and an end of line after the text
        qsizetype ends; // the lines this run ends, the end of line of an uncoloured run included
        qsizetype size() const { return text.size() + (coloured ? 0 : 1); }
    };

    void queue(Run run);
    void dropWhatCannotBeShown();
    void trim();

    QTextEdit* m_textArea;
    QLabel* m_legendSent;
    QLabel* m_legendReceived;
    QList<Run> m_pending;
    qsizetype m_pendingLength = 0;
    qsizetype m_pendingEnds = 0;
    QTimer m_flushTimer;
};

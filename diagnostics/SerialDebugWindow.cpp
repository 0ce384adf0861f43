#include "SerialDebugWindow.h"

#include <QCloseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

SerialDebugWindow::SerialDebugWindow(const std::function<QMenuBar*(QWidget*)>& menuBarFor,
                                     QWidget* parent)
    : QMainWindow(parent), m_textArea(new QTextEdit(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Serial Debug"));
    if (menuBarFor)
        setMenuBar(menuBarFor(this));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);

    m_textArea->setObjectName(QStringLiteral("TextArea1"));
    m_textArea->setReadOnly(false);
    m_textArea->setAcceptRichText(false);
    m_textArea->setLineWrapMode(QTextEdit::WidgetWidth);
    m_textArea->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_textArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_textArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = m_textArea->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    m_textArea->setPalette(palette);
    // The log is appended to for as long as the window is open; an undo history would keep every
    // character ever shown, and every character the cap dropped.
    m_textArea->document()->setUndoRedoEnabled(false);
    setCentralWidget(m_textArea);

    resize(600, 400);
}

void SerialDebugWindow::AddText(const QString& text)
{
    // Appended at the end, wherever the user's insertion point is.
    QTextCursor end(m_textArea->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text, QTextCharFormat());
    end.insertBlock(QTextBlockFormat(), QTextCharFormat());
    trimAndScroll();
}

void SerialDebugWindow::AddColorText(const QColor& color, const QString& text)
{
    if (text.isEmpty())
        return;
    QTextCursor end(m_textArea->document());
    end.movePosition(QTextCursor::End);
    if (end.block().length() > maximumRunLineLength)
        end.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextCharFormat format;
    format.setForeground(color);
    end.insertText(text, format);
    trimAndScroll();
}

void SerialDebugWindow::trimAndScroll()
{
    QTextDocument* document = m_textArea->document();
    const qsizetype length = document->characterCount() - 1; // without the final paragraph end
    if (length > maximumTextLength) {
        // Cut at the start of a line when one is near, else in the middle of the long line.
        int cut = static_cast<int>(length - trimmedTextLength);
        const QTextBlock block = document->findBlock(cut);
        const QTextBlock next = block.next();
        if (block.position() != cut && next.isValid() &&
            next.position() - cut <= maximumTextLength / 16)
            cut = next.position();
        QTextCursor start(document);
        start.setPosition(cut, QTextCursor::KeepAnchor);
        start.removeSelectedText();
    }
    QScrollBar* bar = m_textArea->verticalScrollBar();
    bar->setValue(bar->maximum());
}

bool SerialDebugWindow::_EditClear_Action()
{
    m_textArea->clear();
    return true;
}

void SerialDebugWindow::closeEvent(QCloseEvent* event)
{
    Q_EMIT closed();
    QMainWindow::closeEvent(event);
}

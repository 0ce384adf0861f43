#include "SerialDebugWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace {

// The characters at which the text area's cursor starts a new line when it inserts text; a
// carriage return followed by a line feed makes one line end, not two.
bool endsLineAt(const QString& text, qsizetype i)
{
    switch (text.at(i).unicode()) {
    case u'\n':
    case QChar::ParagraphSeparator:
    case 0xFDD0: // the text document's frame marks
    case 0xFDD1:
        return true;
    case u'\r':
        return i + 1 == text.size() || text.at(i + 1) != u'\n';
    default:
        return false;
    }
}

qsizetype lineEndsIn(const QString& text)
{
    qsizetype ends = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        ends += endsLineAt(text, i) ? 1 : 0;
    return ends;
}

// Where the text after its first `count` line ends begins (the text's size when it has fewer).
qsizetype afterLineEnds(const QString& text, qsizetype count)
{
    for (qsizetype i = 0; i < text.size() && count > 0; ++i) {
        if (endsLineAt(text, i) && --count == 0)
            return i + 1;
    }
    return text.size();
}

void setTextColor(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QLabel* legendLabel(const QString& text, const char* name, const QColor& color)
{
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    setTextColor(label, color);
    return label;
}

} // namespace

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
    m_textArea->setReadOnly(true);
    m_textArea->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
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
    // The flushes keep the lines within the cap, a good part at a time; the document holds the
    // bound for any other way text may come in.
    m_textArea->document()->setMaximumBlockCount(maximumLineCount);
    setCentralWidget(m_textArea);

    // The application sets its own colours with setLegendColors; until then, the pure ones.
    m_legendSent = legendLabel(QStringLiteral("Sent"), "LegendSent", QColor(Qt::red));
    m_legendReceived = legendLabel(QStringLiteral("Received"), "LegendReceived", QColor(Qt::blue));
    statusBar()->addWidget(m_legendSent);
    statusBar()->addWidget(m_legendReceived);

    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(0);
    connect(&m_flushTimer, &QTimer::timeout, this, &SerialDebugWindow::flush);

    resize(600, 400);
}

void SerialDebugWindow::setLegendColors(const QColor& sent, const QColor& received)
{
    if (sent.isValid())
        setTextColor(m_legendSent, sent);
    if (received.isValid())
        setTextColor(m_legendReceived, received);
}

void SerialDebugWindow::AddText(const QString& text)
{
    queue({text, QColor(), false, lineEndsIn(text) + 1});
}

void SerialDebugWindow::AddColorText(const QColor& color, const QString& text)
{
    if (text.isEmpty())
        return;
    queue({text, color, true, lineEndsIn(text)});
}

void SerialDebugWindow::queue(Run run)
{
    m_pendingLength += run.size();
    m_pendingEnds += run.ends;
    m_pending.append(std::move(run));
    dropWhatCannotBeShown();
    if (!m_flushTimer.isActive())
        m_flushTimer.start();
}

void SerialDebugWindow::dropWhatCannotBeShown()
{
    // Only the last maximumTextLength characters and the last maximumLineCount lines can stay in
    // the text area; what lies before them would be laid out only to be cut after the flush.
    while (!m_pending.isEmpty()) {
        const qsizetype excessLength = m_pendingLength - maximumTextLength;
        const qsizetype excessEnds = m_pendingEnds - maximumLineCount;
        if (excessLength <= 0 && excessEnds <= 0)
            return;
        Run& first = m_pending.first();
        if (first.size() <= excessLength || (excessEnds > 0 && first.ends <= excessEnds)) {
            m_pendingLength -= first.size();
            m_pendingEnds -= first.ends;
            m_pending.removeFirst();
            continue;
        }
        // The run reaches into what stays: only its head goes.
        qsizetype cut = std::max<qsizetype>(excessLength, 0);
        if (excessEnds > 0)
            cut = std::max(cut, afterLineEnds(first.text, excessEnds));
        first.text.remove(0, cut);
        const qsizetype ends = lineEndsIn(first.text) + (first.coloured ? 0 : 1);
        m_pendingLength -= cut;
        m_pendingEnds -= first.ends - ends;
        first.ends = ends;
        return;
    }
}

void SerialDebugWindow::flush()
{
    m_flushTimer.stop();
    if (m_pending.isEmpty())
        return;
    // Appended at the end, wherever the user's insertion point is, and trimmed in one edit: the
    // text area lays out once per flush, not once per run.
    QTextDocument* document = m_textArea->document();
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    end.beginEditBlock();
    for (const Run& run : std::as_const(m_pending)) {
        QTextCharFormat format;
        if (run.coloured)
            format.setForeground(run.color);
        // A run that is itself longer than a line is shown in lines of about that length: the
        // text area would lay out a line of a million characters for half a minute.
        for (qsizetype at = 0; at < run.text.size(); at += maximumRunLineLength) {
            if (end.block().length() > maximumRunLineLength)
                end.insertBlock(QTextBlockFormat(), QTextCharFormat());
            end.insertText(run.text.mid(at, maximumRunLineLength), format);
        }
        if (!run.coloured)
            end.insertBlock(QTextBlockFormat(), QTextCharFormat());
    }
    m_pending.clear();
    m_pendingLength = 0;
    m_pendingEnds = 0;
    trim();
    end.endEditBlock();

    QScrollBar* bar = m_textArea->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void SerialDebugWindow::trim()
{
    // A good part goes at a time: every cut at the start makes the text area lay out its text
    // again, so cutting only the excess would do that on every flush once the text is full.
    QTextDocument* document = m_textArea->document();
    int cut = 0;
    if (document->blockCount() > maximumLineCount)
        cut = document->findBlockByNumber(document->blockCount() - trimmedLineCount).position();
    const qsizetype length = document->characterCount() - 1; // without the final paragraph end
    if (length - cut > maximumTextLength) {
        // Cut at the start of a line when one is near, else in the middle of the long line.
        cut = static_cast<int>(length - trimmedTextLength);
        const QTextBlock block = document->findBlock(cut);
        const QTextBlock next = block.next();
        if (block.position() != cut && next.isValid() &&
            next.position() - cut <= maximumTextLength / 16)
            cut = next.position();
    }
    if (cut == 0)
        return;
    QTextCursor start(document);
    start.setPosition(cut, QTextCursor::KeepAnchor);
    start.removeSelectedText();
}

bool SerialDebugWindow::_EditClear_Action()
{
    m_flushTimer.stop();
    m_pending.clear();
    m_pendingLength = 0;
    m_pendingEnds = 0;
    m_textArea->clear();
    return true;
}

void SerialDebugWindow::closeEvent(QCloseEvent* event)
{
    Q_EMIT closed();
    QMainWindow::closeEvent(event);
}

/*
 * A main window that wraps a TimelineView, with a toolbar for colouring, hiding broadcasts not on
 * today, station mode and PNG or SVG export, plus a rich-text legend under the view. It shows
 * either the entries given to setListed or, in station mode, every table entry whose trimmed
 * station text matches the selected entry's. The view's signals are relayed as entrySelected and
 * entryActivated; legend changes rebuild the legend, and selection changes enable the station
 * action. Toolbar changes to colouring and hiding emit optionsChanged. Save dialogs and warnings
 * go through two stored functions that setSaveFileChooser and setShowMessage replace.
 */
#include "TimelineWindow.h"

#include "TimelineView.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QSvgGenerator>
#include <QToolBar>
#include <QVBoxLayout>

TimelineWindow::TimelineWindow(const ScheduleTable* table, QWidget* parent)
    : QMainWindow(parent, Qt::Window), m_table(table), m_view(new TimelineView(table))
{
    setWindowTitle(QStringLiteral("Timeline"));
    setObjectName(QStringLiteral("TimelineWindow"));

    auto* tools = addToolBar(QStringLiteral("Timeline"));
    tools->setMovable(false);
    tools->addWidget(new QLabel(QStringLiteral("Colour by ")));
    m_colourBy = new QComboBox;
    // The item order must match ColourBy, because the index is cast straight to it when the
    // selection changes and in colourBy().
    m_colourBy->addItems(
        {QStringLiteral("Language"), QStringLiteral("Target"), QStringLiteral("Country")});
    tools->addWidget(m_colourBy);
    tools->addSeparator();
    m_hideNotToday = new QCheckBox(QStringLiteral("Hide broadcasts not on today"));
    m_hideNotToday->setToolTip(
        QStringLiteral("Leave out the broadcasts that are not on the air today (by their days, "
                       "dates and season), instead of drawing them faint"));
    tools->addWidget(m_hideNotToday);
    tools->addSeparator();
    m_stationAction = tools->addAction(QStringLiteral("Station"));
    m_stationAction->setCheckable(true);
    m_stationAction->setToolTip(
        QStringLiteral("Every frequency and time of the selected station through the day"));
    tools->addSeparator();
    QAction* png = tools->addAction(QStringLiteral("Export PNG…"));
    QAction* svg = tools->addAction(QStringLiteral("Export SVG…"));

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch 1 gives the view all spare height, while the legend keeps only its own height.
    layout->addWidget(m_view, 1);
    m_legend = new QLabel;
    m_legend->setWordWrap(true);
    m_legend->setTextFormat(Qt::RichText);
    m_legend->setContentsMargins(8, 4, 8, 4);
    m_legend->setAutoFillBackground(true);
    layout->addWidget(m_legend);
    setCentralWidget(central);
    resize(980, 620);

    connect(m_view, &TimelineView::barSelected, this, &TimelineWindow::entrySelected);
    connect(m_view, &TimelineView::barActivated, this, &TimelineWindow::entryActivated);
    connect(m_view, &TimelineView::legendChanged, this, &TimelineWindow::updateLegend);
    connect(m_view, &TimelineView::selectionChanged, this, &TimelineWindow::updateStationAction);
    // currentIndexChanged also fires when setColourBy changes the index from code, so programmatic
    // changes reach the view and emit optionsChanged as well.
    connect(m_colourBy, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_view->setColourBy(static_cast<ColourBy>(index));
        Q_EMIT optionsChanged();
    });
    connect(m_hideNotToday, &QCheckBox::toggled, this, [this](bool hide) {
        m_view->setHideNotToday(hide);
        Q_EMIT optionsChanged();
    });
    // Turning station mode on or off lays the entries out again.
    connect(m_stationAction, &QAction::toggled, this, &TimelineWindow::showEntries);
    connect(png, &QAction::triggered, this, [this] { exportAs(Format::Png); });
    connect(svg, &QAction::triggered, this, [this] { exportAs(Format::Svg); });

    m_chooseFile = [](QWidget* parent, const QString& caption, const QString& name,
                      const QString& filter) {
        return QFileDialog::getSaveFileName(parent, caption, name, filter);
    };
    m_showMessage = [this](const QString& text) {
        QMessageBox::warning(this, QStringLiteral("Timeline"), text);
    };
    // The combo starts at index 0 without emitting a change, so the view is coloured explicitly.
    // Its empty colour list makes this first call assign keys and emit legendChanged, which fills
    // the legend.
    m_view->setColourBy(ColourBy::Language);
    // The station action starts disabled, since nothing is selected yet.
    updateStationAction();
    // The keys move between bars from the start.
    m_view->setFocus();
}

void TimelineWindow::setListed(QList<int> entries)
{
    m_listed = std::move(entries);
    // In station mode the list is only stored, and it is shown once station mode is turned off.
    if (!stationMode())
        showEntries();
}

void TimelineWindow::setNow(const QDateTime& utc)
{
    m_view->setNow(utc);
}

void TimelineWindow::setUseDaysAndDates(bool use)
{
    m_view->setUseDaysAndDates(use);
}

void TimelineWindow::setCodeNames(CodeNames names)
{
    m_view->setCodeNames(std::move(names));
}

void TimelineWindow::setFavourites(QSet<int> entries)
{
    m_view->setFavourites(std::move(entries));
}

void TimelineWindow::selectEntry(int entry)
{
    // The view is laid out again only when the entry belongs to another station, and only for an
    // index inside the table. setEntries runs before selectEntry, so the entry's bars already
    // exist when it is selected.
    if (stationMode() && entry >= 0 && entry < m_table->size() &&
        m_table->stationArray.at(entry).trimmed() != m_station) {
        m_view->setEntries(stationEntries(entry));
        m_station = m_table->stationArray.at(entry).trimmed();
    }
    m_view->selectEntry(entry);
}

int TimelineWindow::selectedEntry() const
{
    return m_view->selectedEntry();
}

ColourBy TimelineWindow::colourBy() const
{
    return static_cast<ColourBy>(m_colourBy->currentIndex());
}

void TimelineWindow::setColourBy(ColourBy by)
{
    m_colourBy->setCurrentIndex(static_cast<int>(by));
}

bool TimelineWindow::hidesNotToday() const
{
    return m_hideNotToday->isChecked();
}

void TimelineWindow::setHideNotToday(bool hide)
{
    m_hideNotToday->setChecked(hide);
}

bool TimelineWindow::stationMode() const
{
    return m_stationAction->isChecked();
}

void TimelineWindow::setStationMode(bool on)
{
    // Station mode can only be turned on while something is selected. A change fires toggled,
    // which calls showEntries.
    m_stationAction->setChecked(on && m_view->selectedEntry() >= 0);
}

QList<int> TimelineWindow::stationEntries(int entry) const
{
    // Matching on trimmed text treats station names that differ only in surrounding spaces as one
    // station. Each call scans the whole table.
    const QString station = m_table->stationArray.at(entry).trimmed();
    QList<int> entries;
    for (int i = 0; i < m_table->size(); ++i)
        if (m_table->stationArray.at(i).trimmed() == station)
            entries.append(i);
    return entries;
}

void TimelineWindow::showEntries()
{
    // The selection is read before setEntries rebuilds the view. It is then re-applied with
    // selectEntry so the bar is scrolled into sight.
    const int selected = m_view->selectedEntry();
    if (stationMode() && selected >= 0 && selected < m_table->size()) {
        m_station = m_table->stationArray.at(selected).trimmed();
        m_view->setEntries(stationEntries(selected));
    } else {
        // Clearing m_station restores the plain title, and makes selectEntry treat the next
        // station as new.
        m_station.clear();
        m_view->setEntries(m_listed);
    }
    if (selected >= 0)
        m_view->selectEntry(selected);
    setWindowTitle(m_station.isEmpty() ? QStringLiteral("Timeline")
                                       : QStringLiteral("Timeline: %1").arg(m_station));
}

void TimelineWindow::updateStationAction()
{
    // The action stays enabled while it is checked, so station mode can always be turned off.
    m_stationAction->setEnabled(stationMode() || m_view->selectedEntry() >= 0);
}

void TimelineWindow::updateLegend()
{
    const ColourKeys& keys = m_view->colourKeys();
    const CodeNames& names = m_view->codeNames();
    QStringList items;
    for (const ColourKeys::LegendItem& item : keys.legend()) {
        QString name;
        switch (keys.colourBy()) {
        case ColourBy::Language:
            name = names.languageName(item.code);
            break;
        case ColourBy::Target:
            name = names.targetName(item.code);
            break;
        case ColourBy::Country:
            name = names.countryName(item.code);
            break;
        }
        // An empty code is the catch-all Other. Otherwise the label reads as name (code), or the
        // bare code when no name is known.
        QString text = item.code.isEmpty() ? QStringLiteral("Other")
                       : name.isEmpty()    ? item.code
                                           : QStringLiteral("%1 (%2)").arg(name, item.code);
        const QColor colour = QColor::fromRgb(ColourKeys::rgb(item.colour));
        // Two full-block characters, coloured as both background and text, make a swatch. Spaces
        // become &nbsp; so a line breaks only at the separators between items.
        items << QStringLiteral("<span style=\"background-color:%1;color:%1\">&#9608;&#9608;</span>"
                                "&nbsp;%2")
                     .arg(colour.name(),
                          text.toHtmlEscaped().replace(u' ', QStringLiteral("&nbsp;")));
    }
    m_legend->setText(items.join(QStringLiteral(" &nbsp;&nbsp; ")));
    // An empty legend is hidden, and the exported picture then leaves it out.
    m_legend->setVisible(!items.isEmpty());
}

QByteArray TimelineWindow::picture(Format format) const
{
    const QSize viewSize = m_view->viewport()->size();
    // The legend's height is measured at the view's width, since that is the width it is rendered
    // at below the view; a negative result counts as none.
    const int legendHeight = m_legend->isVisible() ? m_legend->heightForWidth(viewSize.width()) : 0;
    const QSize size(viewSize.width(), viewSize.height() + std::max(0, legendHeight));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The view is drawn at its viewport size at the top. The legend goes beneath it on a
    // window-colour background.
    auto paint = [&](QPainter& painter) {
        m_view->paintPicture(painter, viewSize);
        if (legendHeight > 0) {
            painter.fillRect(QRect(0, viewSize.height(), size.width(), legendHeight),
                             palette().color(QPalette::Window));
            m_legend->render(&painter, QPoint(0, viewSize.height()), QRegion(),
                             QWidget::DrawChildren);
        }
    };
    if (format == Format::Png) {
        // The image is sized in device pixels at the window's ratio, but painted in logical
        // coordinates. For example, 900×500 at a ratio of 2.0 gives a 1800×1000 image.
        QImage image(size * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(devicePixelRatioF());
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(painter);
        painter.end();
        image.save(&buffer, "PNG");
    } else {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        // The view box equals the logical size, so SVG units match the view's pixels.
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(windowTitle());
        svg.setDescription(QStringLiteral("Broadcasts across the UTC day"));
        QPainter painter(&svg);
        paint(painter);
        painter.end();
    }
    return bytes;
}

LocalFile::Written TimelineWindow::exportTo(const QString& path, Format format) const
{
    // The whole picture is built in memory first, then handed with the path to
    // LocalFile::writeAtomic.
    return LocalFile::writeAtomic(path, picture(format));
}

void TimelineWindow::exportAs(Format format)
{
    const bool png = format == Format::Png;
    const QString path = m_chooseFile(
        this,
        png ? QStringLiteral("Export the timeline as PNG")
            : QStringLiteral("Export the timeline as SVG"),
        png ? QStringLiteral("timeline.png") : QStringLiteral("timeline.svg"),
        png ? QStringLiteral("PNG images (*.png)") : QStringLiteral("SVG drawings (*.svg)"));
    // An empty path means the chooser was cancelled, so nothing is written.
    if (path.isEmpty())
        return;
    const LocalFile::Written written = exportTo(path, format);
    // A failed write is reported through m_showMessage with the path and the error text.
    if (!written.written)
        m_showMessage(QStringLiteral("Could not write %1: %2").arg(path, written.error));
}

void TimelineWindow::setSaveFileChooser(SaveFileChooser chooser)
{
    m_chooseFile = std::move(chooser);
}

void TimelineWindow::setShowMessage(std::function<void(const QString&)> show)
{
    m_showMessage = std::move(show);
}

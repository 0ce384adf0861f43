// Draws the timeline of the built-in season into a PNG, as the Timeline window shows it: for
// pictures of the documentation and for looking at the timeline without a display.
//
// Usage: orbelle_timeline_render <out.png> [--from kHz] [--to kHz] [--at yyyy-MM-ddTHH:mm]
//                                [--size WxH] [--dark] [--colour language|target|country]
//                                [--select entry] [--zoom hours]
// Run with QT_QPA_PLATFORM=offscreen where there is no display.
#include "TimelineView.h"
#include "TimelineWindow.h"
#include "schedule/CodeTable.h"
#include "schedule/ResourceText.h"
#include "schedule/ScheduleParser.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPalette>
#include <QStyleFactory>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.addPositionalArgument(QStringLiteral("out"), QStringLiteral("The PNG to write"));
    const QCommandLineOption from(QStringLiteral("from"), QStringLiteral("Lowest kHz"),
                                  QStringLiteral("kHz"), QStringLiteral("11500"));
    const QCommandLineOption to(QStringLiteral("to"), QStringLiteral("Highest kHz"),
                                QStringLiteral("kHz"), QStringLiteral("12200"));
    const QCommandLineOption at(QStringLiteral("at"), QStringLiteral("The UTC moment"),
                                QStringLiteral("time"), QStringLiteral("2026-06-17T14:35"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Window size"),
                                  QStringLiteral("WxH"), QStringLiteral("980x620"));
    const QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("A dark palette"));
    const QCommandLineOption colour(QStringLiteral("colour"), QStringLiteral("The colour key"),
                                    QStringLiteral("key"), QStringLiteral("language"));
    const QCommandLineOption select(QStringLiteral("select"), QStringLiteral("Entry to select"),
                                    QStringLiteral("entry"), QStringLiteral("-1"));
    const QCommandLineOption zoom(QStringLiteral("zoom"), QStringLiteral("Hours across"),
                                  QStringLiteral("hours"), QStringLiteral("24"));
    const QCommandLineOption station(QStringLiteral("station"),
                                     QStringLiteral("Station mode for the selected entry"));
    options.addOptions({from, to, at, size, dark, colour, select, zoom, station});
    options.addHelpOption();
    options.process(app);
    // Exactly one output path is needed; showHelp prints the usage and ends the program with code
    // 2.
    if (options.positionalArguments().size() != 1)
        options.showHelp(2);

    // A fixed style, so that the controls look the same whatever style the platform would pick.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (options.isSet(dark)) {
        QPalette p;
        p.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
        p.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xe8));
        p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
        p.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x26));
        p.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xe8));
        p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
        p.setColor(QPalette::ButtonText, QColor(0xe8, 0xe8, 0xe8));
        p.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
        QApplication::setPalette(p);
    }

    ResourceText resources(QStringLiteral(ORBELLE_RESOURCE_DIR));
    // The window keeps a pointer to this table, so the table must live at least as long as the
    // window; static storage ensures that.
    static const ScheduleTable table =
        ScheduleParser::parseScheduleBytes(resources.bytes(QStringLiteral("eibisked.txt")));
    CodeNames names;
    const CodeTable countries =
        CodeTable::readCountries(resources.text(QStringLiteral("countries.txt")));
    const CodeTable targets = CodeTable::readTargets(resources.text(QStringLiteral("targets.txt")));
    const CodeTable languages =
        CodeTable::readLanguages(resources.text(QStringLiteral("languages.txt")));
    names.countries = CodeNames::table(countries.codes, countries.names);
    names.targets = CodeNames::table(targets.codes, targets.names);
    names.languages = CodeNames::table(languages.codes, languages.names);

    // Both bounds are inclusive: with the defaults, entries from 11500 to 12200 kHz are listed, in
    // table order.
    const double low = options.value(from).toDouble();
    const double high = options.value(to).toDouble();
    QList<int> listed;
    QSet<int> favourites;
    for (int i = 0; i < table.size(); ++i)
        if (table.freqArray.at(i) >= low && table.freqArray.at(i) <= high) {
            listed.append(i);
            // Every eleventh listed entry, starting with the third, becomes a favourite: those at
            // list positions 2, 13, 24 (counting from 0) and so on.
            if (listed.size() % 11 == 3)
                favourites.insert(i);
        }

    TimelineWindow window(&table);
    const QStringList wh = options.value(size).split(u'x');
    // "980x620" gives 980 by 620; a missing or non-numeric part gives 0.
    window.resize(wh.value(0).toInt(), wh.value(1).toInt());
    window.setCodeNames(names);
    window.setNow(QDateTime::fromString(options.value(at), Qt::ISODate).toUTC());
    window.setListed(listed);
    window.setFavourites(favourites);
    const QString key = options.value(colour);
    // Any key other than "target" or "country", a misspelt one included, colours by language.
    window.setColourBy(key == u"target"    ? ColourBy::Target
                       : key == u"country" ? ColourBy::Country
                                           : ColourBy::Language);
    // The events queued by showing the window are handled before the view's axis is read.
    window.show();
    QApplication::processEvents();
    const double hours = options.value(zoom).toDouble();
    TimelineView* view = window.view();
    // The span is in minutes from the axis's current first moment: --zoom 6 spans 360 minutes.
    view->axis().setSpan(hours * 60, view->axis().first());
    // The axis was changed directly, so the view is told of it.
    view->axisChanged();
    // The default -1 selects nothing, and station mode is then left off even with --station.
    if (const int entry = options.value(select).toInt(); entry >= 0) {
        window.selectEntry(entry);
        window.setStationMode(options.isSet(station));
    }
    // Lets the selection and the station mode take effect before the picture is taken.
    QApplication::processEvents();
    const QString out = options.positionalArguments().first();
    // The grab covers the whole window, the controls and legend included; a failed save ends with
    // code 1.
    if (!window.grab().save(out, "PNG")) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}

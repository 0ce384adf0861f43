/*
 * Drives the reception-log dialog and window through Qt Test with a fixed clock, checking both
 * what a user sees and what reaches the ReceptionLog on disk. LogEntryForm is built from a
 * LogPrefill plus the last logged entry, and its entry() is read back. ReceptionLogWindow wraps a
 * ReceptionLog opened in a QTemporaryDir. Each test feeds the window keys, mouse clicks or Seams
 * callbacks in place of file dialogs and message boxes. It then reopens the folder or reads the
 * written files to check what persisted.
 */
#include "receptionlog/LogEntryForm.h"
#include "receptionlog/ReceptionLog.h"
#include "receptionlog/ReceptionLogModel.h"
#include "receptionlog/ReceptionLogWindow.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Fixed clock handed to the log and the form, so prefilled times and stored timestamps don't
// depend on the real time; the form shows it to the minute, so 17:42:31 appears as 17:42.
QDateTime now()
{
    return QDateTime(QDate(2026, 12, 13), QTime(17, 42, 31), Qt::UTC);
}

// Builds an entry on the given day at 18:05 UTC in USB; later days sort to the top of the window,
// which the row numbers in deleteAndUndoUntilClosed rely on.
LogEntry entry(int day, double kHz, const QString& station)
{
    LogEntry e;
    e.utc = QDateTime(QDate(2026, 11, day), QTime(18, 5), Qt::UTC);
    e.kHz = kHz;
    e.station = station;
    e.mode = "USB";
    return e;
}

} // namespace

class TestReceptionLogWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A null time makes the form take the time from the clock; a time of 19:05 at an offset of one
    // hour is shown converted to UTC as 18:05.
    void formIsPrefilled_data()
    {
        QTest::addColumn<QDateTime>("utc");
        QTest::addColumn<QString>("shownTime");
        QTest::newRow("now by the clock") << QDateTime() << "2026-12-13 17:42";
        QTest::newRow("a given time")
            << QDateTime(QDate(2026, 11, 2), QTime(19, 5), Qt::OffsetFromUTC, 3600)
            << "2026-11-02 18:05";
    }
    void formIsPrefilled()
    {
        QFETCH(QDateTime, utc);
        QFETCH(QString, shownTime);
        LogPrefill prefill{utc, 7245.5, "Rádio Clube Português", "POR", "P", "Eu", "Sines", "AM"};
        // The last entry contributes only its receiver and antenna; every other field comes from
        // the prefill, and the signal report and remarks start empty.
        LogEntry last;
        last.receiver = "Perseus";
        last.antenna = "Loop";
        LogEntryForm form(prefill, last, now);
        QCOMPARE(form.windowTitle(), QStringLiteral("Log Reception"));
        // The edit's text and the time in the returned entry must agree to the minute.
        QCOMPARE(form.utcEdit()->text(), shownTime);
        QCOMPARE(form.kHzEdit()->text(), QStringLiteral("7245.5"));
        const LogEntry e = form.entry();
        QCOMPARE(LogTime::text(e.utc), shownTime);
        QCOMPARE(e.kHz, 7245.5);
        QCOMPARE(e.station, prefill.station);
        QCOMPARE(e.country, prefill.country);
        QCOMPARE(e.language, prefill.language);
        QCOMPARE(e.target, prefill.target);
        QCOMPARE(e.site, prefill.site);
        QCOMPARE(e.mode, prefill.mode);
        QVERIFY(e.sinpo.isEmpty());
        QCOMPARE(e.receiver, QStringLiteral("Perseus"));
        QCOMPARE(e.antenna, QStringLiteral("Loop"));
        QVERIFY(e.remarks.isEmpty());
    }

    void returnSavesAndEscapeCancels_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("station");
        QTest::addColumn<int>("result");
        QTest::newRow("Return") << int(Qt::Key_Return) << "BBC" << int(QDialog::Accepted);
        QTest::newRow("Enter") << int(Qt::Key_Enter) << "BBC" << int(QDialog::Accepted);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << "BBC" << int(QDialog::Rejected);
        // A result of -1 marks a row where the dialog must not finish at all, because a blank
        // station blocks saving.
        QTest::newRow("Return without a station") << int(Qt::Key_Return) << "" << -1;
    }
    void returnSavesAndEscapeCancels()
    {
        QFETCH(int, key);
        QFETCH(QString, station);
        QFETCH(int, result);
        // The empty braces leave the time null, so it comes from now(), and give an empty last
        // entry.
        LogEntryForm form({{}, 5875, station, "G", "E", "Eu", "", "AM"}, {}, now);
        QSignalSpy finished(&form, &QDialog::finished);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Only the first and last SINPO boxes are set, to indexes 4 and 3, which read back as
        // "4---3" with the untouched three shown as dashes.
        form.sinpoBox(0)->setCurrentIndex(4);
        form.sinpoBox(4)->setCurrentIndex(3);
        // Commas and quotes are typed so the remarks must come back verbatim.
        QTest::keyClicks(form.remarksEdit(), "clear, \"good\"");
        // The key goes to the remarks edit, so Return and Enter must close the dialog even from
        // inside a text field.
        QTest::keyClick(form.remarksEdit(), Qt::Key(key));
        if (result < 0) {
            QCOMPARE(finished.size(), 0);
            return;
        }
        QCOMPARE(finished.size(), 1);
        QCOMPARE(form.result(), result);
        QCOMPARE(form.entry().sinpo.text(), QStringLiteral("4---3"));
        QCOMPARE(form.entry().remarks, QStringLiteral("clear, \"good\""));
    }

    void deleteAndUndoUntilClosed()
    {
        QTemporaryDir dir;
        ReceptionLog log(dir.path(), now);
        // Four entries, S1 to S4, at 5001 to 5004 kHz on days 1 to 4.
        for (int day = 1; day <= 4; ++day)
            log.add(entry(day, 5000 + day, QStringLiteral("S%1").arg(day)));
        ReceptionLogWindow window(log);
        QCOMPARE(window.windowTitle(), QStringLiteral("Reception Log"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.countText(), QStringLiteral("4 entries"));
        QTableView* table = window.table();
        table->setFocus();
        table->selectRow(1); // S3
        // Delete removes the selected row from the log itself, not only from the view, as the log
        // count shows.
        QTest::keyClick(table, Qt::Key_Delete);
        QCOMPARE(log.count(), 3);
        QCOMPARE(window.countText(), QStringLiteral("3 entries"));
        table->selectRow(0); // S4
        QTest::keyClick(table, Qt::Key_Delete);
        QCOMPARE(window.countText(), QStringLiteral("2 entries"));
        // Undo restores only the latest deletion, so S4 returns at the top while S3 stays gone.
        QTest::keySequence(&window, QKeySequence::Undo);
        QCOMPARE(log.count(), 3);
        QCOMPARE(window.model()->index(0, int(LogColumn::Station)).data().toString(),
                 QStringLiteral("S4"));
        QVERIFY(window.canUndo());
        // Closing the window drops the undo history, so a deletion can no longer be taken back.
        window.close();
        QVERIFY(!window.canUndo());
        // Reopening the folder checks that the deletion and the undo were both written to disk and
        // that S3 no longer counts as heard.
        ReceptionLog reopened(dir.path(), now);
        QCOMPARE(reopened.count(), 3);
        QVERIFY(!reopened.heard().wasHeard("S3"));
    }

    void searchCountsAndDoubleClickTunes()
    {
        QTemporaryDir dir;
        ReceptionLog log(dir.path(), now);
        log.add(entry(1, 5875, "BBC"));
        log.add(entry(2, 7245.5, "RRI"));
        ReceptionLogWindow window(log);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Only the 7245.5 kHz entry contains the typed digits, so the count reads as shown of
        // total.
        QTest::keyClicks(window.searchField(), "7245");
        QCOMPARE(window.countText(), QStringLiteral("1 of 2 entries"));
        QSignalSpy tune(&window, &ReceptionLogWindow::tuneRequested);
        QTableView* table = window.table();
        const QRect cell = table->visualRect(window.model()->index(0, int(LogColumn::Station)));
        // A view takes a double-click only on the item the press was on.
        QTest::mousePress(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        // The signal carries the double-clicked row's frequency and mode as its two arguments.
        QCOMPARE(tune.size(), 1);
        QCOMPARE(tune.at(0).at(0).toDouble(), 7245.5);
        QCOMPARE(tune.at(0).at(1).toString(), QStringLiteral("USB"));
    }

    void exportAndImportThroughTheSeams()
    {
        QTemporaryDir dir;
        ReceptionLog log(dir.filePath("a"), now);
        log.add(entry(1, 5875, "BBC"));
        log.add(entry(2, 7245.5, "RRI"));
        QString chosen;
        QStringList messages;
        // The seams stand in for the save and open dialogs, which return whatever path chosen
        // holds, and for the message box, which appends its text to messages.
        ReceptionLogWindow::Seams seams;
        seams.saveFile = [&](QWidget*, const QString&, const QString&, const QString&) {
            return chosen;
        };
        seams.openFile = [&](QWidget*, const QString&, const QString&) { return chosen; };
        seams.message = [&](QWidget*, const QString&, const QString& text) { messages << text; };
        ReceptionLogWindow window(log, seams);
        window.searchField()->setText("RRI");
        chosen = dir.filePath("shown.csv");
        // true exports only the rows the "RRI" filter shows; the false below exports the whole
        // log.
        window.exportCsv(true);
        chosen = dir.filePath("all.adi");
        window.exportAdif(false);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
        QFile shown(dir.filePath("shown.csv"));
        QVERIFY(shown.open(QIODevice::ReadOnly));
        QCOMPARE(shown.readAll().count('\n'), 2); // the header and RRI
        QFile all(dir.filePath("all.adi"));
        QVERIFY(all.open(QIODevice::ReadOnly));
        QCOMPARE(all.readAll().count("<EOR>"), 2);

        // A folder as the target makes the write fail, and the failure must be reported through
        // the message seam.
        chosen = dir.path(); // a folder
        window.exportCsv(false);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.at(0).startsWith("Could not write"), qPrintable(messages.at(0)));

        // A second log in its own folder imports the one-entry CSV, so one entry is added and none
        // counts as a duplicate.
        ReceptionLog other(dir.filePath("b"), now);
        ReceptionLogWindow otherWindow(other, seams);
        chosen = dir.filePath("shown.csv");
        otherWindow.importCsv();
        QCOMPARE(messages.last(), QStringLiteral("1 entry added, 0 duplicates left out."));
        QCOMPARE(otherWindow.countText(), QStringLiteral("1 entry"));
    }
};

// QTEST_MAIN creates the application object the shown windows need.
QTEST_MAIN(TestReceptionLogWindow)
#include "tst_reception_log_window.moc"

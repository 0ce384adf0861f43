#pragma once

#include <QDateTime>
#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <functional>

class Notifier;
class QObject;
class QWidget;

// The folders the application reads and writes.
struct Folders {
    QString documents;   // where a downloaded schedule is saved and looked for first
    QString preferences; // where the preferences file lives
    QString application; // the folder of the executable
    QString resources;   // the shipped data: the executable's folder, its parent, then Resources
    QString appData;     // the listener's own data (the user database)
};

// Everything the application takes from the machine that a test must be able to replace.
struct PlatformServices {
    // A modal message with an OK button.
    std::function<void(const QString&)> showMessage;
    // Asks the user for a schedule file to open, over the window given; empty when none was
    // chosen.
    std::function<QString(QWidget*)> chooseScheduleFile;
    // Asks the user for a file to read (forSaving false) or to write, over the window given, with
    // a caption and a filter ("CSV files (*.csv)"); empty when none was chosen.
    std::function<QString(QWidget*, const QString& caption, const QString& filter, bool forSaving)>
        chooseFile;
    // Makes what shows reminders on the desktop (owned by parent); none: no reminders shown.
    std::function<Notifier*(QObject* parent)> makeNotifier;
    // The serial ports that can be chosen, by the name the port is opened with.
    std::function<QStringList()> serialPortNames;
    // The current date and time in UTC.
    std::function<QDateTime()> nowUtc;
    // The computer's time zone, in which local times are shown.
    QTimeZone localZone = QTimeZone::utc();
    // Where SdrDx tuning datagrams are sent.
    std::function<QHostAddress()> sdrDxDestination;
    // The general log: one line of progress or error.
    std::function<void(const QString&)> log;
    // Base URL of the schedule update server; empty when there is none.
    QString updateBaseUrl;
    // Where the EiBi season files ("sked-b26.csv") are downloaded from; empty when nowhere.
    QString eibiBaseUrl;
    Folders folders;

    // The real machine: message boxes, the system's serial ports, its clock and folders.
    static PlatformServices system();
};

#include "UserDatabaseMigrations.h"

const QList<UserDatabaseMigration>& userDatabaseMigrations()
{
    static const QList<UserDatabaseMigration> migrations = {
        // 1: favourites and their reminders.
        {1,
         {
             QStringLiteral("CREATE TABLE favourite ("
                            " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                            " kind INTEGER NOT NULL CHECK (kind IN (0, 1)),"
                            " station TEXT NOT NULL,"
                            " khz REAL NOT NULL DEFAULT 0,"
                            " start_time INTEGER NOT NULL DEFAULT 0,"
                            " end_time INTEGER NOT NULL DEFAULT 0,"
                            " days TEXT NOT NULL DEFAULT '',"
                            " language TEXT NOT NULL DEFAULT '',"
                            " target TEXT NOT NULL DEFAULT '',"
                            " created INTEGER NOT NULL)"),
             QStringLiteral("CREATE UNIQUE INDEX favourite_identity"
                            " ON favourite (kind, station, khz, start_time, end_time, days)"),
             QStringLiteral("CREATE TABLE reminder ("
                            " favourite_id INTEGER PRIMARY KEY"
                            "  REFERENCES favourite (id) ON DELETE CASCADE,"
                            " remind INTEGER NOT NULL DEFAULT 0,"
                            " minutes_before INTEGER NOT NULL DEFAULT 5,"
                            " tune_at_start INTEGER NOT NULL DEFAULT 0)"),
             QStringLiteral("CREATE TABLE reminder_fired ("
                            " favourite_id INTEGER NOT NULL"
                            "  REFERENCES favourite (id) ON DELETE CASCADE,"
                            " start_minute INTEGER NOT NULL,"
                            " action INTEGER NOT NULL,"
                            " PRIMARY KEY (favourite_id, start_minute, action)) WITHOUT ROWID"),
         }},
    };
    return migrations;
}

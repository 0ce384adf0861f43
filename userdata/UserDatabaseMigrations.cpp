/*
 * Lists the schema migrations in order, each a version number with the SQL statements that bring
 * the file from the previous version to it. UserDatabase runs those above the stored user_version,
 * in list order, and takes the last entry's number as the latest version. Version 1 makes the
 * favourite, reminder and reminder_fired tables, and version 2 the reception log and its indexes.
 */
#include "UserDatabaseMigrations.h"

// New versions must be appended with a higher number: migrate() skips entries at or below the
// stored version and relies on list order.
const QList<UserDatabaseMigration>& userDatabaseMigrations()
{
    // Built once on first call; C++ makes this local static's initialisation thread-safe.
    // favourite_identity is the unique index that makes insertFavourite's ON CONFLICT DO NOTHING
    // detect a duplicate. reminder keys on favourite_id, so each favourite has at most one
    // reminder, which setReminder's upsert relies on. reminder_fired keys on the three FiredStart
    // fields, so INSERT OR IGNORE drops repeats. In version 2, the GLOB matches any sinpo holding
    // a character other than 1 to 5 or "-": "4-4-3" passes, "45a44" fails. The partial indexes
    // serve only queries that also filter on deleted.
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
        // 2: the reception log. utc and created are UTC seconds since the epoch; khz is kept to
        // 1 Hz; sinpo is "" or five characters, each 1 to 5 or "-" for one left out. Deleting
        // sets deleted (undone by clearing it); one index per column the window sorts by, over
        // the entries not deleted (the station's also covers the heard-before summary), and one
        // over those deleted, to purge them.
        {2,
         {
             QStringLiteral("CREATE TABLE reception_log ("
                            " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                            " utc INTEGER NOT NULL,"
                            " khz REAL NOT NULL CHECK (khz > 0),"
                            " station TEXT NOT NULL,"
                            " country TEXT NOT NULL DEFAULT '',"
                            " language TEXT NOT NULL DEFAULT '',"
                            " target TEXT NOT NULL DEFAULT '',"
                            " site TEXT NOT NULL DEFAULT '',"
                            " mode TEXT NOT NULL DEFAULT '',"
                            " sinpo TEXT NOT NULL DEFAULT '' CHECK (sinpo = '' OR"
                            "  (length(sinpo) = 5 AND sinpo NOT GLOB '*[^1-5-]*')),"
                            " receiver TEXT NOT NULL DEFAULT '',"
                            " antenna TEXT NOT NULL DEFAULT '',"
                            " remarks TEXT NOT NULL DEFAULT '',"
                            " deleted INTEGER NOT NULL DEFAULT 0 CHECK (deleted IN (0, 1)),"
                            " created INTEGER NOT NULL)"),
             QStringLiteral("CREATE INDEX reception_log_utc ON reception_log"
                            " (utc, id) WHERE deleted = 0"),
             QStringLiteral("CREATE INDEX reception_log_khz ON reception_log"
                            " (khz, id) WHERE deleted = 0"),
             QStringLiteral("CREATE INDEX reception_log_station ON reception_log"
                            " (station COLLATE NOCASE, id, utc, sinpo) WHERE deleted = 0"),
             QStringLiteral("CREATE INDEX reception_log_country ON reception_log"
                            " (country COLLATE NOCASE, id) WHERE deleted = 0"),
             QStringLiteral("CREATE INDEX reception_log_language ON reception_log"
                            " (language COLLATE NOCASE, id) WHERE deleted = 0"),
             QStringLiteral("CREATE INDEX reception_log_target ON reception_log"
                            " (target COLLATE NOCASE, id) WHERE deleted = 0"),
             QStringLiteral("CREATE INDEX reception_log_site ON reception_log"
                            " (site COLLATE NOCASE, id) WHERE deleted = 0"),
             QStringLiteral("CREATE INDEX reception_log_mode ON reception_log"
                            " (mode COLLATE NOCASE, id) WHERE deleted = 0"),
             QStringLiteral("CREATE INDEX reception_log_sinpo ON reception_log"
                            " (sinpo COLLATE NOCASE, id) WHERE deleted = 0"),
             QStringLiteral("CREATE INDEX reception_log_receiver ON reception_log"
                            " (receiver COLLATE NOCASE, id) WHERE deleted = 0"),
             QStringLiteral("CREATE INDEX reception_log_antenna ON reception_log"
                            " (antenna COLLATE NOCASE, id) WHERE deleted = 0"),
             QStringLiteral("CREATE INDEX reception_log_remarks ON reception_log"
                            " (remarks COLLATE NOCASE, id) WHERE deleted = 0"),
             QStringLiteral("CREATE INDEX reception_log_deleted ON reception_log (id)"
                            " WHERE deleted = 1"),
         }},
    };
    // Returns a reference to the static list, valid for the rest of the program.
    return migrations;
}

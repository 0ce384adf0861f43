#pragma once

#include <QList>
#include <QString>

// The schema of the user database, as the steps that build it: migration n takes a database of
// version n - 1 to version n. A new version is one more row at the end of the list; a row that
// has shipped is never changed.
struct UserDatabaseMigration {
    int version;
    QList<QString> statements;
};

const QList<UserDatabaseMigration>& userDatabaseMigrations();

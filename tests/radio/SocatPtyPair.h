#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A virtual serial line for tests: socat joins two pseudo terminals, both raw, and names them by
// links in a private temporary folder. The pair lives until kill() or destruction.
class SocatPtyPair
{
public:
    SocatPtyPair();
    ~SocatPtyPair();

    // Starts socat and waits until both ends exist. False (with the reason in error()) on failure.
    bool start();
    // Ends socat: both pseudo terminals go away, as a pulled USB cable does.
    void kill();

    // The two ends, as the links in the temporary folder.
    QString nearPath() const;
    QString farPath() const;
    QString error() const { return m_error; }

private:
    QTemporaryDir m_dir;
    QProcess m_socat;
    QString m_error;
};

/*
 * Runs socat to join two raw pseudo terminals whose links, near and far, sit in the pair's own
 * temporary folder. start() launches socat and polls until both links exist, kill() ends it and
 * waits for it to exit, and the destructor calls kill() as well. Each failure in start() leaves a
 * short reason in m_error.
 */
#include "SocatPtyPair.h"

#include <QFileInfo>
#include <QTest>

SocatPtyPair::SocatPtyPair()
{
    // socat's diagnostics go straight to the test's own error output instead of piling up unread
    // in the process channel.
    m_socat.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

SocatPtyPair::~SocatPtyPair()
{
    kill();
}

QString SocatPtyPair::nearPath() const
{
    return m_dir.filePath(QStringLiteral("near"));
}

QString SocatPtyPair::farPath() const
{
    return m_dir.filePath(QStringLiteral("far"));
}

bool SocatPtyPair::start()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    const auto end = [](const QString& link) {
        return QStringLiteral("pty,raw,echo=0,link=") + link;
    };
    m_socat.start(QStringLiteral("socat"), {end(nearPath()), end(farPath())});
    if (!m_socat.waitForStarted(10000)) {
        m_error = QStringLiteral("socat did not start: ") + m_socat.errorString();
        return false;
    }
    // socat creates the links some time after the process has started, so waiting for the start
    // alone is not enough; qWaitFor keeps the event loop running while it polls, for up to 10 s.
    const bool ready = QTest::qWaitFor(
        [this] { return QFileInfo::exists(nearPath()) && QFileInfo::exists(farPath()); }, 10000);
    if (!ready)
        m_error = QStringLiteral("socat made no pseudo terminals");
    return ready;
}

void SocatPtyPair::kill()
{
    // Returns at once when socat never started or has already exited, so calling kill() from
    // cutLine and then again from the destructor does nothing the second time.
    if (m_socat.state() == QProcess::NotRunning)
        return;
    m_socat.kill();
    m_socat.waitForFinished(10000);
}

/*
 * Builds the version and schedule URLs from one base and compares answer URLs with them.
 */
#include "UpdateServer.h"

namespace UpdateServer {

namespace {

QString joined(QString base, const char* path)
{
    base = base.trimmed();
    while (base.endsWith(u'/'))
        base.chop(1);
    return base + QLatin1String(path);
}

} // namespace

QString versionUrl(const QString& baseUrl)
{
    return joined(baseUrl, versionPath);
}

QString scheduleUrl(const QString& baseUrl)
{
    return joined(baseUrl, schedulePath);
}

bool sameUrl(const QString& answerUrl, const QString& requestUrl)
{
    return answerUrl.compare(requestUrl, Qt::CaseInsensitive) == 0;
}

} // namespace UpdateServer

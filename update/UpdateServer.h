#pragma once

#include <QString>

// The two files an update server serves, below its base URL.
namespace UpdateServer {

inline constexpr const char* versionPath = "/iphone/sked_ver.txt";
inline constexpr const char* schedulePath = "/iphone/sked.csv";

// The base URL (a trailing "/" dropped) followed by the path.
QString versionUrl(const QString& baseUrl);
QString scheduleUrl(const QString& baseUrl);

// Whether an answer's URL is the given request URL: whole strings, letter case ignored.
bool sameUrl(const QString& answerUrl, const QString& requestUrl);

} // namespace UpdateServer

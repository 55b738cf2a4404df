#pragma once

#include <QString>
#include <QWebEngineLoadingInfo>

// A sentence a user understands for a failed load, followed by the engine's own name for the
// error in parentheses (for example "net::ERR_CONNECTION_REFUSED"); an HTTP status is named by
// its code and reason phrase alone ("404 Not Found").
QString loadErrorText(QWebEngineLoadingInfo::ErrorDomain domain, int code,
                      const QString& engineName);

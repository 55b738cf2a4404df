#include "engine/LoadErrorText.h"

#include <QCoreApplication>

namespace {

// Network error numbers of the engine (its net error list) that deserve a sentence of their own.
enum NetError : int
{
    FileNotFound = -6,
    TimedOut = -7,
    ConnectionRefused = -102,
    NameNotResolved = -105,
    ConnectionTimedOut = -118,
    NameResolutionFailed = -137,
    UnsafePort = -312,
    FirstCertificateError = -299,
    LastCertificateError = -200,
};

QString sentence(QWebEngineLoadingInfo::ErrorDomain domain, int code)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("LoadError", text); };
    if (code == 0)
        return tr("The page could not be shown because the process that displays it ended.");
    switch (domain) {
    case QWebEngineLoadingInfo::CertificateErrorDomain:
        return tr("The server's security certificate is not trusted.");
    case QWebEngineLoadingInfo::HttpStatusCodeDomain:
        return tr("The server answered with HTTP status %1.").arg(code);
    default:
        break;
    }
    switch (code) {
    case ConnectionRefused:
        return tr("The server refused the connection.");
    case NameNotResolved:
    case NameResolutionFailed:
        return tr("The server's address could not be found.");
    case UnsafePort:
        return tr("The browser does not connect to this port, for safety.");
    case FileNotFound:
        return tr("The file could not be found.");
    case TimedOut:
    case ConnectionTimedOut:
        return tr("The server took too long to respond.");
    default:
        break;
    }
    if (code >= FirstCertificateError && code <= LastCertificateError)
        return tr("The server's security certificate is not trusted.");
    return tr("The page could not be loaded.");
}

} // namespace

QString loadErrorText(QWebEngineLoadingInfo::ErrorDomain domain, int code,
                      const QString& engineName)
{
    const QString text = sentence(domain, code);
    if (engineName.isEmpty())
        return text;
    return text + QStringLiteral(" (") + engineName + QLatin1Char(')');
}

/*
 * Turns the domain and number of a failed load into one translated sentence, with the engine's
 * error name in parentheses where there is one to add. The sentence is chosen in a fixed order:
 * the number 0 first, then the domain, then single network numbers, then the range of certificate
 * numbers, and last a general sentence. HTTP statuses take their reason phrase from a table.
 */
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
    // The first is the lower number: the range runs upward from -299 to -200, both ends included,
    // so UnsafePort at -312 stays outside it.
    FirstCertificateError = -299,
    LastCertificateError = -200,
};

// The standard reason phrases of HTTP's error statuses.
QLatin1StringView httpReasonPhrase(int status)
{
    static const std::pair<int, const char*> phrases[] = {
        {400, "Bad Request"},
        {401, "Unauthorized"},
        {402, "Payment Required"},
        {403, "Forbidden"},
        {404, "Not Found"},
        {405, "Method Not Allowed"},
        {406, "Not Acceptable"},
        {407, "Proxy Authentication Required"},
        {408, "Request Timeout"},
        {409, "Conflict"},
        {410, "Gone"},
        {411, "Length Required"},
        {412, "Precondition Failed"},
        {413, "Content Too Large"},
        {414, "URI Too Long"},
        {415, "Unsupported Media Type"},
        {416, "Range Not Satisfiable"},
        {417, "Expectation Failed"},
        {421, "Misdirected Request"},
        {422, "Unprocessable Content"},
        {425, "Too Early"},
        {426, "Upgrade Required"},
        {428, "Precondition Required"},
        {429, "Too Many Requests"},
        {431, "Request Header Fields Too Large"},
        {451, "Unavailable For Legal Reasons"},
        {500, "Internal Server Error"},
        {501, "Not Implemented"},
        {502, "Bad Gateway"},
        {503, "Service Unavailable"},
        {504, "Gateway Timeout"},
        {505, "HTTP Version Not Supported"},
        {506, "Variant Also Negotiates"},
        {507, "Insufficient Storage"},
        {508, "Loop Detected"},
        {510, "Not Extended"},
        {511, "Network Authentication Required"},
    };
    // A plain search by code, so the order of the table does not matter. The view returned points
    // at a string literal and stays valid after the call.
    for (const auto& [code, phrase] : phrases) {
        if (code == status)
            return QLatin1StringView(phrase);
    }
    return {};
}

QString sentence(QWebEngineLoadingInfo::ErrorDomain domain, int code)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("LoadError", text); };
    // Tested before the domain, so 0 gets this sentence whatever domain comes with it.
    if (code == 0)
        return tr("The page could not be shown because the process that displays it ended.");
    switch (domain) {
    case QWebEngineLoadingInfo::CertificateErrorDomain:
        return tr("The server's security certificate is not trusted.");
    case QWebEngineLoadingInfo::HttpStatusCodeDomain:
        // A status missing from the table has an empty phrase, and trimming then drops the space
        // after the number: 599 gives "599", while 404 gives "404 Not Found".
        return tr("The server answered with HTTP status %1.")
            .arg(QStringLiteral("%1 %2").arg(code).arg(httpReasonPhrase(code)).trimmed());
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
    // Certificate numbers that arrive under another domain end up here and get the same sentence
    // as the certificate domain: -201, for example, lies between the two bounds.
    if (code >= FirstCertificateError && code <= LastCertificateError)
        return tr("The server's security certificate is not trusted.");
    return tr("The page could not be loaded.");
}

} // namespace

QString loadErrorText(QWebEngineLoadingInfo::ErrorDomain domain, int code,
                      const QString& engineName)
{
    const QString text = sentence(domain, code);
    // For a status the engine's text is the body of its own error page, with the address left
    // out; the sentence says it all.
    if (engineName.isEmpty() || domain == QWebEngineLoadingInfo::HttpStatusCodeDomain)
        return text;
    return text + QStringLiteral(" (") + engineName + QLatin1Char(')');
}

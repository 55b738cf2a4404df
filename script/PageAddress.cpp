#include "script/PageAddress.h"

#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace {

bool disguises(char32_t character)
{
    switch (QChar::category(character)) {
    case QChar::Other_Control:
    case QChar::Other_Format: // direction marks and overrides, zero-width characters
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString escaped(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    // Goes by whole code points, so that a character stored as a surrogate pair is judged once and
    // not as two halves. U+202E, for example, is shown as "%E2%80%AE".
    for (const char32_t character : text.toUcs4()) {
        const QString one = QString::fromUcs4(&character, 1);
        if (disguises(character))
            shown += QString::fromLatin1(QUrl::toPercentEncoding(one));
        else
            shown += one;
    }
    return shown;
}

// Where a page row's address had a query: its values may be what the user typed.
const QString QueryLeftOut = u"?\u2026"_s;

QString withoutQuery(const QUrl& url)
{
    return escaped(
        url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemovePassword).toString());
}

} // namespace

QString pageRowAddress(const QUrl& url)
{
    return withoutQuery(url) + (url.query().isEmpty() ? QString() : QueryLeftOut);
}

QString addressToLoad(const QString& pageRowAddress)
{
    return pageRowAddress.endsWith(QueryLeftOut) ? pageRowAddress.chopped(QueryLeftOut.size())
                                                 : pageRowAddress;
}

QString pageRowAddress(const QString& address)
{
    return pageRowAddress(QUrl(address.trimmed()));
}

QString addressWithoutValues(const QString& address)
{
    const QUrl url(address.trimmed());
    if (!url.hasQuery())
        return withoutQuery(url);
    QStringList keys;
    // The keys come out fully decoded, so they need escaping of their own. Repeated keys stay:
    // `?a=1&a=2` becomes "?a&a".
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        keys.append(escaped(key));
    return withoutQuery(url) + u'?' + keys.join(u'&');
}

QString siteOf(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    const int port = url.port(scheme == "https"_L1 ? 443 : scheme == "http"_L1 ? 80 : -1);
    const bool usual = (scheme == "http"_L1 && port == 80) || (scheme == "https"_L1 && port == 443);
    QString site = scheme + u"://"_s + url.host(QUrl::FullyEncoded).toLower();
    if (port >= 0 && !usual)
        site += u':' + QString::number(port);
    return site;
}

QString siteOf(const QString& address)
{
    return siteOf(QUrl(address.trimmed()));
}

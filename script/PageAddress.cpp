#include "script/PageAddress.h"

#include <QStringList>
#include <QUrl>

QString pageRowAddress(const QUrl& url)
{
    QUrl shown = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemovePassword);
    // Keys are cut from the encoded query, so that an encoded "=" or "&" in one stays inside it.
    QStringList keys;
    for (const QString& item : url.query(QUrl::FullyEncoded).split(u'&', Qt::SkipEmptyParts)) {
        if (const QString key = item.section(u'=', 0, 0); !key.isEmpty())
            keys.append(key);
    }
    if (!keys.isEmpty())
        shown.setQuery(keys.join(u'&'), QUrl::StrictMode);
    return shown.toString();
}

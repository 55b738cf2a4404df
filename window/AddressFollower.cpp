#include "window/AddressFollower.h"

#include "script/PageAddress.h"

#include <QLineEdit>
#include <QWebEnginePage>

AddressFollower::AddressFollower(QLineEdit& field, QWebEnginePage& page)
    : QObject(&field)
    , m_field(field)
{
    connect(&page, &QWebEnginePage::urlChanged, this, &AddressFollower::onUrlChanged);
    // A load that ends without a new address (the same page again, an error) leaves nothing
    // pending that would hide the next navigation.
    connect(&page, &QWebEnginePage::loadFinished, this, [this] { m_userLoad.reset(); });
}

void AddressFollower::userLoads(const QUrl& url)
{
    m_userLoad = url;
    m_field.setModified(false);
}

void AddressFollower::onUrlChanged(const QUrl& url)
{
    const std::optional<QUrl> userLoad = std::exchange(m_userLoad, std::nullopt);
    if (userLoad && siteOf(*userLoad) == siteOf(url))
        return;
    if (m_field.hasFocus() && m_field.isModified())
        return;
    // Encoded, so that no look-alike or right-to-left character can disguise the site.
    m_field.setText(url.toString(QUrl::RemovePassword | QUrl::FullyEncoded));
}

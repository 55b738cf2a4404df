#pragma once

#include <QObject>
#include <QUrl>

#include <optional>

class QLineEdit;
class QWebEnginePage;

// Keeps the address field naming the page shown. A load the user starts keeps the text typed for
// it; every later navigation that commits (a link, a redirect to another site, a form sent, the
// page's own script, Back and Forward) puts the page's address there, so that the user can always
// tell which site is on show, and which one Play types into. Text the user is typing stays.
class AddressFollower : public QObject
{
    Q_OBJECT
public:
    AddressFollower(QLineEdit& field, QWebEnginePage& page);

    // The user starts loading `url`: its own arrival leaves the field as the user wrote it.
    void userLoads(const QUrl& url);

private:
    void onUrlChanged(const QUrl& url);

    QLineEdit& m_field;
    std::optional<QUrl> m_userLoad;
};

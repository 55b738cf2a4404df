#include "window/WebsiteTab.h"

#include "engine/WebView.h"
#include "window/AddressFollower.h"
#include "window/ControlMakers.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWebEngineView>

WebsiteTab::WebsiteTab(QWidget* reference, WebView& web)
    : TabPage(reference)
    , m_LoadButton(place(new QPushButton(QStringLiteral("Load"), this), "LoadButton"))
    , m_iURL(place(ControlMakers::field(this), "iURL"))
    , m_ProgressBar1(place(new QProgressBar(this), "ProgressBar1"))
    , m_web(web)
    , m_PopupURL(nullptr)
    , m_address(new AddressFollower(*m_iURL, *web.page()))
{
    m_LoadButton->setAutoDefault(false);
    m_LoadButton->setDefault(false);
    m_ProgressBar1->setRange(0, 100);
    m_ProgressBar1->setValue(0);
    m_ProgressBar1->setTextVisible(false);
    m_web.setParent(this);
    place(&m_web, "web");
    m_PopupURL = place(new QComboBox(this), "PopupURL");
    m_PopupURL->setFont(ControlMakers::systemFont());
    m_PopupURL->setCurrentIndex(0);

    // Names for assistive technology, for the controls that have no visible label of their own.
    m_iURL->setAccessibleName(QStringLiteral("Address"));
    m_PopupURL->setAccessibleName(QStringLiteral("Address history"));
    m_PopupURL->view()->setAccessibleName(QStringLiteral("Address history"));
    m_ProgressBar1->setAccessibleName(QStringLiteral("Loading progress"));
    m_web.setAccessibleName(QStringLiteral("Web page"));
    m_web.view()->setAccessibleName(QStringLiteral("Web page"));
}

QList<QWidget*> WebsiteTab::switchedControls() const
{
    return {m_LoadButton, &m_web, m_iURL};
}

void WebsiteTab::userLoads(const QString& url)
{
    m_address->userLoads(QUrl(url));
}

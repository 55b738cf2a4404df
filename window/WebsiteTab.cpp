/*
 * Turns clicks and key presses into load requests and mirrors the web view's load signals in a
 * progress bar. The button and Return in the address field both end in loadChosen, and whoever
 * receives that signal starts the load; only Escape acts on the web view directly. The bar has two
 * states, told apart by its maximum: 0 while a load has begun without progress, 100 otherwise.
 */
#include "window/WebsiteTab.h"

#include "engine/WebView.h"
#include "window/AddressFollower.h"
#include "window/ControlMakers.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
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
    connect(m_LoadButton, &QPushButton::clicked, this, &WebsiteTab::LoadButton_Action);
    // Key presses go to the field, not to this page, so eventFilter has to see them first for
    // Return and Escape to work.
    m_iURL->installEventFilter(this);
    m_LoadButton->setAutoDefault(false);
    m_LoadButton->setDefault(false);
    m_ProgressBar1->setRange(0, 100);
    m_ProgressBar1->setValue(0);
    m_ProgressBar1->setTextVisible(false);
    // The view is created by the caller; from here on Qt deletes it along with this page.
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

    // Until its first progress a load only shows that it is under way: a server may accept the
    // connection and then keep silent for minutes.
    connect(&m_web, &WebView::DocumentBegin, this, [this] { m_ProgressBar1->setRange(0, 0); });
    // A report of 0 percent is skipped, since showProgress would end the busy display before
    // anything had arrived.
    connect(&m_web, &WebView::DocumentProgressChanged, this, [this](const QString&, int percent) {
        if (percent > 0)
            showProgress(percent);
    });
    connect(&m_web, &WebView::DocumentComplete, this, [this] { showProgress(100); });
    // The engine reports a stopped load as fully progressed; nothing was loaded to the end.
    connect(&m_web, &WebView::DocumentStopped, this, [this] { showProgress(0); });
}

QList<QWidget*> WebsiteTab::switchedControls() const
{
    return {m_LoadButton, &m_web, m_iURL};
}

void WebsiteTab::userLoads(const QString& url)
{
    m_address->userLoads(QUrl(url));
}

void WebsiteTab::showProgress(int percent)
{
    // DocumentBegin leaves the range at 0 to 0, so it is restored before the value is set.
    m_ProgressBar1->setRange(0, 100);
    m_ProgressBar1->setValue(percent);
}

void WebsiteTab::loadEnded()
{
    // Only a load still without progress is reset: one that failed at 60 percent keeps showing 60.
    if (m_ProgressBar1->maximum() == 0)
        showProgress(0);
}

void WebsiteTab::LoadButton_Action()
{
    emit loadChosen();
}

bool WebsiteTab::iURL_KeyDown(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit loadChosen();
        return true;
    case Qt::Key_Escape:
        m_web.Stop();
        showProgress(0);
        return true;
    default:
        return false;
    }
}

bool WebsiteTab::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps a handled key from the field; all other keys go on to it for normal
    // typing.
    if (watched == m_iURL && event->type() == QEvent::KeyPress &&
        iURL_KeyDown(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return TabPage::eventFilter(watched, event);
}

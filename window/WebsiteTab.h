#pragma once

#include "window/TabPage.h"

class AddressFollower;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class WebView;

// The Website page: the address field with its history, the load button, the progress bar and
// the web view itself.
class WebsiteTab : public TabPage
{
    Q_OBJECT
public:
    // Takes `web` in among its controls.
    WebsiteTab(QWidget* reference, WebView& web);

    QList<QWidget*> switchedControls() const override;

    QPushButton* LoadButton() const { return m_LoadButton; }
    QLineEdit* iURL() const { return m_iURL; }
    QProgressBar* ProgressBar1() const { return m_ProgressBar1; }
    QComboBox* PopupURL() const { return m_PopupURL; }

    // The user starts loading `url`; the address field keeps what was typed for it.
    void userLoads(const QString& url);

private:
    QPushButton* m_LoadButton;
    QLineEdit* m_iURL;
    QProgressBar* m_ProgressBar1;
    WebView& m_web;
    QComboBox* m_PopupURL;
    AddressFollower* m_address;
};

#pragma once

#include "window/TabPage.h"

class AddressFollower;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class WebView;

// The Website page: the address field with its history, the load button, the progress bar that
// follows the web view's loads, and the web view itself.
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
    void showProgress(int percent);
    // A load failed or was stopped: one that had not progressed yet shows none.
    void loadEnded();

    void LoadButton_Action();
    // Return loads the address typed; Escape stops the load, as in a browser's address field.
    bool iURL_KeyDown(int key);

signals:
    // The user asks for the address typed.
    void loadChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* m_LoadButton;
    QLineEdit* m_iURL;
    QProgressBar* m_ProgressBar1;
    WebView& m_web;
    QComboBox* m_PopupURL;
    AddressFollower* m_address;
};

#pragma once

#include "window/TabPage.h"

class QLabel;
class QLineEdit;

// The Settings page: the user agent that overrides the engine's own.
class SettingsTab : public TabPage
{
    Q_OBJECT
public:
    explicit SettingsTab(QWidget* reference);

    QLabel* Label2() const { return m_Label2; }
    QLineEdit* UserAgent() const { return m_UserAgent; }
    QLabel* Label3() const { return m_Label3; }

private:
    QLabel* m_Label2;
    QLineEdit* m_UserAgent;
    QLabel* m_Label3;
};

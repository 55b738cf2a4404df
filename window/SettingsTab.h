#pragma once

#include "window/TabPage.h"

class QLabel;
class QLineEdit;
class QSpinBox;

// The Settings page: the user agent that overrides the engine's own, and how long Play looks
// for a step's field (for this run of the program only).
class SettingsTab : public TabPage
{
    Q_OBJECT
public:
    explicit SettingsTab(QWidget* reference);

    QLabel* Label2() const { return m_Label2; }
    QLineEdit* UserAgent() const { return m_UserAgent; }
    QLabel* Label3() const { return m_Label3; }
    QLabel* StepTimeoutLabel() const { return m_StepTimeoutLabel; }
    QSpinBox* StepTimeout() const { return m_StepTimeout; }

private:
    QLabel* m_Label2;
    QLineEdit* m_UserAgent;
    QLabel* m_Label3;
    QLabel* m_StepTimeoutLabel;
    QSpinBox* m_StepTimeout;
};

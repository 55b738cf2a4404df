/*
 * Builds the Settings page in one constructor: each control is made, named and put in its place by
 * place(), and others then read the settings through the accessors.
 */
#include "window/SettingsTab.h"

#include "play/ScriptPlayer.h"
#include "window/ControlMakers.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

SettingsTab::SettingsTab(QWidget* reference)
    : TabPage(reference)
    , m_Label2(place(ControlMakers::label(this, QStringLiteral("Overwrite user agent:")), "Label2"))
    , m_UserAgent(place(ControlMakers::field(this), "UserAgent"))
    , m_Label3(place(
          ControlMakers::label(
              this,
              QStringLiteral("Default is empty to use whatever the system things is correct.")),
          "Label3"))
    , m_StepTimeoutLabel(
          place(ControlMakers::label(this, QStringLiteral("Play waits for a field up to:")),
                "StepTimeoutLabel"))
    , m_StepTimeout(place(new QSpinBox(this), "StepTimeout"))
{
    m_StepTimeout->setRange(1, 300);
    // The range is set first because setValue clamps to it, and a new spin box stops at 99.
    // Starting from the player's own default keeps the two in agreement.
    m_StepTimeout->setValue(int(ScriptPlayer::DefaultStepTimeout.count()));
    m_StepTimeout->setSuffix(QStringLiteral(" s"));
    m_StepTimeoutLabel->setBuddy(m_StepTimeout);
    m_Label2->setBuddy(m_UserAgent); // its text names the field
}

#include "window/SettingsTab.h"

#include "window/ControlMakers.h"

#include <QLabel>
#include <QLineEdit>

SettingsTab::SettingsTab(QWidget* reference)
    : TabPage(reference)
    , m_Label2(place(ControlMakers::label(this, QStringLiteral("Overwrite user agent:")), "Label2"))
    , m_UserAgent(place(ControlMakers::field(this), "UserAgent"))
    , m_Label3(place(
          ControlMakers::label(
              this,
              QStringLiteral("Default is empty to use whatever the system things is correct.")),
          "Label3"))
{
    m_Label2->setBuddy(m_UserAgent); // its text names the field
}

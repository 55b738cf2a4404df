#pragma once

#include <QString>

// The name under which the recorder's object is published on the web channel.
inline constexpr QStringView RecorderObjectName = u"recorder";

// The script that reports the user's changes to the page's form controls to the recorder: Qt's
// web channel client, then the listener. It runs in the program's own script world, where the
// page's scripts can neither reach the channel nor replace anything the listener uses.
QString listenerScript();

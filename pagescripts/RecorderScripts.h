#pragma once

#include <QString>

namespace PageScripts {

// The recorder's listener: reports the user's changes to the page's form controls to the object
// published as `channelObject` (a name of the program's, never text from a page) on the web
// channel, whose client must run before it. It runs in the program's own script world, where the
// page's scripts can neither reach the channel nor replace anything the listener uses. From the
// top document it also listens to the documents of the page's frames of the same origin.
QString recorderListener(QStringView channelObject);

// A function body answering whether the listener has joined the document it is asked in, for
// those that act on a page as a user does and must wait until the listener hears them.
QString recorderListening();

} // namespace PageScripts

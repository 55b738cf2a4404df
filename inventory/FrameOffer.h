#pragma once

#include <QString>

class QUrl;
class ScriptEvaluator;

// The address of the page's first frame or inline frame that Quilmar can load and the page itself
// could navigate to, or an empty text (see isLoadableFrameAddress). A page whose form lives in such
// a frame shows no forms of its own; loading the frame instead shows them.
QString loadableFrameAddress(ScriptEvaluator& page, const QUrl& pageUrl);

// Whether Quilmar may load a frame's address for the page at `pageUrl`: an http or https
// address, or a file address when the page is a file too.
bool isLoadableFrameAddress(const QString& address, const QUrl& pageUrl);

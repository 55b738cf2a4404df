#pragma once

#include <QString>

class QUrl;
class ScriptEvaluator;

// The address of the page's first frame or inline frame that Quilmar can load and the page itself
// could navigate to, or an empty text: an http or https address, or a file address when the page
// at `pageUrl` is a file too. A page whose form lives in such a frame shows no forms of its own;
// loading the frame instead shows them.
QString loadableFrameAddress(ScriptEvaluator& page, const QUrl& pageUrl);

#pragma once

#include <QString>

class ScriptEvaluator;

// The address of the page's first frame or inline frame that Quilmar can load (an http, https or
// file address), or an empty text. A page whose form lives in such a frame shows no forms of its
// own; loading the frame instead shows them.
QString loadableFrameAddress(ScriptEvaluator& page);

// Whether Quilmar can load a frame's address on its own: http, https or file.
bool isLoadableFrameAddress(const QString& address);

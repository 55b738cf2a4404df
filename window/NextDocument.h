#pragma once

#include <functional>

class QObject;
class WebView;

// Runs `then` once the document after the one `web` shows now has loaded, outside the engine's
// own work, as after asking for a page. An earlier document finishing is ignored; a later one, a
// stop or an error ends the wait, as the user went elsewhere. The wait is an object of `owner`'s;
// deleting it ends the wait too.
QObject* whenNextDocumentLoaded(WebView& web, QObject& owner, std::function<void()> then);

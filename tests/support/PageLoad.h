#pragma once

#include <QString>
#include <QUrl>

class QWebEnginePage;
class WebView;

// The URL of a page under tests/fixtures.
QUrl fixtureUrl(const QString& name);

// Loads `url` into `web` and waits until the document is complete or the load failed.
// Returns true when the document completed.
bool loadPage(WebView& web, const QUrl& url, int timeoutMs = 20000);

// Kills the renderer process of `web`'s page and waits until the page has noticed. Returns true
// when it did.
bool killRenderer(WebView& web);

// Sets a script of the page going that runs `body` (a loop for ever, or a busy while), and
// returns once the page is in it: the title it sets first reaches the program even while the
// script runs. Returns whether the page got there.
bool startPageScript(WebView& web, const QString& body);

// What `source` answers in the program's script world of `page`, as text; empty when it gave no
// answer within 10 s.
QString answerInProgramWorld(QWebEnginePage* page, const QString& source);

#pragma once

#include <QString>

class QUrl;

// The address a page row shows: no query (only "?…" where there was one, since a form sent by
// GET puts what the user typed there), no fragment and no password; the characters that could
// disguise it (direction marks and other invisible ones, controls) percent-escaped. Page rows
// are compared by this text.
QString pageRowAddress(const QUrl& url);
// The same for an address read from a script's text.
QString pageRowAddress(const QString& address);
// What can be loaded for a page row's address: the address without the mark of a query left out.
QString addressToLoad(const QString& pageRowAddress);
// An address as page rows show it, but with its query's keys kept and only their values left out
// ("https://x.test/login?user&pw"), so that a form's action still tells what it sends.
QString addressWithoutValues(const QString& address);

// The site of a page: scheme, host and port ("http://127.0.0.1:8765"; "file://" for files).
QString siteOf(const QUrl& url);
QString siteOf(const QString& address);

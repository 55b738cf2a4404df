#pragma once

#include <QString>

class QUrl;

// The address a page row shows: the query's keys without their values, no fragment and no
// password, since a form sent by GET puts what the user typed into the query.
QString pageRowAddress(const QUrl& url);

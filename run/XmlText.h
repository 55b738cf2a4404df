#pragma once

#include <QString>
#include <QStringView>

// The text with every character XML 1.0 cannot carry replaced by U+FFFD: control characters other
// than tab, line feed and carriage return, a surrogate without its pair, U+FFFE and U+FFFF. An XML
// file written from any text then stays well-formed.
QString xmlSafeText(QStringView text);

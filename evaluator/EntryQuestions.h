#pragma once

#include <QStringList>

#include <initializer_list>

class ScriptEvaluator;

// Asks the page for the length of `list` (a JavaScript expression), then, in one more round trip,
// list + "[" + i + tail for every entry i and every tail. The answers come entry by entry, each
// entry's in the order of `tails`; none when the list is empty.
QStringList countThenEach(ScriptEvaluator& page, QStringView list,
                          std::initializer_list<QStringView> tails);

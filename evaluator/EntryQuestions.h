#pragma once

#include "pagescripts/InventoryScripts.h"

#include <QStringList>

class ScriptEvaluator;

// Asks the page for the length of `entries.list`, then, in one more round trip, every question of
// `entries.perEntry` about every entry. The answers come entry by entry, each entry's in the order
// of its questions; none when the list is empty.
QStringList countThenEach(ScriptEvaluator& page, const PageScripts::EntryList& entries);

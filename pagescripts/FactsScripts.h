#pragma once

#include <QString>

#include <QtGlobal>

// The question a check asks about every form and field a discovery listed, beyond the records:
// what tells each field to a person (ScriptPieces::Facts). Never a value. FactsAnswer.h reads
// its answer.
namespace PageScripts {

// A function body answering, in one round trip, every form of discovery `listing` with the facts
// of each of its elements, in the listing's order: [{ id, elements: [{ id, label, placeholder,
// ariaLabel, shownName, visible }, ...] }, ...]; nothing when the page went on to another document
// since, or discovered again.
QString pageFacts(quint64 listing);

} // namespace PageScripts

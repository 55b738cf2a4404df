#pragma once

#include <QString>

#include <QtGlobal>

// What a check asks of the page beside discovery's records: for every form and element that
// discovery `listing` listed, by identity, the page's own texts that tell a field to a person.
// Answers [[formId, [[id, label, placeholder, ariaLabel, visible], ...]], ...] in the
// listing's order, or '' when the document no longer holds that listing. Never a value.
namespace PageScripts {

QString pageFacts(quint64 listing);

} // namespace PageScripts

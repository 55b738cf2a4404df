#pragma once

#include <QString>

#include <QtGlobal>

// What a discovery listed, kept in the page's program script world (never in the page's DOM or
// its globals by name): the forms and each form's elements, as references, with the document
// they belong to and the number of the discovery. Later questions find a record's element by
// identity there, wherever the page has moved it since.
namespace PageScripts {

// A function body that keeps the forms and elements the discovery questions address now.
QString keepListing(quint64 listing);

// Statements that set `listed` to that listing when the current document holds it, else to
// null: { forms: [form, ...], elements: [[element, ...], ...] }.
QString lookUpListing(quint64 listing);

} // namespace PageScripts

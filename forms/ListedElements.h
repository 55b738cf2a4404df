#pragma once

#include <QString>

#include <QtGlobal>

// What discovery listed, kept in the page's program script world (never in the page's DOM or
// its globals by name): the forms and each form's elements, as references, with the document
// they belong to and the number of the discovery. Later questions find a record's element by
// identity there, wherever the page has moved it since.
namespace ListedElements {

// A new number for a discovery; records carry it to find their listing again.
quint64 nextListing();

// A function body that keeps the forms and elements the discovery questions address now.
QString keep(quint64 listing);

// Statements that set `listed` to that listing when the current document holds it, else to
// null: { forms: [form, ...], elements: [[element, ...], ...] }.
QString lookup(quint64 listing);

} // namespace ListedElements

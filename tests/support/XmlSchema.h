#pragma once

#include <QByteArray>
#include <QString>

// What xmllint finds wrong in `xml` against the fixtures' JUnit schema: not well-formed, an
// element or attribute the schema does not allow, one it needs missing. Empty when the document
// is valid; a complaint of its own when xmllint cannot be run, so a missing tool never passes.
QString schemaProblems(const QByteArray& xml);

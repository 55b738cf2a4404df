#pragma once

#include "forms/myForm.h"

#include <QString>

#include <optional>

// A field's place among the records of a discovery.
struct FieldPosition
{
    int form = -1;
    int element = -1;
};

// What tells a field again in another discovery's records, once its own record is gone: its
// place (its form's position among the document's forms, its own among the form's elements)
// with its name and type, as discovery reads them.
struct FieldIdentity
{
    FieldPosition at;
    QString name;
    QString type;
};

FieldIdentity identityOf(const myInput& field, const myForm& owner);

// Where the field is among `forms`: at the same place, with the same name and type; nothing when
// another field (or none) is there now.
std::optional<FieldPosition> findField(const FormList& forms, const FieldIdentity& field);

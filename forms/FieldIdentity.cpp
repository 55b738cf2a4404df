/*
 * Reduces a field to its place, name and type, and looks for the same combination in other
 * records.
 */
#include "forms/FieldIdentity.h"

FieldIdentity identityOf(const myInput& field, const myForm& owner)
{
    return {{owner.index, field.index}, field.name, field.type};
}

std::optional<FieldPosition> findField(const FormList& forms, const FieldIdentity& field)
{
    for (const std::shared_ptr<myForm>& form : forms) {
        if (form->index != field.at.form)
            continue;
        // The stored indexes are compared, not positions in the vectors, so the records may have
        // gaps.
        for (const std::shared_ptr<myInput>& input : form->inputs) {
            if (input->index == field.at.element && input->name == field.name &&
                input->type == field.type)
                return field.at;
        }
    }
    return std::nullopt;
}

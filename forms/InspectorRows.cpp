/*
 * Lays a record out as label and text pairs in a fixed order, turning only the positions into
 * decimal text.
 */
#include "forms/InspectorRows.h"

using namespace Qt::StringLiterals;

DetailRows fieldDetailRows(const myInput& field)
{
    // These rows are present even when their text is empty, so options start at row 9. A first
    // option with value "de" and text "Germany" becomes "Option 0" with "de = Germany".
    DetailRows rows{
        {u"Index"_s, QString::number(field.index)},
        {u"Name"_s, field.name},
        {u"Value"_s, field.value},
        {u"Checked"_s, field.checked},
        {u"DefaultChecked"_s, field.defaultChecked},
        {u"DefaultValue"_s, field.defaultValue},
        {u"Disabled"_s, field.disabled},
        {u"ReadOnly"_s, field.readOnly},
        {u"Type"_s, field.type},
    };
    // Discovery fills both option lists together; value() only guards a record built otherwise.
    for (qsizetype k = 0; k < field.Options.size(); ++k)
        rows.append({u"Option "_s + QString::number(k),
                     field.OptionValues.value(k) + u" = "_s + field.Options.at(k)});
    return rows;
}

DetailRows formDetailRows(const myForm& form)
{
    // The listing number is not shown; it only serves to find the form's elements in the page
    // again.
    return {
        {u"Action"_s, form.action},
        {u"Encoding"_s, form.encoding},
        {u"Index"_s, QString::number(form.index)},
        {u"Method"_s, form.method},
        {u"Name"_s, form.name},
        {u"Target"_s, form.target},
    };
}

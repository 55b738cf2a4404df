/*
 * Turns what the user types for a step into a variable, a number or a text, or gives the reason it
 * cannot be one. The tests run in order, so a variable is accepted for a tick as well, before the
 * rule of 1 and 0 applies.
 */
#include "script/ValueEntry.h"

#include "script/Variables.h"

using namespace Qt::StringLiterals;

std::variant<StepValue, QString> typedValue(HostFunction function, const QString& typed)
{
    if (isWebViewerRef(typed))
        return WebViewerRefAsValue + u'.';
    if (isVariable(typed))
        return StepValue{StepValue::Kind::Variable, typed};
    if (hostFunctionRow(function).argument == SetArgument::Checked) {
        // Outer blanks are dropped for a tick alone: " 1 " is stored as "1", while a text keeps
        // its blanks.
        const QString number = typed.trimmed();
        if (number == u"1"_s || number == u"0"_s)
            return StepValue{StepValue::Kind::Number, number};
        return u"A box is ticked with 1 and cleared with 0, or with a variable such as $terms."_s;
    }
    // The host's one-line quoted text is the only form a literal takes in the script.
    if (!quotedHostText(typed))
        return u"The value holds a tab, a line break or another control or format character, "
               u"which a quoted text of the script cannot carry."_s;
    return StepValue{StepValue::Kind::Text, typed};
}

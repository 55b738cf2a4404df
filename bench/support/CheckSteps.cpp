/*
 * Builds the script text from each step's index alone, so the same shape and count give the same
 * script on every run.
 */
#include "support/CheckSteps.h"

using namespace Qt::StringLiterals;

namespace {

QString step(const QString& command, const QString& arguments)
{
    return u"QEV( \"WebView.%1\" ; $WebViewerRef; %2 )\n"_s.arg(command, arguments);
}

} // namespace

QString checkSteps(const PageShape& shape, int steps)
{
    const QString setInput = u"SetFormInputValue"_s;
    QString text;
    for (int i = 0; i < steps; ++i) {
        // 7 and 13 share no factor with the 50 forms and 100 elements of kHugeForms, so steps
        // reach them all; step 25 lands on form 25, field 25, a list.
        const int form = (i * 7) % shape.forms;
        const int field = (i * 13) % shape.elements;
        // selectForms is not consulted, so every form visited must hold lists.
        const bool list = field % shape.selectEvery == 0;
        const QString formName = u"\"form%1\""_s.arg(form);
        const QString fieldName = u"\"%1%2\""_s.arg(list ? u"pick"_s : u"field"_s).arg(field);
        if (i % 50 == 49)
            text += step(setInput, u"%1; \"feild%2\"; \"x\""_s.arg(formName).arg(field));
        else if (list)
            text += step(u"SetFormSelectValue"_s,
                         u"%1; %2; \"v%3\""_s.arg(formName, fieldName).arg(i % shape.options));
        else if (i % 3 == 0)
            text += step(setInput, u"%1; %2; \"x\""_s.arg(form).arg(field));
        else
            text += step(setInput, u"%1; %2; \"x\""_s.arg(formName, fieldName));
    }
    return text;
}

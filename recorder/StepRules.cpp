#include "recorder/StepRules.h"

#include "forms/SnippetRules.h"
#include "script/SeenOnPage.h"
#include "script/Variables.h"

using namespace Qt::StringLiterals;

namespace {

// The name and type, then the label that tells fields apart when they have no names.
QString fieldTitle(const FieldReport& report)
{
    QString title = u'(' + report.type + u')';
    if (!report.name.isEmpty())
        title.prepend(report.name + u' ');
    if (!report.label.isEmpty())
        title += u" \""_s + report.label + u'"';
    return title;
}

QString withRemark(const QString& title, const QString& remark)
{
    return title + u" \u2014 "_s + remark;
}

// How many bear the name by the inspector's rule: the form or field itself and those of the
// others like it that do. The listener sends each other name once, so the count may be lower than
// on the page, but it is 1 exactly when the name is unique there, which is all the rules ask.
qsizetype bearersOfName(const QString& name, const QStringList& othersLikeIt)
{
    return 1 + holdersOfName(name, othersLikeIt);
}

// The value the step sets, or the placeholder of its own that stands for a value the recorder
// cannot write, with why.
struct ValueArgument
{
    StepValue value;
    QString remark; // empty when the value is the user's
};

ValueArgument valueArgument(const FieldReport& report, const QString& placeholder)
{
    const StepValue variable{StepValue::Kind::Variable, placeholder};
    const QString fillIn = u"fill in "_s + placeholder;
    if (isType(report.type, "password"_L1))
        return {variable, fillIn}; // the typed password is never reported
    if (report.password)
        return {variable, u"a password field: "_s + fillIn};
    if (isType(report.type, "select-multiple"_L1) && report.chosenOptions > 1)
        return {variable, u"several options chosen: "_s + fillIn};
    if (!report.value)
        return {variable, u"no value reported: "_s + fillIn};
    if (quotedHostText(*report.value))
        return {{StepValue::Kind::Text, *report.value}, {}};
    return {variable, u"the value holds a line break or another character that a quoted "
                      u"text cannot carry: "_s +
                          fillIn};
}

// The value a step the host cannot do keeps: the user's, unless the field is or may be a
// password field (the listener's marks, or a name or label that reads as a password's), or the
// value is only the first of several options chosen.
QString keptValue(const FieldReport& report, const RecordedField& field)
{
    if (!report.value || field.password || namedAsPassword(report.name) ||
        namedAsPassword(report.label) || report.chosenOptions > 1)
        return {};
    return *report.value;
}

// What the step saw, by the rules a check reads a discovery's records and the page's facts by.
StepEvidence seenOf(const FieldReport& report)
{
    myForm form;
    form.index = report.formIndex;
    form.name = report.formName;
    form.action = report.formAction;
    myInput field;
    field.index = report.index;
    field.name = report.name;
    field.type = report.type;
    field.value = report.choice;
    field.Options = report.optionTexts;
    field.OptionValues = report.optionValues;
    const FormFacts formFacts{report.formId, {}};
    return {seenForm(form, &formFacts), seenField(field, &report.facts)};
}

} // namespace

StepRow stepFor(const FieldReport& report, const Script& script)
{
    StepRow row{std::nullopt,
                {},
                RecordedField{report.formIndex,
                              report.index,
                              report.name,
                              report.type,
                              report.frameField,
                              report.label,
                              report.password || isType(report.type, "password"_L1),
                              {}},
                std::nullopt};
    const QString title = fieldTitle(report);
    if (report.frameField >= 0) {
        row.field = withRemark(
            title, u"in a frame: load the frame's page (Inspect Field in Frame...) to record it"_s);
        return row;
    }
    // A step the host cannot do keeps the user's value for the comment that stands for it.
    const auto notSet = [&](const QString& remark) {
        row.field = withRemark(title, remark);
        row.recorded->value = keptValue(report, *row.recorded);
        return row;
    };
    const auto function = setFunctionFor(report.type);
    if (!function)
        return notSet(NoSnippetReason.toString());
    if (report.formIndex < 0)
        return notSet(u"in no form"_s);
    if (report.index < 0)
        return notSet(u"not among its form's fields"_s);

    ScriptStep step;
    step.function = *function;
    step.form = formReferenceTo(report.formName, report.formIndex,
                                bearersOfName(report.formName, report.formNamesLikeIt));
    step.field = fieldReferenceTo(report.name, report.type, report.index,
                                  bearersOfName(report.name, report.fieldNamesLikeIt));
    QString remark;
    switch (hostFunctionRow(*function).argument) {
    case SetArgument::None:
        break;
    case SetArgument::Checked:
        step.value = StepValue{StepValue::Kind::Number, report.checked ? u"1"_s : u"0"_s};
        break;
    case SetArgument::Value: {
        ValueArgument value = valueArgument(report, placeholderFor(script, *row.recorded));
        step.value = std::move(value.value);
        remark = std::move(value.remark);
        break;
    }
    }
    row.field = remark.isEmpty() ? title : withRemark(title, remark);
    row.step = std::move(step);
    row.seen = seenOf(report);
    return row;
}

StepRow foreignFrameStep(int frame)
{
    StepRow row;
    row.field = u"in a frame from another site: its fields cannot be recorded"_s;
    row.recorded = RecordedField{-1, -1, {}, {}, frame, {}, false, {}};
    return row;
}

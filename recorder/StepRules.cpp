#include "recorder/StepRules.h"

#include "forms/SnippetRules.h"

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

// The value to put in place of $Value, or why there is none.
struct ValueArgument
{
    QString argument;
    QString remark; // empty when the argument is the user's value
};

ValueArgument valueArgument(const FieldReport& report)
{
    const QString placeholder = u"$Value"_s;
    if (isType(report.type, "password"_L1))
        return {placeholder, u"fill in $Value"_s}; // the typed password is never reported
    if (report.password)
        return {placeholder, u"a password field: fill in $Value"_s};
    if (isType(report.type, "select-multiple"_L1) && report.chosenOptions > 1)
        return {placeholder, u"several options chosen: fill in $Value"_s};
    if (!report.value)
        return {placeholder, u"no value reported: fill in $Value"_s};
    if (const auto quoted = quotedHostText(*report.value))
        return {*quoted, {}};
    return {placeholder, u"the value holds a line break or another character that a quoted "
                         u"text cannot carry: fill in $Value"_s};
}

} // namespace

RecordedStep stepFor(const FieldReport& report)
{
    RecordedStep step{report.formIndex,  report.index, report.name, report.type,
                      report.frameField, {},           {}};
    const QString title = fieldTitle(report);
    if (report.frameField >= 0) {
        step.field = withRemark(
            title, u"in a frame: load the frame's page (Inspect Field in Frame...) to record it"_s);
        return step;
    }
    const auto argumentKind = setArgumentFor(report.type);
    if (!argumentKind) {
        step.field = withRemark(title, NoSnippetReason.toString());
        return step;
    }
    if (report.formIndex < 0) {
        step.field = withRemark(title, u"in no form"_s);
        return step;
    }
    if (report.index < 0) {
        step.field = withRemark(title, u"not among its form's fields"_s);
        return step;
    }

    const QString formRef = formReference(report.formName, report.formIndex,
                                          bearersOfName(report.formName, report.formNamesLikeIt));
    const QString fieldRef = fieldReference(report.name, report.type, report.index,
                                            bearersOfName(report.name, report.fieldNamesLikeIt));
    QString argument;
    QString remark;
    switch (*argumentKind) {
    case SetArgument::None:
        break;
    case SetArgument::Checked:
        argument = report.checked ? u"1"_s : u"0"_s;
        break;
    case SetArgument::Value: {
        ValueArgument value = valueArgument(report);
        argument = std::move(value.argument);
        remark = std::move(value.remark);
        break;
    }
    }
    step.field = remark.isEmpty() ? title : withRemark(title, remark);
    step.snippet = setSnippet(report.type, formRef, fieldRef, argument);
    return step;
}

RecordedStep foreignFrameStep(int frame)
{
    RecordedStep step;
    step.frameField = frame;
    step.field = u"in a frame from another site: its fields cannot be recorded"_s;
    return step;
}

bool sameField(const RecordedStep& step, const RecordedStep& next)
{
    return step.frameField == next.frameField && step.formIndex == next.formIndex &&
           step.index == next.index && step.name == next.name &&
           step.type.compare(next.type, Qt::CaseInsensitive) == 0;
}

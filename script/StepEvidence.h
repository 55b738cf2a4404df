#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// What a step reached when it was recorded or last checked ok: enough of its form and field to
// tell, on a changed page, whether the step still reaches the same field and which field it meant.
// It holds the page's own texts only, never a value a person gave a field: a radio button's or a
// checkbox's value is the page's name for that choice, a list's options are the page's.
struct SeenForm
{
    int position = -1; // among the page's forms
    QString name;
    QString id;
    QString action; // without its query's values
    bool operator==(const SeenForm&) const = default;
};

struct SeenOption
{
    QString value;
    QString text;
    bool operator==(const SeenOption&) const = default;
};

struct SeenField
{
    int position = -1; // among its form's elements
    QString name;
    QString type;
    QString id;
    QString label; // the text of its labels, whitespace collapsed
    QString placeholder;
    QString ariaLabel;
    QString value; // a radio button's or a checkbox's value; empty for every other type
    std::vector<SeenOption> options; // a list's, in order
    bool visible = true;
    bool operator==(const SeenField&) const = default;
};

struct StepEvidence
{
    SeenForm form;
    SeenField field;
    bool operator==(const StepEvidence&) const = default;
};

// The comment line a script file holds under the step, which the host never sees:
// `#   seen: form 0 "signup" · field 3 "email" (text) · label "E-mail" · id "user-email"`.
// Texts are quoted as the snippets quote names; an empty fact is left out.
QString evidenceLine(const StepEvidence& seen);
// The evidence of such a line; none when the line is not one or is damaged.
std::optional<StepEvidence> readEvidenceLine(QStringView line);
// What such a line starts with.
inline constexpr QStringView EvidenceMark = u"#   seen:";

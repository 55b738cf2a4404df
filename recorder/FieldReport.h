#pragma once

#include "forms/FieldFacts.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// What the page's listener reports about one change the user made to a form control: where the
// control sits, what the snippet rules need to address it, and its value or state.
struct FieldReport
{
    int formIndex = -1; // position in the page's forms; -1: the control is in no form of them
    QString formName;
    // The other forms' names that the listener found could be equal to the form's, letter case
    // ignored, each once: a wider choice than equality, which the snippet rules decide.
    QStringList formNamesLikeIt;
    int index = -1; // position in its form's elements; -1: not among them
    QString name;
    QString type;
    // What a person reads as its name (its labels' text, or what else names it), cut short.
    QString label;
    QStringList fieldNamesLikeIt; // the same for the other elements of its form and its name
    // The value to set; none where the listener sends none (a password, a click).
    std::optional<QString> value;
    // A field that is or was a password field, or only looks like one: its value stays in the page.
    bool password = false;
    bool checked = false;  // for checkboxes and radio buttons, after the click
    int chosenOptions = 0; // how many options of a select-multiple list are chosen
    // A click on a submit button, numbered: a step only once its form's submission starts.
    int submits = 0;
    // A control inside a frame, numbered by the listener; -1: a control of the top document.
    int frameField = -1;
    // What the step saw, read as a check reads it: the form's id and action, the field's facts
    // (of a password field only its id and labels' text), a radio button's or a checkbox's value
    // (the page's name for that choice) and a list's options. Never a value the user gave.
    QString formId;
    QString formAction;
    FieldFacts facts;
    QString choice;
    QStringList optionTexts;
    QStringList optionValues;
};

// The report in a listener's message; none when the message is not one.
std::optional<FieldReport> readFieldReport(const QJsonObject& message);

// The other messages of the listener. The form of the submit button's click numbered so has started
// its submission:
std::optional<int> readSubmissionStarted(const QJsonObject& message);
// The user went into the frame from another site numbered so, whose fields cannot be listened to:
std::optional<int> readForeignFrame(const QJsonObject& message);

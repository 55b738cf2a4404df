#pragma once

#include "recorder/FieldReport.h"

#include <QString>

// One recorded step: the set snippet the inspector would show for the field, with the value the
// user gave it in place of the placeholder.
struct RecordedStep
{
    // Which field it was, to tell whether the next report changes the same one.
    int formIndex = -1;
    int index = -1;
    QString name;
    QString type;
    int frameField = -1; // the listener's number of a control inside a frame

    QString field;   // the field's name and type, and why the snippet lacks the value if it does
    QString snippet; // empty: the host cannot do this step
};

// The step for a report, built with the inspector's rules. A password keeps the placeholder, so
// does a value that a quoted text cannot carry; a type without a set snippet gives no snippet.
RecordedStep stepFor(const FieldReport& report);

// The greyed row for a frame from another site that the user went into.
RecordedStep foreignFrameStep(int frame);

// Whether `next` changes the same field as `step`.
bool sameField(const RecordedStep& step, const RecordedStep& next);

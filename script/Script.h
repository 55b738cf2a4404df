#pragma once

#include "script/ScriptStep.h"
#include "script/StepEvidence.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <variant>
#include <vector>

// Which field a recorded step was made for, to tell whether the next change is to the same one.
struct RecordedField
{
    int formIndex = -1;
    int index = -1;
    QString name;
    QString type;
    int frameField = -1;   // a control inside a frame, numbered by the recorder's listener
    QString label;         // what a person reads as its name
    bool password = false; // it is, was or looked like a password field: its value is a secret
    // What the user gave a field the host cannot set, for the comment that stands for its step;
    // empty for a field that is or may be a password field, and for one in a frame.
    QString value;
};

// A row of the script that calls the host, or would call it.
struct StepRow
{
    // None: the host cannot do this, and the script's text holds a comment in the step's place.
    std::optional<ScriptStep> step;
    // The field as the user knows it, and why a step is missing; may be empty. A row read from a
    // comment holds the comment's description of its field.
    QString field;
    std::optional<RecordedField> recorded; // the field of a step the recorder made
    // What the step reached when it was recorded or last checked ok; none for a step pasted
    // from the host and not yet checked.
    std::optional<StepEvidence> seen = std::nullopt;

    QString snippet() const { return step ? snippetOf(*step) : QString(); }
};

// A page the steps after it belong to: where a recording saw a page start loading, or a
// "# Page: <address>" line of a script that was read.
struct PageRow
{
    QString address; // as page rows show it
};

using ScriptRow = std::variant<StepRow, PageRow>;

// The rows of the Script page in order: recorded, pasted or read from a file, then edited.
class Script
{
public:
    // Adds a recorded step; a further change of the field of the last step replaces that step.
    void record(StepRow row);
    // A page that started loading; a page row with nothing after it is dropped for the new one.
    void beginPage(const QString& address);
    void append(std::vector<ScriptRow> rows);
    // Puts `rows` before row `at`; at the end when `at` is beyond the rows.
    void insert(int at, std::vector<ScriptRow> rows);
    void clear();

    // Removes the rows at these positions; a position given twice or beyond the rows is passed
    // over.
    void remove(const std::vector<int>& rows);
    // Swaps row `row` with its neighbour above (-1) or below (+1); false where there is none.
    bool move(int row, int direction);
    // Sets the value of a step that takes one; false for any other row.
    bool setValue(int row, StepValue value);
    void setRows(std::vector<ScriptRow> rows) { m_rows = std::move(rows); }

    const std::vector<ScriptRow>& rows() const { return m_rows; }
    bool isEmpty() const { return m_rows.empty(); }
    // The address of the page row that row `row` follows; none when no page row comes before it.
    std::optional<QString> pageOf(int row) const;

    // The snippets of the steps, one per line, and the comment line of each step the host cannot
    // do (notSetLine): what Copy Script copies.
    QString snippets() const;
    // The snippets with each page row as a line "# Page: <address>" and, under each step that
    // keeps what it saw, its evidence line: what a script file holds below its variables' values.
    QString text() const;

private:
    std::vector<ScriptRow> m_rows;
};

// The line that stands for a page row in a script's text.
QString pageLine(const QString& address);
// The comment line that stands for a step the host cannot do, which the host passes over:
// "// not set by the host: field "email" (email), value "ann@example.org"". A field without a
// name goes by its type and label, "field (email) "Your email""; a password's value, and one a
// quoted text cannot carry, are left out. A row read from such a line writes it again.
QString notSetLine(const StepRow& row);
// What such a line says after its "//".
inline constexpr QStringView NotSetMark = u"not set by the host:";

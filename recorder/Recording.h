#pragma once

#include "recorder/StepRules.h"

#include <QString>

#include <variant>
#include <vector>

// A page that started loading while recording: it separates the steps made before from those
// made after, and is no part of the script.
struct PageStart
{
    QString address;
};

using RecordingRow = std::variant<RecordedStep, PageStart>;

// The rows of a recording, in the order the user acted, and the script they make.
class Recording
{
public:
    // Adds a step; a further change of the field of the last step replaces that step instead.
    void add(RecordedStep step);
    // A page that started loading. A page left before anything was done on it is dropped.
    void beginPage(const QString& address);
    void clear();

    const std::vector<RecordingRow>& rows() const { return m_rows; }
    // The snippets of the steps that have one, one per line.
    QString script() const;

private:
    std::vector<RecordingRow> m_rows;
};

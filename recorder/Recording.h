#pragma once

#include "recorder/StepRules.h"

#include <QString>

#include <variant>
#include <vector>

class QUrl;

// A page that started loading while recording: it separates the steps made before from those
// made after, and is no part of the script.
struct PageStart
{
    QString address; // as a page row shows it
};

using RecordingRow = std::variant<RecordedStep, PageStart>;

// The rows of a recording, in the order the user acted, and the script they make.
class Recording
{
public:
    // Adds a step; a further change of the field of the last step replaces that step instead.
    void add(RecordedStep step);
    // A page that started loading, its row showing the address without what the user may have
    // typed into it. A page left before anything was done on it is dropped.
    void beginPage(const QUrl& address);
    void clear();

    const std::vector<RecordingRow>& rows() const { return m_rows; }
    // The snippets of the steps that have one, one per line.
    QString script() const;

private:
    std::vector<RecordingRow> m_rows;
};

#pragma once

#include <QString>

// One line on a terminal that tells how far the run is, rewritten in place; nothing at all when
// standard error is no terminal (a log, a pipe), so that logs stay clean.
class Progress
{
public:
    Progress();
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // "script 2 of 5, step 14 of 40"; a step of 0 leaves the steps out.
    void show(int script, int scripts, int step = 0, int steps = 0);
    // Takes the line away, before other output goes to the terminal.
    void clear();

private:
    bool m_terminal = false;
    bool m_shown = false;
};

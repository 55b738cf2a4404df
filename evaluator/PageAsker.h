#pragma once

#include <QString>

#include <chrono>
#include <functional>

class QObject;

// Asks the page shown one question without waiting for it: the script goes out, and its answer,
// or word that none came, comes back later. The engine implements it; its synchronous questions
// (ScriptEvaluator) are this asker waited for.
class PageAsker
{
public:
    struct Answer
    {
        enum class End
        {
            Answered,  // `text` is what the script returned
            NotInTime, // no answer within the limit, or the page is marked as not answering
            PageGone,  // the page's renderer ended, or the page was discarded
        };
        End end = End::Answered;
        QString text;
    };
    using Answered = std::function<void(const Answer&)>;

    virtual ~PageAsker() = default;

    // Runs `script` as a program in the program's own script world and hands how it ended to
    // `answered`, once, unless `context` is gone by then; perhaps at once, perhaps from inside the
    // engine's call, so a caller that asks again from there does so later. A question left
    // unanswered after `limit` by the document it went to marks the page as not answering, and
    // the program asks the user about it.
    virtual void ask(const QString& script, std::chrono::milliseconds limit, const QObject* context,
                     Answered answered) = 0;

protected:
    PageAsker() = default;
    PageAsker(const PageAsker&) = default;
    PageAsker& operator=(const PageAsker&) = default;
};

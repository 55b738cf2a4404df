#pragma once

#include "pagescripts/ListQuestions.h"

#include <QStringList>

// Runs scripts in the loaded page. Each entry of `bodies` is the body of a function; the answer
// at the same position is that function's return value as text, or "" when it threw, returned
// nothing, or no answer came back. Implementations never throw and always return exactly
// bodies.size() answers.
class ScriptEvaluator
{
public:
    virtual ~ScriptEvaluator() = default;
    virtual QStringList evaluate(const QStringList& bodies) = 0;

    // The answers to `questions`, exactly as JS() gives them for questions.snippets(), which is
    // what this default does. An evaluator may answer faster, with the very same answers.
    virtual QStringList evaluateLists(const ListQuestions& questions);

    // The answers to `bodies`, as evaluate() gives them, with `keep` run in the same round trip
    // just before them, so that it sees the very page they see; its own answer is dropped. `keep`
    // only stores things in the program's script world for later questions; an evaluator without
    // a page behind it may leave it out, which this default does.
    virtual QStringList evaluateKeeping(const QString& keep, const QStringList& bodies);

    // Tells documents apart: the same number while the page shows the same document, another
    // one after it went on to the next. 0 when the page cannot tell, which this default always
    // answers.
    virtual quint64 documentStamp() { return 0; }

protected:
    ScriptEvaluator() = default;
    ScriptEvaluator(const ScriptEvaluator&) = default;
    ScriptEvaluator& operator=(const ScriptEvaluator&) = default;
};

// Asks the page for the value of each snippet: every snippet becomes the body "return " +
// snippet, whatever it holds, and the answers come back unchanged, in the same order.
QStringList JS(ScriptEvaluator& evaluator, const QStringList& snippets);
QString JS(ScriptEvaluator& evaluator, const QString& snippet);
// As JS(), with `keep` run alongside (see ScriptEvaluator::evaluateKeeping).
QStringList JSKeeping(ScriptEvaluator& evaluator, const QString& keep, const QStringList& snippets);
// The answers to `questions`, one per question (questions.size()), in order.
QStringList JS(ScriptEvaluator& evaluator, const ListQuestions& questions);

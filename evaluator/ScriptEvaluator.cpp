/*
 * Turns snippets into function bodies, hands them to an evaluator and fits the answers to the
 * number of questions, so that callers can rely on positions. List questions go through the
 * virtual evaluateLists(), whose default expands them and returns through the snippet overload to
 * evaluate().
 */
#include "evaluator/ScriptEvaluator.h"

#include "pagescripts/DocumentScripts.h"

namespace {

QStringList returning(const QStringList& snippets)
{
    QStringList bodies;
    bodies.reserve(snippets.size());
    for (const QString& snippet : snippets)
        bodies.append(PageScripts::returning(snippet));
    return bodies;
}

} // namespace

QStringList JS(ScriptEvaluator& evaluator, const QStringList& snippets)
{
    const QStringList bodies = returning(snippets);
    QStringList answers = evaluator.evaluate(bodies);
    answers.resize(bodies.size()); // an evaluator that breaks its word costs answers, not memory
    return answers;
}

QStringList JSKeeping(ScriptEvaluator& evaluator, const QString& keep, const QStringList& snippets)
{
    const QStringList bodies = returning(snippets);
    // `keep` is passed on as it stands; only the snippets get a return.
    QStringList answers = evaluator.evaluateKeeping(keep, bodies);
    answers.resize(bodies.size());
    return answers;
}

QString JS(ScriptEvaluator& evaluator, const QString& snippet)
{
    return JS(evaluator, QStringList{snippet}).value(0);
}

QStringList JS(ScriptEvaluator& evaluator, const ListQuestions& questions)
{
    QStringList answers = evaluator.evaluateLists(questions);
    answers.resize(questions.size()); // as above: a broken word costs answers, not memory
    return answers;
}

QStringList ScriptEvaluator::evaluateLists(const ListQuestions& questions)
{
    // This overload ends in evaluate(). The one taking ListQuestions would call this method again,
    // without end.
    return JS(*this, questions.snippets());
}

QStringList ScriptEvaluator::evaluateKeeping(const QString&, const QStringList& bodies)
{
    return evaluate(bodies);
}

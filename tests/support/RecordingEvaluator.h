#pragma once

#include "evaluator/ScriptEvaluator.h"

#include <functional>

// Records every batch of bodies and answers each body through `answer` (empty by default).
class RecordingEvaluator : public ScriptEvaluator
{
public:
    std::function<QString(const QString& body)> answer;
    QList<QStringList> batches;

    QStringList evaluate(const QStringList& bodies) override
    {
        batches.append(bodies);
        QStringList answers;
        for (const QString& body : bodies)
            answers.append(answer ? answer(body) : QString());
        return answers;
    }
};

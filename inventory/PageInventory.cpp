/*
 * Asks the page for its links and images through countThenEach, which returns flat lists of text;
 * images are then regrouped into records.
 */
#include "inventory/PageInventory.h"

#include "evaluator/EntryQuestions.h"

#include <QStringBuilder>

namespace PageInventory {

QStringList links(ScriptEvaluator& page)
{
    return countThenEach(page, PageScripts::links());
}

std::vector<Image> images(ScriptEvaluator& page)
{
    const QStringList answers = countThenEach(page, PageScripts::images());
    constexpr int perImage = 4;
    std::vector<Image> result;
    result.reserve(answers.size() / perImage);
    // Four answers fill one Image in field order, height before width. An incomplete last group is
    // dropped: 9 answers give two images.
    for (qsizetype at = 0; at + perImage <= answers.size(); at += perImage)
        result.push_back({answers[at], answers[at + 1], answers[at + 2], answers[at + 3]});
    return result;
}

QString sizeText(const Image& image)
{
    return image.width % u" x " % image.height;
}

} // namespace PageInventory

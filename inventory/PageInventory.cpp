#include "inventory/PageInventory.h"

#include "evaluator/NumberReading.h"
#include "evaluator/ScriptEvaluator.h"

#include <QStringBuilder>

namespace PageInventory {

QStringList links(ScriptEvaluator& page)
{
    const int count = readCount(JS(page, QStringLiteral("document.links.length;")));
    if (count <= 0)
        return {};
    QStringList questions;
    questions.reserve(count);
    for (int i = 0; i < count; ++i)
        questions.append(u"document.links[" % QString::number(i) % u"].href;");
    return JS(page, questions);
}

std::vector<Image> images(ScriptEvaluator& page)
{
    const int count = readCount(JS(page, QStringLiteral("document.images.length;")));
    if (count <= 0)
        return {};
    constexpr int perImage = 4;
    QStringList questions;
    questions.reserve(qsizetype{count} * perImage);
    for (int i = 0; i < count; ++i) {
        const QString image = u"document.images[" % QString::number(i) % u']';
        questions.append(image % u".src");
        questions.append(image % u".alt");
        questions.append(image % u".height");
        questions.append(image % u".width");
    }
    const QStringList answers = JS(page, questions);

    std::vector<Image> result;
    result.reserve(count);
    for (qsizetype at = 0; at < answers.size(); at += perImage)
        result.push_back({answers[at], answers[at + 1], answers[at + 2], answers[at + 3]});
    return result;
}

QString sizeText(const Image& image)
{
    return image.width % u" x " % image.height;
}

} // namespace PageInventory

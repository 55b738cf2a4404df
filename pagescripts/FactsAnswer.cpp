/*
 * Reads JSON facts about forms and their elements into plain records, and produces the script text
 * that hands the same key names to the page. Both directions draw on the constants below, so a
 * renamed key changes for writer and reader together.
 */
#include "pagescripts/FactsAnswer.h"

#include "pagescripts/JsonAnswer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringBuilder>

namespace PageScripts {
namespace {

using namespace Qt::StringLiterals;

// The keys of the facts: the page takes them from factKey, and the readers below.
constexpr QLatin1StringView kId{"id"};
constexpr QLatin1StringView kLabel{"label"};
constexpr QLatin1StringView kPlaceholder{"placeholder"};
constexpr QLatin1StringView kAriaLabel{"ariaLabel"};
constexpr QLatin1StringView kShownName{"shownName"};
constexpr QLatin1StringView kVisible{"visible"};
constexpr QLatin1StringView kElements{"elements"};

// A key left out of this array would be missing from `factKey`, even if a reader below looks for
// it.
constexpr QLatin1StringView kKeys[] = {kId,        kLabel,   kPlaceholder, kAriaLabel,
                                       kShownName, kVisible, kElements};

} // namespace

ElementFactsAnswer readElementFacts(const QJsonObject& object)
{
    // A key that is absent or of another type reads as an empty text, or as false for visible, so
    // a partial object is still accepted.
    return {object.value(kId).toString(),          object.value(kLabel).toString(),
            object.value(kPlaceholder).toString(), object.value(kAriaLabel).toString(),
            object.value(kShownName).toString(),   object.value(kVisible).toBool()};
}

QString readFormId(const QJsonObject& object)
{
    return object.value(kId).toString();
}

std::optional<std::vector<FormFactsAnswer>> readPageFacts(const QString& text)
{
    const std::optional<QJsonArray> forms = readJsonArrayAnswer(text);
    if (!forms)
        return std::nullopt;
    std::vector<FormFactsAnswer> answer;
    answer.reserve(forms->size());
    // An entry that is not an object becomes a form with an empty id and no elements instead of
    // being skipped, which keeps later forms at their positions.
    for (const QJsonValue& value : *forms) {
        const QJsonObject form = value.toObject();
        const QJsonArray elements = form.value(kElements).toArray();
        FormFactsAnswer facts{readFormId(form), {}};
        facts.elements.reserve(elements.size());
        for (const QJsonValue& element : elements)
            facts.elements.push_back(readElementFacts(element.toObject()));
        answer.push_back(std::move(facts));
    }
    return answer;
}

QString factsAnswerKeys()
{
    // Each key maps to itself, as in {"id":"id"}, so `factKey.id` in a script yields "id".
    QJsonObject keys;
    for (const QLatin1StringView key : kKeys)
        keys.insert(key, key);
    return u"var factKey = "_s %
           QString::fromUtf8(QJsonDocument(keys).toJson(QJsonDocument::Compact)) % u";\n"_s;
}

} // namespace PageScripts

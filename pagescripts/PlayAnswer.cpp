#include "pagescripts/PlayAnswer.h"

#include "pagescripts/JsonAnswer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringBuilder>

namespace PageScripts {
namespace {

using namespace Qt::StringLiterals;

// The keys of Play's answers: the page takes them from answerKey, and the reader below.
constexpr QLatin1StringView kElsewhere{"elsewhere"};
constexpr QLatin1StringView kInstall{"install"};
constexpr QLatin1StringView kForms{"forms"};
constexpr QLatin1StringView kCandidates{"candidates"};
constexpr QLatin1StringView kFormNames{"formNames"};
constexpr QLatin1StringView kPosition{"position"};
constexpr QLatin1StringView kName{"name"};
constexpr QLatin1StringView kType{"type"};
constexpr QLatin1StringView kFields{"fields"};
constexpr QLatin1StringView kFieldCandidates{"fieldCandidates"};
constexpr QLatin1StringView kFieldNames{"fieldNames"};
constexpr QLatin1StringView kDone{"done"};
constexpr QLatin1StringView kMoved{"moved"};
constexpr QLatin1StringView kNavigates{"navigates"};
constexpr QLatin1StringView kValue{"value"};
constexpr QLatin1StringView kPasswordField{"passwordField"};
constexpr QLatin1StringView kMissingOption{"missingOption"};
constexpr QLatin1StringView kOptions{"options"};
constexpr QLatin1StringView kRefused{"refused"};
constexpr QLatin1StringView kUnsent{"unsent"};
constexpr QLatin1StringView kHow{"how"};
constexpr QLatin1StringView kDisabled{"disabled"};
constexpr QLatin1StringView kInvalid{"invalid"};
constexpr QLatin1StringView kCancelled{"cancelled"};
constexpr QLatin1StringView kIgnored{"ignored"};
constexpr QLatin1StringView kField{"field"};
constexpr QLatin1StringView kMessage{"message"};
constexpr QLatin1StringView kId{"id"};
constexpr QLatin1StringView kLabel{"label"};
constexpr QLatin1StringView kPlaceholder{"placeholder"};
constexpr QLatin1StringView kAriaLabel{"ariaLabel"};

// The keys the page script writes through answerKey (the other two are written here), and the
// words it writes there for the ways an unsent form went.
constexpr QLatin1StringView kPageKeys[] = {
    kForms,           kCandidates, kFormNames, kPosition, kName,      kType,     kFields,
    kFieldCandidates, kFieldNames, kDone,      kMoved,    kNavigates, kValue,    kPasswordField,
    kMissingOption,   kOptions,    kRefused,   kUnsent,   kHow,       kDisabled, kInvalid,
    kCancelled,       kIgnored,    kField,     kMessage,  kId,        kLabel,    kPlaceholder,
    kAriaLabel};

QString json(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QStringList textsOf(const QJsonValue& value)
{
    QStringList texts;
    for (const QJsonValue& text : value.toArray())
        texts << text.toString();
    return texts;
}

std::optional<QString> textIfThere(const QJsonObject& object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    return value.isUndefined() ? std::nullopt : std::optional(value.toString());
}

PlayCandidate candidateOf(const QJsonObject& object)
{
    PlayCandidate candidate{object.value(kPosition).toInt(), object.value(kName).toString(),
                            object.value(kType).toString(), std::nullopt};
    if (object.contains(kId)) {
        candidate.facts =
            PlayFacts{object.value(kId).toString(), object.value(kLabel).toString(),
                      object.value(kPlaceholder).toString(), object.value(kAriaLabel).toString(),
                      object.value(kValue).toString()};
    }
    return candidate;
}

PlayUnsent unsentOf(const QJsonObject& object)
{
    const QString how = object.value(kHow).toString();
    PlayUnsent unsent;
    unsent.how = how == kDisabled    ? PlayUnsent::How::Disabled
                 : how == kInvalid   ? PlayUnsent::How::Invalid
                 : how == kCancelled ? PlayUnsent::How::Cancelled
                                     : PlayUnsent::How::Ignored;
    unsent.form = {candidateOf(object), object.value(kFields).toInt(), {}, {}};
    for (const QJsonValue& field : object.value(kFieldCandidates).toArray())
        unsent.form.fieldCandidates.push_back(candidateOf(field.toObject()));
    if (const QJsonValue field = object.value(kField); field.isObject())
        unsent.field = candidateOf(field.toObject());
    unsent.message = object.value(kMessage).toString();
    return unsent;
}

} // namespace

PlayAnswer readPlayAnswer(const QString& text)
{
    const std::optional<QJsonObject> read = readJsonAnswer(text);
    if (!read)
        return {};
    const QJsonObject& object = *read;
    PlayAnswer answer;
    answer.given = true;
    answer.elsewhere = textIfThere(object, kElsewhere);
    answer.install = object.value(kInstall).toBool();
    answer.forms = object.value(kForms).toInt();
    for (const QJsonValue& value : object.value(kCandidates).toArray()) {
        const QJsonObject form = value.toObject();
        PlayFormCandidate candidate{
            candidateOf(form), form.value(kFields).toInt(), {}, textsOf(form.value(kFieldNames))};
        for (const QJsonValue& field : form.value(kFieldCandidates).toArray())
            candidate.fieldCandidates.push_back(candidateOf(field.toObject()));
        answer.candidates.push_back(std::move(candidate));
    }
    answer.formNames = textsOf(object.value(kFormNames));
    answer.done = object.value(kDone).toBool();
    answer.moved = object.value(kMoved).toBool();
    answer.navigates = object.value(kNavigates).toBool();
    answer.value = textIfThere(object, kValue);
    answer.passwordField = object.value(kPasswordField).toBool();
    answer.missingOption = object.value(kMissingOption).toBool();
    answer.options = textsOf(object.value(kOptions));
    if (const QJsonValue kept = object.value(kRefused); kept.isBool())
        answer.refused = kept.toBool();
    if (const QJsonValue unsent = object.value(kUnsent); unsent.isObject())
        answer.unsent = unsentOf(unsent.toObject());
    return answer;
}

QString playAnswerKeys()
{
    QJsonObject keys;
    for (const QLatin1StringView key : kPageKeys)
        keys.insert(key, key);
    return u"var answerKey = "_s % json(keys) % u";\n"_s;
}

// The keys are plain words, quoted as they are.
QString elsewhereAnswer(QStringView site)
{
    return u"JSON.stringify({ \""_s % kElsewhere % u"\": "_s % site % u" })"_s;
}

QString installAnswer()
{
    return u"JSON.stringify({ \""_s % kInstall % u"\": true })"_s;
}

} // namespace PageScripts

/*
 * Turns the JSON texts answered by the field scripts into C++ values, and gives those scripts the
 * key names to write. fieldAnswerKeys() puts the constants of kKeys into a JavaScript object and
 * the readers look up the same constants, so both sides spell a key alike. Each reader parses
 * through readJsonAnswer() and returns an empty or default result when the text is no JSON object.
 */
#include "pagescripts/FieldAnswers.h"

#include "pagescripts/JsonAnswer.h"

#include <QJsonDocument>
#include <QStringBuilder>

namespace PageScripts {
namespace {

using namespace Qt::StringLiterals;

// The keys of the answers: the page takes them from answerKey, and the readers below.
constexpr QLatin1StringView kKind{"kind"};
constexpr QLatin1StringView kAddress{"address"};
constexpr QLatin1StringView kField{"field"};
constexpr QLatin1StringView kForm{"form"};
constexpr QLatin1StringView kElement{"element"};
constexpr QLatin1StringView kName{"name"};
constexpr QLatin1StringView kType{"type"};
constexpr QLatin1StringView kLeft{"left"};
constexpr QLatin1StringView kTop{"top"};
constexpr QLatin1StringView kWidth{"width"};
constexpr QLatin1StringView kHeight{"height"};
constexpr QLatin1StringView kByForm{"byForm"};
constexpr QLatin1StringView kGone{"gone"};

// A key left out of this list is undefined in the page's answerKey, so its value would be written
// under the name "undefined" and its reader would miss it.
constexpr QLatin1StringView kKeys[] = {kKind, kAddress, kField, kForm,   kElement, kName, kType,
                                       kLeft, kTop,     kWidth, kHeight, kByForm,  kGone};

ElementPlace placeOf(const QJsonObject& object)
{
    // A missing or non-integer number becomes -1, the default of ElementPlace; an element of -1
    // means the form itself.
    return {object.value(kForm).toInt(-1), object.value(kElement).toInt(-1)};
}

std::optional<QRectF> boxOf(const QJsonObject& object)
{
    double edges[4] = {};
    int at = 0;
    // This order is the one QRectF's constructor takes: x, y, width, height.
    for (const QLatin1StringView key : {kLeft, kTop, kWidth, kHeight}) {
        // One missing edge means no box at all, as in an answer that holds only the gone key.
        if (!object.contains(key))
            return std::nullopt;
        edges[at++] = object.value(key).toDouble();
    }
    return QRectF(edges[0], edges[1], edges[2], edges[3]);
}

} // namespace

RecordIdentityAnswer readRecordIdentity(const QString& text)
{
    const std::optional<QJsonObject> object = readJsonAnswer(text);
    if (!object)
        return {};
    // An empty name still counts as given, which tells an unnamed record from no record.
    RecordIdentityAnswer answer{true, object->value(kName).toString(), std::nullopt};
    if (object->contains(kType))
        answer.type = object->value(kType).toString();
    return answer;
}

BoxAnswer readBox(const QString& text)
{
    const std::optional<QJsonObject> object = readJsonAnswer(text);
    if (!object)
        return {};
    return {boxOf(*object), object->value(kByForm).toBool(), object->value(kGone).toBool()};
}

PointAnswer readPointAnswer(const QString& text)
{
    const QJsonObject object = readJsonAnswer(text).value_or(QJsonObject());
    PointAnswer answer{object.value(kKind).toString(), object.value(kAddress).toString(), {}};
    // An absent field reads as an empty object, which leaves answer.field unset.
    if (const QJsonObject field = object.value(kField).toObject(); !field.isEmpty())
        answer.field = FrameFieldAnswer{placeOf(field), field.value(kName).toString(),
                                        field.value(kType).toString()};
    return answer;
}

std::optional<ElementPlace> readClickedField(const QString& text)
{
    const std::optional<QJsonObject> object = readJsonAnswer(text);
    return object ? std::optional(placeOf(*object)) : std::nullopt;
}

QString fieldAnswerKeys()
{
    QJsonObject keys;
    for (const QLatin1StringView key : kKeys)
        keys.insert(key, key);
    return u"var answerKey = "_s %
           QString::fromUtf8(QJsonDocument(keys).toJson(QJsonDocument::Compact)) % u";\n"_s;
}

} // namespace PageScripts

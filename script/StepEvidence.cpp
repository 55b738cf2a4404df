#include "script/StepEvidence.h"

#include "forms/SnippetRules.h"
#include "script/HostText.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView kSeparator = u" · ";

// A fact as the line quotes it; a character a one-line text cannot carry becomes a space, since
// the evidence only has to tell fields apart.
QString quotedFact(const QString& text)
{
    // Each control character gives one space, so a label of "First", a line break and "name" is
    // written, and later read back, as "First name".
    QString oneLine = text;
    for (QChar& c : oneLine) {
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    // A text that still cannot be quoted becomes an empty quoted text, so the item keeps the
    // number of texts readItem asks for.
    return quotedHostText(oneLine).value_or(u"\"\""_s);
}

// A type as the line writes it, one word in parentheses: the page's own text, which the records of
// some elements take from an attribute, must not break the line or read as more than a type.
QString typeWord(const QString& type)
{
    QString word = type;
    for (QChar& c : word) {
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_')
            c = u'_';
    }
    // The parentheses stay even for an empty type, as the reader needs that word: "a b" gives
    // "(a_b)", an empty type "()".
    return u'(' + word + u')';
}

void addFact(QStringList& items, QStringView key, const QString& text)
{
    if (!text.isEmpty())
        items.append(key.toString() + u' ' + quotedFact(text));
}

// One item of the line as words and quoted texts; none when a quoted text is not closed.
struct Item
{
    // Words and texts are kept apart, so their order relative to each other is lost: field 2
    // "mail" (text) gives the words field, 2 and (text), and the text mail.
    QStringList words;
    QStringList texts;
};

std::optional<std::vector<Item>> itemsOf(QStringView line)
{
    std::vector<Item> items(1);
    qsizetype at = 0;
    while (at < line.size()) {
        if (line[at] == u'"') {
            // A quoted text is taken whole, so a separator inside a label does not split the item.
            const auto text = unquoted(line, at);
            if (!text)
                return std::nullopt;
            // The separator starts with a space, so it must be tried before the skipping of
            // whitespace, which would swallow that space.
            items.back().texts.append(*text);
        } else if (line.sliced(at).startsWith(kSeparator)) {
            items.emplace_back();
            at += kSeparator.size();
        } else if (line[at].isSpace()) {
            ++at;
        } else {
            qsizetype end = at;
            while (end < line.size() && !line[end].isSpace() && line[end] != u'"')
                ++end;
            items.back().words.append(line.sliced(at, end - at).toString());
            at = end;
        }
    }
    return items;
}

// Digits followed by anything else, as in "3x", and negative numbers give none.
std::optional<int> positionIn(const QString& word)
{
    bool ok = false;
    const int position = word.toInt(&ok);
    return ok && position >= 0 ? std::optional(position) : std::nullopt;
}

// A word "(text)" as the type it holds; "()" for a field that gave none.
std::optional<QString> typeIn(const QString& word)
{
    if (word.size() < 2 || !word.startsWith(u'(') || !word.endsWith(u')'))
        return std::nullopt;
    return word.sliced(1, word.size() - 2);
}

// Reads one item into `seen`; false when it is one the line may hold, out of shape.
bool readItem(const Item& item, StepEvidence& seen, bool& fieldRead)
{
    const QStringList& words = item.words;
    const QStringList& texts = item.texts;
    if (words.isEmpty())
        return false;
    const QString& key = words.front();
    const auto oneText = [&](QString& into) {
        if (words.size() != 1 || texts.size() != 1)
            return false;
        into = texts.front();
        return true;
    };
    if (key == u"form" && words.size() == 2 && words[1] == u"id" && texts.size() == 1) {
        seen.form.id = texts.front();
        return true;
    }
    if (key == u"form" && words.size() == 2 && texts.size() <= 1) {
        const auto position = positionIn(words[1]);
        seen.form.position = position.value_or(-1);
        seen.form.name = texts.value(0);
        return position.has_value();
    }
    if (key == u"field" && words.size() == 3 && texts.size() <= 1) {
        const auto position = positionIn(words[1]);
        const auto type = typeIn(words[2]);
        seen.field.position = position.value_or(-1);
        seen.field.name = texts.value(0);
        seen.field.type = type.value_or(QString());
        fieldRead = position && type;
        return fieldRead;
    }
    if (key == u"action")
        return oneText(seen.form.action);
    if (key == u"id")
        return oneText(seen.field.id);
    if (key == u"label")
        return oneText(seen.field.label);
    if (key == u"placeholder")
        return oneText(seen.field.placeholder);
    if (key == u"aria-label")
        return oneText(seen.field.ariaLabel);
    if (key == u"value")
        return oneText(seen.field.value);
    if (key == u"option" && words.size() == 1 && texts.size() == 2) {
        seen.field.options.push_back({texts[0], texts[1]});
        return true;
    }
    if (key == u"hidden" && words.size() == 1 && texts.isEmpty()) {
        seen.field.visible = false;
        return true;
    }
    // An item a later version writes is passed over; a known one out of shape damages the line.
    static const QStringList known = {u"form"_s,   u"field"_s,       u"action"_s,     u"id"_s,
                                      u"label"_s,  u"placeholder"_s, u"aria-label"_s, u"value"_s,
                                      u"option"_s, u"hidden"_s};
    return !known.contains(key);
}

} // namespace

QString evidenceLine(const StepEvidence& seen)
{
    QStringList items;
    const SeenForm& form = seen.form;
    // A form at position 0 named login gives: form 0 "login"; without a name just: form 0.
    items.append(form.name.isEmpty()
                     ? u"form %1"_s.arg(form.position)
                     : u"form %1 %2"_s.arg(form.position).arg(quotedFact(form.name)));
    addFact(items, u"form id", form.id);
    addFact(items, u"action", form.action);
    const SeenField& field = seen.field;
    // Name and type go into one arg call, which fills both places at once: a name holding "%3" is
    // not mistaken for the type's place.
    items.append(field.name.isEmpty()
                     ? u"field %1 %2"_s.arg(field.position).arg(typeWord(field.type))
                     : u"field %1 %2 %3"_s.arg(field.position)
                           .arg(quotedFact(field.name), typeWord(field.type)));
    addFact(items, u"id", field.id);
    addFact(items, u"label", field.label);
    addFact(items, u"placeholder", field.placeholder);
    addFact(items, u"aria-label", field.ariaLabel);
    addFact(items, u"value", field.value);
    for (const SeenOption& option : field.options)
        items.append(u"option %1 %2"_s.arg(quotedFact(option.value), quotedFact(option.text)));
    // Only the hidden state is written; a visible field is told by the absence of the word.
    if (!field.visible)
        items.append(u"hidden"_s);
    return EvidenceMark.toString() + u' ' + items.join(kSeparator);
}

std::optional<StepEvidence> readEvidenceLine(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    // The mark is compared without its outer blanks, as the line has been trimmed too.
    if (!trimmed.startsWith(EvidenceMark.trimmed()))
        return std::nullopt;
    const auto items = itemsOf(trimmed.sliced(EvidenceMark.trimmed().size()));
    if (!items)
        return std::nullopt;
    StepEvidence seen;
    bool fieldRead = false;
    // One unreadable item drops the whole line, so no half-read evidence is returned.
    for (const Item& item : *items) {
        if (!readItem(item, seen, fieldRead))
            return std::nullopt;
    }
    if (seen.form.position < 0 || !fieldRead)
        return std::nullopt;
    return seen;
}

#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>
#include <vector>

// What the facts of fields (ScriptPieces::Facts) answer, read: the page question of FactsScripts.h
// and the recorder's reports carry them alike. The page writes the keys from the object
// factsAnswerKeys() gives it, and these readers read the same ones: each is named once.
namespace PageScripts {

struct ElementFactsAnswer
{
    QString id;
    QString label; // its labels' text
    QString placeholder;
    QString ariaLabel;
    QString shownName; // what a person reads as its name
    bool visible = false;
};

struct FormFactsAnswer
{
    QString id;
    std::vector<ElementFactsAnswer> elements; // in the order of the form's elements
};

// One element's facts, as fieldFacts gives them.
ElementFactsAnswer readElementFacts(const QJsonObject& object);
// A form's id, as formFacts gives it.
QString readFormId(const QJsonObject& object);

// The answer of pageFacts: every form of the listing with its elements' facts; none when the
// page gave none (the listing is gone) or a broken one.
std::optional<std::vector<FormFactsAnswer>> readPageFacts(const QString& text);

// The object `factKey` whose properties name the answers' keys, for the scripts to write them.
QString factsAnswerKeys();

} // namespace PageScripts

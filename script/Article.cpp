#include "script/Article.h"

#include <QStringView>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// Beginnings spelt with a vowel but spoken with a consonant: "you" (url, uri, unique, use,
// usual, utility), "yoo" (euro) and "w" (one, once).
constexpr std::array kConsonantSounds{"url"_L1, "uri"_L1, "uni"_L1, "use"_L1, "usu"_L1,
                                      "uti"_L1, "eu"_L1,  "one"_L1, "once"_L1};
// Beginnings spelt with a consonant but spoken with a vowel: a silent h.
constexpr std::array kVowelSounds{"hour"_L1, "honest"_L1, "honor"_L1, "honour"_L1, "heir"_L1};

bool startsWithAny(QStringView word, const auto& beginnings)
{
    for (QLatin1StringView beginning : beginnings) {
        if (word.startsWith(beginning, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool startsWithVowelSound(QStringView word)
{
    if (startsWithAny(word, kVowelSounds))
        return true;
    if (word.isEmpty() || startsWithAny(word, kConsonantSounds))
        return false;
    return u"aeiou"_s.contains(word.front(), Qt::CaseInsensitive);
}

} // namespace

QString withArticle(const QString& words)
{
    return (startsWithVowelSound(words) ? u"an "_s : u"a "_s) + words;
}

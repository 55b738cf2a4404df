#pragma once

#include <QString>

// `words` with "a" or "an" in front, as they are spoken: "an email field", "a url field" (said
// letter by letter, "a U-R-L"), "a hidden field", "an unknown field". Every reason that puts an
// article before a field's type writes it through here.
QString withArticle(const QString& words);

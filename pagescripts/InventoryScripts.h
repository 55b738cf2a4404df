#pragma once

#include "pagescripts/ListQuestions.h"

// The lists of the page besides its forms, and what is asked of each of their entries.
namespace PageScripts {

struct EntryList
{
    QString list; // a JavaScript expression giving the list
    std::vector<ListQuestion> perEntry;
};

// Each link's href.
EntryList links();
// Each image's src, alt, height and width, in that order.
EntryList images();
// Each frame's and inline frame's src.
EntryList frames();

} // namespace PageScripts

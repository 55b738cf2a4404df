#pragma once

#include <QStringList>

#include <vector>

// The same questions about many entries of lists in the page. Each question is the snippet
// list + "[" + entry + tail, asked for every list, every entry from `first` up to `end`, and
// every tail in order: list by list, entry by entry, tail by tail.
struct ListQuestions
{
    struct List
    {
        QString expression; // a JavaScript expression giving the list
        int first = 0;
        int end = 0;
    };
    std::vector<List> lists;
    QStringList tails;

    qsizetype size() const;
    // Every question as its own snippet, in order.
    QStringList snippets() const;
    // The same questions in parts of at most `most` questions each (whole entries), in order.
    std::vector<ListQuestions> split(qsizetype most) const;
};

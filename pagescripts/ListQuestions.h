#pragma once

#include <QStringList>

#include <vector>

// A question asked of every entry of a list in the page. Most ask about the entry itself, which a
// batch then reads from its list once for all of them; a few need the list and the position.
struct ListQuestion
{
    enum class Asks
    {
        TheEntry, // `text` follows the entry: list[position] + text
        TheList,  // `text` follows the position: list[position + text
    };
    Asks asks = Asks::TheEntry;
    QString text;

    static ListQuestion aboutEntry(QString afterEntry)
    {
        return {Asks::TheEntry, std::move(afterEntry)};
    }
    static ListQuestion aboutList(QString afterPosition)
    {
        return {Asks::TheList, std::move(afterPosition)};
    }

    // The question as a snippet of its own, about entry `entry` of `list`.
    QString snippet(QStringView list, int entry) const;
};

// The same questions about many entries of lists in the page, asked for every list, every entry
// from `first` up to `end`, and every question in order: list by list, entry by entry, question by
// question.
struct ListQuestions
{
    struct List
    {
        QString expression; // a JavaScript expression giving the list
        int first = 0;
        int end = 0;
    };
    std::vector<List> lists;
    std::vector<ListQuestion> perEntry;

    qsizetype size() const;
    // Every question as its own snippet, in order.
    QStringList snippets() const;
    // The same questions in parts of at most `most` questions each (whole entries), in order.
    std::vector<ListQuestions> split(qsizetype most) const;
};

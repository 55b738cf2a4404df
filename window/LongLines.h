#pragma once

#include <QPlainTextEdit>

// A text area for text with lines of megabytes, such as a minified page's source.
//
// A text area lays out a whole line at once, however little of it is in view: a line of 5 MB took
// seconds, and the window did not answer meanwhile. So a line longer than PartLength shows in
// parts, each on a line of the area's own that continues the one before, and the area lays out only
// the parts it shows. What is copied is the text as given, without the breaks between the parts;
// a search finds text within a part.
//
// It also keeps the layout of each long line once it is made. A text area otherwise drops a line's
// layout after every paint and makes it again for the next one, and for the blinking cursor in
// between, in time and memory growing with the line: a page's source of one 5 MB line stalled the
// window for seconds at every blink. Lines shorter than a few screens stay as they are, so a long
// source of short lines keeps no more memory than before.
class LongLinesView : public QPlainTextEdit
{
    Q_OBJECT
public:
    static constexpr qsizetype PartLength = 64 * 1024;

    explicit LongLinesView(QWidget* parent = nullptr);

    // Shows `text`, its long lines in parts.
    void showText(const QString& text);

protected:
    QMimeData* createMimeDataFromSelection() const override;
};

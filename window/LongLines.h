#pragma once

class QPlainTextEdit;

// Has `view` keep the layout of each long line once it is made. A text area otherwise drops a
// line's layout after every paint and makes it again for the next one, and for the blinking
// cursor in between, in time and memory growing with the line: a page's source of one 5 MB line
// stalled the window for seconds at every blink. Lines shorter than a few screens stay as they
// are, so a long source of short lines keeps no more memory than before.
void keepLongLinesLaidOut(QPlainTextEdit& view);

#pragma once

#include <QPoint>
#include <QString>

class WebView;

// Real user input into a page: mouse and key events on the web view's surface, at the place the
// page gives for an element (a CSS selector).
QPoint centreOfElement(WebView& web, const QString& selector);
// Clicks the middle of the element; false when the page has no such element.
bool clickElement(WebView& web, const QString& selector);
// Clicks into the field, types `text` once it has the focus, and leaves it with Tab.
bool typeIntoField(WebView& web, const QString& selector, const QString& text);

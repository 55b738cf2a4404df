#pragma once

#include <QRectF>
#include <QWidget>

class WebView;
struct myForm;
struct myInput;

// Show in Page's outline: an orange frame drawn over the web view, never in the page, around a
// element of the page for a while. Clicks go through it. While it shows it asks where the
// element is now whenever the page scrolls or grows, and on a short beat for any other move; it
// goes when the element left the page. A page that does not answer leaves it where it was.
class OutlineOverlay : public QWidget
{
    Q_OBJECT
public:
    // Shows the outline at `box` (the viewport's CSS pixels) around the element FieldOutline
    // revealed, over `web`'s view, replacing any shown before; a `note` says, in a small label
    // inside its top-left corner, what the outline stands for when that is not the field.
    static OutlineOverlay* show(WebView& web, QRectF box, const QString& note = {});
    // Scrolls `field` of `form` into view and outlines it, or its form when the field is hidden;
    // nothing when the page does not say where it is.
    static void reveal(WebView& web, const myForm& form, const myInput* field);
    // Soon, once the engine is out of its own work: shows the outline around the element the
    // page has outlined (Play's field), unless one is on show, which follows by itself.
    static void showOutlinedSoon(WebView& web);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OutlineOverlay(WebView& web, const QString& note);
    void placeAt(QRectF box);
    void followSoon();
    void follow();

    WebView& m_web;
    bool m_followPending = false;
};

#pragma once

#include <QTextEdit>

// A line under a list that shows the selected row's texts whole, where the list's columns cut
// them off: plain text, wrapped, selectable, never editable. It is as tall as its text, up to a
// few lines; a longer text scrolls.
class DetailsLine : public QTextEdit
{
    Q_OBJECT
public:
    explicit DetailsLine(QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int textHeight() const;
};

#pragma once

#include <QLabel>
#include <QUrl>

// The maker's copyright line, which opens the maker's site when clicked.
class CopyrightLink : public QLabel
{
    Q_OBJECT
public:
    CopyrightLink(const QString& copyright, QUrl site, QWidget* parent);

    void StaticText1_MouseEnter();
    bool StaticText1_MouseDown(int x, int y);
    void StaticText1_MouseUp(int x, int y);

protected:
    void enterEvent(QEnterEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QUrl m_site;
};

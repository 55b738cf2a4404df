#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class ScriptEvaluator;

// What the page holds besides its forms. Each list is asked for in two round trips: the count,
// then every entry's properties at once.
namespace PageInventory {

// The href of every entry of document.links, in order.
QStringList links(ScriptEvaluator& page);

struct Image
{
    QString src;
    QString alt;
    QString height;
    QString width;
};

// Every entry of document.images, in order.
std::vector<Image> images(ScriptEvaluator& page);

// The size cell of an image: width, " x ", height, both exactly as the page gave them.
QString sizeText(const Image& image);

} // namespace PageInventory

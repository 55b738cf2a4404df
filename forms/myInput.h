#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// One entry of a form's elements collection, as the page described it. Every value is the
// page's answer as text; only `index` is the program's own.
struct myInput
{
    std::int32_t index = 0;
    QString name;
    QString type;
    QString checked;
    QString defaultChecked;
    QString defaultValue;
    QString disabled;
    QString readOnly;
    QString value;
    QStringList Options;      // innerText of each option element below this one
    QStringList OptionValues; // value of the same option elements
};

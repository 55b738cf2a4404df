#pragma once

#include "forms/myInput.h"

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <vector>

// One form of the page, as the page described it. Records are shared: the window's list of
// forms and the rows of the form list refer to the same objects.
struct myForm
{
    std::int32_t index = 0;
    // The discovery that listed it, which keeps its form and elements in the page.
    quint64 listing = 0;
    QString name;
    std::vector<std::shared_ptr<myInput>> inputs;
    QString action;
    QString encoding;
    QString method;
    QString target;
};

using FormList = std::vector<std::shared_ptr<myForm>>;

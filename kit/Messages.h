// Messages of the windows that name what the user must do.
#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

namespace Kit {

// "warning: put a number for temperature" (or "... for temperature and
// molar volume"): the fields whose entries are missing, by name, and only
// those; empty when none is.
QString missingNumbers(std::initializer_list<std::pair<const char*, bool>> fields);

} // namespace Kit

#pragma once
// One row of a list or a combo box: the text it shows and the data it carries (a slot number, a
// background number...), both texts.
#include <string>

namespace rt {

struct ListItem {
    std::string label;
    std::string data;
    bool operator==(const ListItem&) const = default;
};

}  // namespace rt

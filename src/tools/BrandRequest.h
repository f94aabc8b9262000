// What `brand` was asked to write; values left empty keep the executable's own.
#pragma once

#include <optional>

#include "tools/VersionNumber.h"

struct BrandRequest {
    Text executable;
    Text icon;
    std::optional<Text> name;
    std::optional<VersionNumber> version;
    std::optional<Text> company;
    std::optional<Text> copyright;
    std::optional<Text> description;
};

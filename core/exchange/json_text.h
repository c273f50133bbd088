// How JSON is written, by the export and the companion alike: keys in the order they were
// set, two-space indentation, and a text that is no valid UTF-8 written with replacement
// characters rather than refused.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

inline std::string JsonText(const Json& root) {
    constexpr int kJsonIndent = 2;
    return root.dump(kJsonIndent, ' ', false, Json::error_handler_t::replace) + "\n";
}

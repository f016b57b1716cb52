#pragma once
// Property names ("_Color", "_MainTex") are interned to small ints once, so that code
// running per pixel compares ints and never touches strings.
#include <string>
#include <string_view>

namespace engine {

// Same id for the same name for the whole run; thread-safe.
int PropertyToID(std::string_view name);
// The name an id was made from (empty for an unknown id).
std::string PropertyName(int id);

}  // namespace engine

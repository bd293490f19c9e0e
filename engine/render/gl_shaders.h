#pragma once
#include <string>

namespace engine::gl {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

// Compiles and links a program; 0 with `error` set on failure.
unsigned BuildProgram(const char* vertex, const char* fragment, const std::string& name, std::string& error);

}  // namespace engine::gl

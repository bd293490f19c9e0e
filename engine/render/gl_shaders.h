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

// A variant of the lit program.
struct LitVariant {
    bool textured = false;
    bool doubleSided = false;
    bool blended = false;
    int shadowTaps = 0;  // 0, 1 or 4
    int Key() const { return (textured ? 1 : 0) | (doubleSided ? 2 : 0) | (blended ? 4 : 0) | (shadowTaps << 3); }
};
unsigned BuildLitProgram(const LitVariant& variant, std::string& error);

// Compiles and links a program; 0 with `error` set on failure.
unsigned BuildProgram(const char* vertex, const char* fragment, const std::string& name, std::string& error);

}  // namespace engine::gl

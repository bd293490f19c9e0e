/*
 * Holds the GLSL for the lit, shadow, sprite and UI passes and turns a vertex and fragment source
 * into a linked GL program. The lit sources are incomplete on their own: BuildLitProgram puts the
 * version line and the variant defines in front of both, then hands them to BuildProgram. The
 * other pairs carry their own version line and can go to BuildProgram as they are. BuildProgram
 * compiles each stage through Compile, links them and passes ownership of the program id to the
 * caller. A failure at either stage or at linking comes back as 0 with the driver's log in the
 * error string. A GL context must be current on the calling thread.
 */
#include "engine/render/gl_shaders.h"

#include <vector>

#include "engine/render/gl.h"

namespace engine::gl {

// The lit program comes in variants chosen by defines put in front of it: TEXTURED,
// DOUBLE_SIDED, BLENDED (alpha kept and near-invisible pixels discarded) and SHADOW_TAPS
// (0, 1 or 4). Meshes are flat shaded, so light and the shadow weight are the same over a face
// and are worked out per vertex; a pixel adds only the shadow lookup, the texture and fog.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uEmission;
uniform int uReceiveShadows;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uShadowStrength;
uniform vec3 uCameraPosition;
uniform int uFogMode;
uniform vec4 uFogColor;
uniform vec3 uFog;
flat out vec3 vAmbient;
flat out vec3 vDirect;
flat out float vShadowWeight;
#if DOUBLE_SIDED
flat out vec3 vBackAmbient;
flat out vec3 vBackDirect;
flat out float vBackWeight;
#endif
out float vFog;
out float vAlpha;
#if TEXTURED
out vec2 vUv;
#endif
#if SHADOW_TAPS > 0
out vec3 vShadowCoord;
#endif

// Light on a face of normal n: what reaches it always, what the sun adds, and how much of
// that a shadow can take.
void Light(vec3 base, vec3 n, out vec3 ambient, out vec3 direct, out float weight) {
    weight = 0.0;
    if (uLit == 0) {
        ambient = base;
        direct = vec3(0.0);
        return;
    }
    float facing = dot(n, uToLight);
    float diffuse = clamp(facing * 0.85 + 0.15, 0.0, 1.0);
    ambient = base * mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    direct = base * uLightColor * diffuse;
    if (facing <= 0.0) direct *= 1.0 - uShadowStrength * 0.35;
    else if (uReceiveShadows == 1) weight = uShadowStrength;
}

float FogFactor(float d) {
    if (uFogMode == 1) return clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    if (uFogMode == 2) return 1.0 - exp(-pow(uFog.z * d, 2.0));
    return 0.0;
}

void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec3 n = normalize(aNormalMatrix * aNormal);
    vec4 base = uColor * aColor;
    vAlpha = base.a;
    Light(base.rgb, n, vAmbient, vDirect, vShadowWeight);
#if !TEXTURED
    vAmbient += uEmission;
#endif
#if DOUBLE_SIDED
    Light(base.rgb, -n, vBackAmbient, vBackDirect, vBackWeight);
#if !TEXTURED
    vBackAmbient += uEmission;
#endif
#endif
    vFog = FogFactor(distance(world.xyz, uCameraPosition)) * uFogColor.a;
#if TEXTURED
    vUv = aUv;
#endif
#if SHADOW_TAPS > 0
    // Pushing the lookup along the normal removes acne on faces edge-on to the light.
    vShadowCoord = (uLightViewProj * vec4(world.xyz + n * 0.06, 1.0)).xyz * 0.5 + 0.5;
#endif
    gl_Position = uViewProj * world;
}
)";

// Shadow() gives 1 for full light and 0 for full shadow, and a point outside the map counts as
// lit. Four taps are averaged, so two lit taps give 0.5; with a weight of 0.6 the direct light is
// then scaled by mix(1, 0.5, 0.6) = 0.7, while ambient is untouched. The small depth offset keeps
// a surface from shadowing itself. Textured variants add emission here, after the texel multiply,
// so the texture does not tint it; untextured ones already added it in the vertex stage.
const char* const kLitFragment = R"(
flat in vec3 vAmbient;
flat in vec3 vDirect;
flat in float vShadowWeight;
#if DOUBLE_SIDED
flat in vec3 vBackAmbient;
flat in vec3 vBackDirect;
flat in float vBackWeight;
#endif
in float vFog;
in float vAlpha;
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec3 uEmission;
#endif
#if SHADOW_TAPS > 0
in vec3 vShadowCoord;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowSpread;  // texels times softness
#endif
uniform vec4 uFogColor;
out vec4 fragColor;

float Shadow() {
#if SHADOW_TAPS > 0
    vec3 p = vShadowCoord;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    p.z -= 0.0008;
#if SHADOW_TAPS == 1
    // One lookup: the hardware compares and filters the four nearest texels.
    return texture(uShadowMap, p);
#else
    vec2 d = uShadowSpread * 0.5;
    return 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-d.x, -d.y), p.z)) +
                   texture(uShadowMap, vec3(p.xy + vec2(d.x, -d.y), p.z)) +
                   texture(uShadowMap, vec3(p.xy + vec2(-d.x, d.y), p.z)) +
                   texture(uShadowMap, vec3(p.xy + vec2(d.x, d.y), p.z)));
#endif
#else
    return 1.0;
#endif
}

void main() {
    vec3 ambient = vAmbient;
    vec3 direct = vDirect;
    float weight = vShadowWeight;
#if DOUBLE_SIDED
    if (!gl_FrontFacing) {
        ambient = vBackAmbient;
        direct = vBackDirect;
        weight = vBackWeight;
    }
#endif
    float alpha = vAlpha;
    float light = weight > 0.0 ? mix(1.0, Shadow(), weight) : 1.0;
    vec3 color = ambient + direct * light;
#if TEXTURED
    vec4 texel = texture(uTexture, vUv);
    color = color * texel.rgb + uEmission;
    alpha *= texel.a;
#endif
#if BLENDED
    if (alpha < 0.01) discard;
#else
    alpha = 1.0;
#endif
    fragColor = vec4(mix(color, uFogColor.rgb, vFog), alpha);
}
)";

// Position and model matrix sit at the same locations as in the lit vertex shader (the matrix
// fills 4 to 7), so the same vertex and instance layout can feed both.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * aModel * vec4(aPosition, 1.0); }
)";

// Writes no colour; the depth value comes from the rasterizer without any code here.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// Sprite corners arrive already in world space, so there is no model matrix, and vWorld passes
// them on for fog measured per pixel.
const char* const kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The fog formulas repeat FogFactor in the lit vertex shader and must change together with it, or
// sprites and meshes fog differently at the same distance. In mode 1 with uFog.x 10 and uFog.y 50,
// a distance of 30 gives 0.5; a fog colour alpha of 0.5 lowers that to 0.25. Additive sprites fade
// through alpha, which dims them only if the blend function multiplies the source colour by its
// alpha.
const char* const kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform int uFogMode;
uniform vec4 uFogColor;
uniform vec3 uFog;
uniform int uAdditive;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    if (c.a < 0.003) discard;
    float d = distance(vWorld, uCameraPosition);
    float fog = 0.0;
    if (uFogMode == 1) fog = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    if (uFogMode == 2) fog = 1.0 - exp(-pow(uFog.z * d, 2.0));
    fog *= uFogColor.a;
    // Added light fades out in fog; blended colour turns to the fog colour.
    if (uAdditive == 1) c.a *= 1.0 - fog; else c.rgb = mix(c.rgb, uFogColor.rgb, fog);
    fragColor = c;
}
)";

// Positions are in pixels from the top left with y pointing down, hence the negated y: on an 800
// by 600 screen (0, 0) becomes (-1, 1) and (400, 300) the centre. The clip rectangle is compared
// with the same pixel coordinates.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;   // local x, y in pixels, corner radius, 0
layout(location = 4) in vec2 aSize;
layout(location = 5) in vec4 aClip;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec2 vSize;
out vec4 vClip;
out vec2 vPixel;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vSize = aSize;
    vClip = aClip;
    vPixel = aPosition;
    vec2 ndc = aPosition / uScreen * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

// A clip whose right edge is not beyond its left turns clipping off. Rounding uses the signed
// distance to the shape's edge, with the radius capped at half the shorter side: a 100 by 40 shape
// with radius 30 uses 20. There the corner (0, 0) has distance about 8.3 and vanishes, while (0,
// 20) lies on the edge with distance 0 and gets half alpha, a one-pixel smooth border.
const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec2 vSize;
in vec4 vClip;
in vec2 vPixel;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    if (vClip.z > vClip.x && (vPixel.x < vClip.x || vPixel.y < vClip.y || vPixel.x > vClip.z || vPixel.y > vClip.w))
        discard;
    vec4 c = vColor * texture(uTexture, vUv);
    float r = min(vShape.z, 0.5 * min(vSize.x, vSize.y));
    if (r > 0.0) {
        vec2 halfSize = vSize * 0.5;
        vec2 q = abs(vShape.xy - halfSize) - (halfSize - vec2(r));
        float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        c.a *= clamp(0.5 - dist, 0.0, 1.0);
    }
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

namespace {
// Returns a shader the caller must delete, or 0 with nothing left to free. The name serves only
// the error message.
unsigned Compile(GLenum kind, const char* source, const std::string& name, std::string& error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The extra zeroed byte keeps the log terminated and gives data() something valid to point
        // at even when the driver reports length 0.
        std::vector<char> log(static_cast<std::size_t>(length) + 1);
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        error = name + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

// Both stages get the same defines, so the outputs of one match the inputs of the other.
unsigned BuildLitProgram(const LitVariant& v, std::string& error) {
    // GLSL wants the version line before anything else, so it is added here and not in the
    // sources. Each define is written even when 0, since an undefined name in a GLSL #if is an
    // error. Tap counts above 1 all select the four-lookup branch.
    std::string defines = "#version 330 core\n#define TEXTURED " + std::to_string(v.textured ? 1 : 0) +
                          "\n#define DOUBLE_SIDED " + std::to_string(v.doubleSided ? 1 : 0) + "\n#define BLENDED " +
                          std::to_string(v.blended ? 1 : 0) + "\n#define SHADOW_TAPS " + std::to_string(v.shadowTaps) +
                          "\n";
    // These strings must outlive the call below, which receives only pointers into them.
    std::string vertex = defines + kLitVertex, fragment = defines + kLitFragment;
    return BuildProgram(vertex.c_str(), fragment.c_str(), "lit", error);
}

unsigned BuildProgram(const char* vertex, const char* fragment, const std::string& name, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, name, error);
    if (!fs) {
        // The vertex shader has compiled by now and would leak on this early return.
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion; they live on until the program is deleted, so
    // the program id is all that needs tracking.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    // Linking can fail although both stages compiled, for instance when their varyings disagree in
    // type.
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        // A longer log is cut to fit and stays terminated.
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = name + " program: " + log;
        glDeleteProgram(program);
        return 0;
    }
    // Uniforms start at zero, so the caller must set sampler units: a lit variant with texture and
    // shadows would otherwise have two sampler types on unit 0, which GL rejects at draw time.
    return program;
}

}  // namespace engine::gl

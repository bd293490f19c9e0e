#include "engine/render/gl_shaders.h"

#include <vector>

#include "engine/render/gl.h"

namespace engine::gl {

const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vLight;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    vColor = aColor;
    vUv = aUv;
    // Pushing the lookup along the normal removes acne on faces edge-on to the light.
    vLight = uLightViewProj * vec4(world.xyz + vNormal * 0.06, 1.0);
    gl_Position = uViewProj * world;
}
)";

const char* const kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vLight;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform int uLit;
uniform int uShadows;
uniform int uReceiveShadows;
uniform vec3 uEmission;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uShadowStrength;
uniform float uShadowSoftness;
uniform vec2 uShadowTexel;
uniform vec3 uCameraPosition;
uniform int uFogMode;
uniform vec4 uFogColor;
uniform vec3 uFog;
out vec4 fragColor;

float Shadow() {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel * uShadowSoftness, p.z - 0.0008));
    return sum / 9.0;
}

float FogFactor(float d) {
    if (uFogMode == 1) return clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    if (uFogMode == 2) return 1.0 - exp(-pow(uFog.z * d, 2.0));
    return 0.0;
}

void main() {
    vec4 base = uColor * vColor * texture(uTexture, vUv);
    if (base.a < 0.01) discard;
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    vec3 color = base.rgb;
    if (uLit == 1) {
        float facing = dot(n, uToLight);
        float diffuse = clamp(facing * 0.85 + 0.15, 0.0, 1.0);
        float lightAmount = 1.0;
        if (uShadows == 1 && uReceiveShadows == 1 && facing > 0.0) lightAmount = mix(1.0, Shadow(), uShadowStrength);
        if (facing <= 0.0) lightAmount = 1.0 - uShadowStrength * 0.35;
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        color = base.rgb * (ambient + uLightColor * diffuse * lightAmount);
    }
    color += uEmission;
    float fog = FogFactor(distance(vWorld, uCameraPosition));
    color = mix(color, uFogColor.rgb, fog * uFogColor.a);
    fragColor = vec4(color, base.a);
}
)";

const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0); }
)";

const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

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
unsigned Compile(GLenum kind, const char* source, const std::string& name, std::string& error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length) + 1);
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        error = name + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

unsigned BuildProgram(const char* vertex, const char* fragment, const std::string& name, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, name, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = name + " program: " + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace engine::gl

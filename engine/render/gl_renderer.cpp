#include <algorithm>
#include <cmath>
#include <sstream>
#include <unordered_map>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/draw_list.h"

namespace engine {

namespace {
constexpr int kShadowMapSize = 2048;
constexpr std::uint64_t kEvictAfterFrames = 600;

struct GpuMesh {
    GLuint vao = 0, vbo = 0;
    GLsizei count = 0;
    std::uint64_t version = 0;
    std::uint64_t lastUsed = 0;
};

struct GpuTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
    std::uint64_t lastUsed = 0;
};

struct SpriteVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec4 shape;
    glm::vec2 size;
    glm::vec4 clip;
};

// One camera-facing quad waiting to be sorted and batched.
struct WorldQuad {
    SpriteVertex v[4];
    const Texture* texture;
    BlendMode blend;
    float depth;
};

struct Uniforms {
    GLint model, normalMatrix, viewProj, lightViewProj, color, texture, shadowMap, lit, shadows, receiveShadows,
        emission, toLight, lightColor, ambientSky, ambientGround, shadowStrength, shadowSoftness, shadowTexel,
        cameraPosition, fogMode, fogColor, fog;
};

GLint U(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

void UploadTexture(GLuint id, int width, int height, const std::uint8_t* pixels, bool smooth) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
}  // namespace

struct Renderer::State {
    GLuint lit = 0, shadow = 0, sprite = 0, ui = 0;
    Uniforms u{};
    GLint shadowModel = -1, shadowViewProj = -1;
    GLuint shadowFbo = 0, shadowTexture = 0;
    GLuint white = 0;
    GLuint spriteVao = 0, spriteVbo = 0, quadIbo = 0;
    GLuint uiVao = 0, uiVbo = 0;
    std::unordered_map<std::uint32_t, GpuMesh> meshes;
    std::unordered_map<std::uint32_t, GpuTexture> textures;
    std::unordered_map<std::uint32_t, GpuTexture> uiImages;
    std::uint64_t frame = 0;
    TexturePtr defaultParticle;
    std::vector<WorldQuad> quads;
    std::vector<SpriteVertex> spriteVertices;
    std::vector<UiVertex> uiVertices;
    int quadIndexCapacity = 0;

    GpuMesh& Mesh(const engine::Mesh& mesh);
    GLuint TextureFor(const Texture* texture);
    GLuint UiTexture(const UiImage* image);
    void EnsureQuadIndices(int quads);
    void Evict();
};

GpuMesh& Renderer::State::Mesh(const engine::Mesh& mesh) {
    GpuMesh& g = meshes[mesh.Id()];
    g.lastUsed = frame;
    if (g.version == mesh.Version()) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    }
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    g.count = static_cast<GLsizei>(mesh.vertices.size());
    g.version = mesh.Version();
    return g;
}

GLuint Renderer::State::TextureFor(const Texture* texture) {
    if (!texture) return white;
    GpuTexture& g = textures[texture->Id()];
    g.lastUsed = frame;
    if (!g.id) glGenTextures(1, &g.id);
    if (g.version != texture->Version()) {
        UploadTexture(g.id, texture->Width(), texture->Height(), texture->Pixels().data(), texture->smooth);
        g.version = texture->Version();
    }
    return g.id;
}

GLuint Renderer::State::UiTexture(const UiImage* image) {
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->pixels.size() < static_cast<std::size_t>(image->width) * image->height * 4)
        return white;
    GpuTexture& g = uiImages[image->id];
    g.lastUsed = frame;
    if (!g.id) {
        glGenTextures(1, &g.id);
        g.version = image->version + 1;  // force the first upload
    }
    if (g.version != image->version) {
        UploadTexture(g.id, image->width, image->height, image->pixels.data(), true);
        g.version = image->version;
    }
    return g.id;
}

void Renderer::State::EnsureQuadIndices(int count) {
    if (count <= quadIndexCapacity) return;
    quadIndexCapacity = std::max(count, quadIndexCapacity * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(static_cast<std::size_t>(quadIndexCapacity) * 6);
    for (std::uint32_t q = 0; q < static_cast<std::uint32_t>(quadIndexCapacity); ++q)
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + i);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
}

void Renderer::State::Evict() {
    if (frame % 120 != 0) return;
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (frame - it->second.lastUsed > kEvictAfterFrames) {
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteVertexArrays(1, &it->second.vao);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto* cache : {&textures, &uiImages})
        for (auto it = cache->begin(); it != cache->end();) {
            if (frame - it->second.lastUsed > kEvictAfterFrames) {
                glDeleteTextures(1, &it->second.id);
                it = cache->erase(it);
            } else {
                ++it;
            }
        }
}

Renderer::Renderer() : state_(std::make_unique<State>()) {}

Renderer::~Renderer() {
    State& s = *state_;
    if (!s.lit) return;
    for (auto& [id, m] : s.meshes) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteVertexArrays(1, &m.vao);
    }
    for (auto* cache : {&s.textures, &s.uiImages})
        for (auto& [id, t] : *cache) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &s.white);
    glDeleteTextures(1, &s.shadowTexture);
    glDeleteFramebuffers(1, &s.shadowFbo);
    for (GLuint p : {s.lit, s.shadow, s.sprite, s.ui}) glDeleteProgram(p);
    GLuint buffers[] = {s.spriteVbo, s.quadIbo, s.uiVbo};
    glDeleteBuffers(3, buffers);
    GLuint vaos[] = {s.spriteVao, s.uiVao};
    glDeleteVertexArrays(2, vaos);
}

std::string Renderer::TakeGlErrors() {
    std::ostringstream out;
    for (int i = 0; i < 16; ++i) {
        GLenum e = glGetError();
        if (e == GL_NO_ERROR) break;
        out << (i ? ", " : "") << "GL error 0x" << std::hex << e << std::dec;
    }
    return out.str();
}

bool Renderer::Init(std::string& error) {
    State& s = *state_;
    s.lit = gl::BuildProgram(gl::kLitVertex, gl::kLitFragment, "lit", error);
    s.shadow = s.lit ? gl::BuildProgram(gl::kShadowVertex, gl::kShadowFragment, "shadow", error) : 0;
    s.sprite = s.shadow ? gl::BuildProgram(gl::kSpriteVertex, gl::kSpriteFragment, "sprite", error) : 0;
    s.ui = s.sprite ? gl::BuildProgram(gl::kUiVertex, gl::kUiFragment, "ui", error) : 0;
    if (!s.ui) return false;

    GLuint p = s.lit;
    s.u = {U(p, "uModel"), U(p, "uNormalMatrix"), U(p, "uViewProj"), U(p, "uLightViewProj"), U(p, "uColor"),
           U(p, "uTexture"), U(p, "uShadowMap"), U(p, "uLit"), U(p, "uShadows"), U(p, "uReceiveShadows"),
           U(p, "uEmission"), U(p, "uToLight"), U(p, "uLightColor"), U(p, "uAmbientSky"), U(p, "uAmbientGround"),
           U(p, "uShadowStrength"), U(p, "uShadowSoftness"), U(p, "uShadowTexel"), U(p, "uCameraPosition"),
           U(p, "uFogMode"), U(p, "uFogColor"), U(p, "uFog")};
    s.shadowModel = U(s.shadow, "uModel");
    s.shadowViewProj = U(s.shadow, "uLightViewProj");

    glGenTextures(1, &s.white);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    UploadTexture(s.white, 1, 1, white, false);

    glGenTextures(1, &s.shadowTexture);
    glBindTexture(GL_TEXTURE_2D, s.shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &s.shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.shadowTexture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "shadow map framebuffer is incomplete";
        return false;
    }

    glGenVertexArrays(1, &s.spriteVao);
    glGenBuffers(1, &s.spriteVbo);
    glGenBuffers(1, &s.quadIbo);
    glBindVertexArray(s.spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.spriteVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.quadIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(offsetof(SpriteVertex, color)));

    glGenVertexArrays(1, &s.uiVao);
    glGenBuffers(1, &s.uiVbo);
    glBindVertexArray(s.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.uiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.quadIbo);
    const std::pair<int, std::size_t> uiAttributes[] = {{2, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, uv)},
                                                        {4, offsetof(UiVertex, color)},    {4, offsetof(UiVertex, shape)},
                                                        {2, offsetof(UiVertex, size)},     {4, offsetof(UiVertex, clip)}};
    for (GLuint i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, uiAttributes[i].first, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<void*>(uiAttributes[i].second));
    }
    glBindVertexArray(0);
    s.EnsureQuadIndices(1024);
    s.defaultParticle = Pictures::SoftDisc(64);

    std::string glErrors = TakeGlErrors();
    if (!glErrors.empty()) {
        error = "renderer set-up: " + glErrors;
        return false;
    }
    return true;
}

namespace {

struct DrawItem {
    const MeshRenderer* renderer;
    glm::mat4 model;
    float depth;
    glm::vec4 sphere;  // world centre and radius
};

// The six clip planes of a view-projection matrix, for sphere tests.
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    bool Sees(const glm::vec4& sphere) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), glm::vec3(sphere)) + p.w < -sphere.w) return false;
        return true;
    }
};

// An orthographic light view around the part of the world the camera sees best.
glm::mat4 LightViewProjection(const RenderSettings& env, const Camera& camera) {
    float radius = env.shadowDistance * 0.5f;
    const Transform& t = camera.GetTransform();
    glm::vec3 focus = t.Position() + t.Forward() * radius;
    glm::vec3 dir = glm::length(env.lightDirection) > 1e-5f ? glm::normalize(env.lightDirection) : glm::vec3(0, -1, 0);
    glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAt(glm::vec3(0.f), dir, up);
    // Snap the focus to whole shadow-map texels so shadow edges do not crawl as the camera moves.
    float texel = 2.f * radius / kShadowMapSize;
    glm::vec3 lightSpace = glm::vec3(view * glm::vec4(focus, 1.f));
    lightSpace.x = std::floor(lightSpace.x / texel) * texel;
    lightSpace.y = std::floor(lightSpace.y / texel) * texel;
    glm::mat4 proj = glm::ortho(lightSpace.x - radius, lightSpace.x + radius, lightSpace.y - radius,
                                lightSpace.y + radius, -lightSpace.z - radius * 4.f, -lightSpace.z + radius * 4.f);
    return proj * view;
}

void AddQuad(std::vector<WorldQuad>& quads, const glm::vec3& center, const glm::vec3& right, const glm::vec3& up,
             const glm::vec2& uvMin, const glm::vec2& uvMax, const glm::vec4& color, const Texture* texture,
             BlendMode blend, float depth) {
    WorldQuad q;
    q.v[0] = {center - right - up, {uvMin.x, uvMax.y}, color};
    q.v[1] = {center + right - up, {uvMax.x, uvMax.y}, color};
    q.v[2] = {center + right + up, {uvMax.x, uvMin.y}, color};
    q.v[3] = {center - right + up, {uvMin.x, uvMin.y}, color};
    q.texture = texture;
    q.blend = blend;
    q.depth = depth;
    quads.push_back(q);
}

}  // namespace

void Renderer::Render(Scene& scene, Camera* camera, const UiDrawList* ui, glm::ivec2 drawableSize, glm::vec2 windowSize) {
    State& s = *state_;
    ++s.frame;
    stats_ = {};
    RenderSettings fallback;
    const RenderSettings* found = scene.FindComponent<RenderSettings>();
    const RenderSettings& env = found ? *found : fallback;

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    glm::vec4 clear = camera ? camera->clearColor : glm::vec4(0.f, 0.f, 0.f, 1.f);
    glClearColor(clear.r, clear.g, clear.b, 1.f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (camera) {
        camera->viewportSize = windowSize;
        glm::mat4 view = camera->ViewMatrix();
        glm::mat4 viewProj = camera->ProjectionMatrix() * view;
        glm::vec3 cameraPos = camera->GetTransform().Position();
        glm::vec3 cameraForward = camera->GetTransform().Forward();

        glm::mat4 lightViewProj = LightViewProjection(env, *camera);
        bool shadows = env.shadows && env.shadowStrength > 0.f;
        Frustum inView(viewProj), lightView(lightViewProj);
        // Past the end of opaque linear fog nothing can be seen.
        float fogCull = env.fogMode == FogMode::Linear && env.EffectiveFogColor().a >= 1.f ? env.fogEnd : 1e30f;
        std::vector<DrawItem> opaque, transparent, casters;
        for (MeshRenderer* r : scene.FindComponents<MeshRenderer>()) {
            if (!r->Enabled() || !r->visible || !r->mesh || r->mesh->vertices.empty() || !r->DrawnMaterial()) continue;
            glm::mat4 model = r->GetTransform().WorldMatrix();
            glm::vec4 local = r->mesh->BoundingSphere();
            float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
            glm::vec4 sphere(glm::vec3(model * glm::vec4(glm::vec3(local), 1.f)), local.w * scale);
            float depth = glm::dot(glm::vec3(model[3]) - cameraPos, cameraForward);
            bool opaqueMaterial = r->DrawnMaterial()->blend == BlendMode::Opaque;
            DrawItem item{r, model, depth, sphere};
            if (shadows && opaqueMaterial && r->castShadows && lightView.Sees(sphere)) casters.push_back(item);
            if (!inView.Sees(sphere) || glm::distance(glm::vec3(sphere), cameraPos) - sphere.w > fogCull) continue;
            (opaqueMaterial ? opaque : transparent).push_back(item);
        }

        // Shadow pass
        if (shadows) {
            glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
            glViewport(0, 0, kShadowMapSize, kShadowMapSize);
            glClear(GL_DEPTH_BUFFER_BIT);
            glEnable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(1.5f, 3.f);
            glUseProgram(s.shadow);
            glUniformMatrix4fv(s.shadowViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
            for (const auto& item : casters) {
                GpuMesh& m = s.Mesh(*item.renderer->mesh);
                glUniformMatrix4fv(s.shadowModel, 1, GL_FALSE, glm::value_ptr(item.model));
                glBindVertexArray(m.vao);
                glDrawArrays(GL_TRIANGLES, 0, m.count);
                ++stats_.shadowDraws;
            }
            glDisable(GL_POLYGON_OFFSET_FILL);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, drawableSize.x, drawableSize.y);
        }

        // Lit meshes
        const Uniforms& u = s.u;
        glUseProgram(s.lit);
        glm::vec3 toLight = -glm::normalize(glm::length(env.lightDirection) > 1e-5f ? env.lightDirection : glm::vec3(0, -1, 0));
        glm::vec4 fogColor = env.EffectiveFogColor();
        glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniformMatrix4fv(u.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
        glUniform3fv(u.toLight, 1, glm::value_ptr(toLight));
        glm::vec3 light = env.lightColor * env.lightIntensity;
        glUniform3fv(u.lightColor, 1, glm::value_ptr(light));
        glUniform3fv(u.ambientSky, 1, glm::value_ptr(env.ambientSky));
        glUniform3fv(u.ambientGround, 1, glm::value_ptr(env.ambientGround));
        glUniform1i(u.shadows, shadows ? 1 : 0);
        glUniform1f(u.shadowStrength, shadows ? env.shadowStrength : 0.f);
        glUniform1f(u.shadowSoftness, std::max(0.f, env.shadowSoftness));
        glUniform2f(u.shadowTexel, 1.f / kShadowMapSize, 1.f / kShadowMapSize);
        glUniform3fv(u.cameraPosition, 1, glm::value_ptr(cameraPos));
        glUniform1i(u.fogMode, static_cast<int>(env.fogMode));
        glUniform3f(u.fog, env.fogStart, env.fogEnd, env.fogDensity);
        glUniform1i(u.texture, 0);
        glUniform1i(u.shadowMap, 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, s.shadowTexture);
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
        glDisable(GL_BLEND);

        std::sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
        auto drawItems = [&](const std::vector<DrawItem>& items) {
            for (const auto& item : items) {
                const Material& mat = *item.renderer->DrawnMaterial();
                if (mat.blend != BlendMode::Opaque) {
                    glEnable(GL_BLEND);
                    glDepthMask(GL_FALSE);
                    glBlendFunc(GL_SRC_ALPHA, mat.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
                }
                if (mat.doubleSided) glDisable(GL_CULL_FACE);
                GpuMesh& m = s.Mesh(*item.renderer->mesh);
                glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
                glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(item.model));
                glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
                glUniform4fv(u.color, 1, glm::value_ptr(mat.color));
                glUniform1i(u.lit, mat.lit ? 1 : 0);
                glUniform1i(u.receiveShadows, item.renderer->receiveShadows ? 1 : 0);
                glm::vec3 emission(mat.emission);
                glUniform3fv(u.emission, 1, glm::value_ptr(emission));
                glm::vec4 fog = mat.HasColor(Material::FogColorId) ? mat.GetColor(Material::FogColorId) : fogColor;
                glUniform4fv(u.fogColor, 1, glm::value_ptr(fog));
                glBindTexture(GL_TEXTURE_2D, s.TextureFor(item.renderer->DrawnTexture()));
                glBindVertexArray(m.vao);
                glDrawArrays(GL_TRIANGLES, 0, m.count);
                if (mat.doubleSided) glEnable(GL_CULL_FACE);
                if (mat.blend != BlendMode::Opaque) {
                    glDisable(GL_BLEND);
                    glDepthMask(GL_TRUE);
                }
                ++stats_.meshDraws;
            }
        };
        drawItems(opaque);
        drawItems(transparent);

        // Sprites and particles: camera-facing quads, sorted back to front.
        glm::vec3 camRight = camera->GetTransform().Right();
        glm::vec3 camUp = camera->GetTransform().Up();
        s.quads.clear();
        for (SpriteRenderer* sr : scene.FindComponents<SpriteRenderer>()) {
            if (!sr->Enabled() || !sr->visible) continue;
            const Transform& t = sr->GetTransform();
            glm::vec3 scale = t.LossyScale();
            glm::vec2 half = sr->size * glm::vec2(scale.x, scale.y) * 0.5f;
            glm::vec3 right = sr->faceCamera ? camRight : t.Right();
            glm::vec3 up = sr->faceCamera ? camUp : t.Up();
            glm::vec2 pivotShift = (glm::vec2(0.5f) - sr->pivot) * half * 2.f;
            glm::vec3 center = t.Position() + right * pivotShift.x + up * pivotShift.y;
            glm::vec2 uvMin(0.f), uvMax(1.f);
            if (sr->texture) sr->texture->FrameRect(sr->frame, uvMin, uvMax);
            AddQuad(s.quads, center, right * half.x, up * half.y, uvMin, uvMax, sr->color, sr->texture.get(), sr->blend,
                    glm::dot(center - cameraPos, cameraForward));
            ++stats_.spriteQuads;
        }
        double clock = scene.Time().game.time;
        for (ParticleSystem* ps : scene.FindComponents<ParticleSystem>()) {
            if (!ps->Enabled() || ps->ParticleCount() == 0) continue;
            const Texture* tex = ps->texture ? ps->texture.get() : s.defaultParticle.get();
            const Transform& t = ps->GetTransform();
            for (const Particle& p : ps->Particles()) {
                glm::vec3 pos = ps->worldSpace ? p.position : t.TransformPoint(p.position);
                float half = ps->SizeOf(p) * 0.5f;
                glm::vec3 right = camRight, up = camUp;
                if (p.rotation != 0.f) {
                    float a = glm::radians(p.rotation), c = std::cos(a), sn = std::sin(a);
                    right = camRight * c + camUp * sn;
                    up = camUp * c - camRight * sn;
                }
                glm::vec2 uvMin(0.f), uvMax(1.f);
                tex->FrameRect(ps->FrameOf(p, clock), uvMin, uvMax);
                AddQuad(s.quads, pos, right * half, up * half, uvMin, uvMax, ps->ColorOf(p), tex, ps->blend,
                        glm::dot(pos - cameraPos, cameraForward));
                ++stats_.particleQuads;
            }
        }
        if (!s.quads.empty()) {
            // Blended quads back to front; additive ones after them, order does not matter there.
            std::stable_sort(s.quads.begin(), s.quads.end(), [](const WorldQuad& a, const WorldQuad& b) {
                bool addA = a.blend == BlendMode::Additive, addB = b.blend == BlendMode::Additive;
                if (addA != addB) return addB;
                if (addA) return a.texture < b.texture;
                return a.depth > b.depth;
            });
            s.spriteVertices.clear();
            for (const auto& q : s.quads) s.spriteVertices.insert(s.spriteVertices.end(), q.v, q.v + 4);
            s.EnsureQuadIndices(static_cast<int>(s.quads.size()));
            glUseProgram(s.sprite);
            glUniformMatrix4fv(U(s.sprite, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
            glUniform3fv(U(s.sprite, "uCameraPosition"), 1, glm::value_ptr(cameraPos));
            glUniform1i(U(s.sprite, "uFogMode"), static_cast<int>(env.fogMode));
            glUniform4fv(U(s.sprite, "uFogColor"), 1, glm::value_ptr(fogColor));
            glUniform3f(U(s.sprite, "uFog"), env.fogStart, env.fogEnd, env.fogDensity);
            glUniform1i(U(s.sprite, "uTexture"), 0);
            GLint additive = U(s.sprite, "uAdditive");
            glBindVertexArray(s.spriteVao);
            glBindBuffer(GL_ARRAY_BUFFER, s.spriteVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.spriteVertices.size() * sizeof(SpriteVertex)),
                         s.spriteVertices.data(), GL_STREAM_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.quadIbo);
            glDisable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
            std::size_t start = 0;
            while (start < s.quads.size()) {
                std::size_t end = start + 1;
                while (end < s.quads.size() && s.quads[end].texture == s.quads[start].texture &&
                       s.quads[end].blend == s.quads[start].blend)
                    ++end;
                bool add = s.quads[start].blend == BlendMode::Additive;
                glBlendFunc(GL_SRC_ALPHA, add ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
                glUniform1i(additive, add ? 1 : 0);
                glBindTexture(GL_TEXTURE_2D, s.TextureFor(s.quads[start].texture));
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - start) * 6), GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(start * 6 * sizeof(std::uint32_t)));
                start = end;
            }
            glDepthMask(GL_TRUE);
        }
    }

    // Interface, in window pixels scaled to the drawable.
    if (ui && !ui->quads.empty()) {
        s.uiVertices.clear();
        for (const UiQuad& q : ui->quads) {
            glm::vec4 clip = q.hasClip ? q.clip : glm::vec4(0.f);
            const glm::vec2 local[4] = {{0, 0}, {q.size.x, 0}, {q.size.x, q.size.y}, {0, q.size.y}};
            glm::vec2 uv[4] = {{q.uvMin.x, q.uvMin.y}, {q.uvMax.x, q.uvMin.y}, {q.uvMax.x, q.uvMax.y}, {q.uvMin.x, q.uvMax.y}};
            if (q.hasCornerUvs) std::copy(std::begin(q.cornerUvs), std::end(q.cornerUvs), std::begin(uv));
            for (int i = 0; i < 4; ++i)
                s.uiVertices.push_back({q.corners[i], uv[i], q.color, {local[i].x, local[i].y, q.cornerRadius, 0.f}, q.size, clip});
        }
        s.EnsureQuadIndices(static_cast<int>(ui->quads.size()));
        glUseProgram(s.ui);
        glm::vec2 screen = windowSize.x > 0 && windowSize.y > 0 ? windowSize : ui->screenSize;
        glUniform2f(U(s.ui, "uScreen"), screen.x, screen.y);
        glUniform1i(U(s.ui, "uTexture"), 0);
        glBindVertexArray(s.uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, s.uiVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.uiVertices.size() * sizeof(UiVertex)), s.uiVertices.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.quadIbo);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        std::size_t start = 0;
        while (start < ui->quads.size()) {
            std::size_t end = start + 1;
            while (end < ui->quads.size() && ui->quads[end].image == ui->quads[start].image) ++end;
            glBindTexture(GL_TEXTURE_2D, s.UiTexture(ui->quads[start].image));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - start) * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(start * 6 * sizeof(std::uint32_t)));
            start = end;
        }
        stats_.uiQuads = static_cast<int>(ui->quads.size());
        glEnable(GL_DEPTH_TEST);
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    s.Evict();
}

PixelImage Renderer::ReadPixels() const {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    PixelImage image;
    image.width = viewport[2];
    image.height = viewport[3];
    if (image.width <= 0 || image.height <= 0) return image;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(image.width) * image.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    image.pixels.resize(raw.size());
    std::size_t row = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        std::copy_n(&raw[(image.height - 1 - y) * row], row, &image.pixels[y * row]);
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

bool Renderer::SaveScreenshot(const std::string& path, std::string& error) const {
    return WritePng(path, ReadPixels(), error);
}

}  // namespace engine

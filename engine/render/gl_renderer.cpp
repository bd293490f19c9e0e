/*
 * Draws a frame with OpenGL: shadow maps, meshes, sprites and particles, then the interface.
 * Render picks the framebuffer and calls DrawWorld, which gathers static batches and single
 * renderers into one list, culls it, refreshes the shadow maps and draws runs of equal items as
 * instances. GPU copies of meshes and pictures live in caches keyed by id, refreshed when a
 * version changes and dropped after long disuse. The passes share GL state and one instance list,
 * so shadows must be finished before the mesh pass fills that list. Init must succeed before
 * Render, with the same GL context current.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/gl.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/graphics_quality.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/static_batch.h"
#include "engine/ui/draw_list.h"

namespace engine {

namespace {
// Evict scans on each 120th frame, so an unused entry really goes 601 to 720 frames after its last
// use.
constexpr std::uint64_t kEvictAfterFrames = 600;

// Vertex attribute slots: the mesh's own, then the instance's model and normal matrices.
constexpr GLuint kModelSlot = 4;
// A matrix attribute takes one slot per column: the model fills slots 4 to 7 and the normal matrix
// 8 to 10. Slots 0 to 3 belong to the mesh's own vertices.
constexpr GLuint kNormalMatrixSlot = 8;

// The GPU copy of one mesh. The version tells whether the buffer still matches the mesh, and
// lastUsed is the frame number that Evict compares with the current one.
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

// One corner of an interface quad. Init lists these six fields in this order as attribute slots 0
// to 5, so a field added here needs a row there as well.
struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
    // x and y are the corner's place inside the quad in the quad's own pixels, z is the corner
    // radius, and w is sent as 0.
    glm::vec4 shape;
    glm::vec2 size;
    glm::vec4 clip;
};

// One camera-facing quad waiting to be sorted and batched.
struct WorldQuad {
    SpriteVertex v[4];
    const Texture* texture;
    BlendMode blend;
    // Distance from the camera along its view axis, not the straight-line distance; blended quads
    // are sorted by it, largest first.
    float depth;
};

// What one copy of a mesh is drawn with: where it stands and how its normals turn.
struct Instance {
    // Copied to the GPU byte for byte. PointInstances finds the columns through offsetof and the
    // size of the struct, so fields may move but the matrices must stay plain floats.
    glm::mat4 model;
    glm::mat3 normalMatrix;
};

// Normals need the inverse transpose to stay perpendicular under uneven scaling. With scale (2, 1,
// 1) the normal (1, 1, 0) becomes (0.5, 1, 0), which is still at right angles to the stretched
// surface direction (2, -1, 0).
Instance InstanceOf(const glm::mat4& model) { return {model, glm::transpose(glm::inverse(glm::mat3(model)))}; }

// A mesh to draw this frame: a renderer of its own or a batch of static scenery.
struct DrawItem {
    const Mesh* mesh;
    const Material* material;
    const Texture* texture;
    bool receiveShadows;
    bool castShadows;
    bool baked;  // a static batch: its shadow is kept between frames
    const void* source;
    // Identity for a static batch, whose vertices are already in world space.
    glm::mat4 model;
    glm::vec4 sphere;  // world centre and radius
    // Measured at the sphere's centre along the view axis; 0 until DrawWorld fills it in while
    // sorting items into lists.
    float depth;
    MaterialLook look;
};

// Draws of one mesh that look alike become one instanced draw.
bool SameDraw(const DrawItem& a, const DrawItem& b) {
    // A run is drawn with its first item's material, so the look has to tell apart whatever
    // DrawWorld reads from a material. The fields compared here must also be the sort keys in
    // OpaqueRuns, or equal items would not end up next to each other.
    return a.mesh == b.mesh && a.texture == b.texture && a.receiveShadows == b.receiveShadows && a.look == b.look;
}

struct LitProgram {
    GLuint id = 0;
    GLint viewProj, lightViewProj, color, lit, emission, receiveShadows, toLight, lightColor, ambientSky,
        ambientGround, shadowStrength, cameraPosition, fogMode, fogColor, fog, texture, shadowMap, shadowSpread;
    std::uint64_t frameSet = 0;  // the frame its per-frame uniforms were last set in
};

// Gives -1 for a uniform the linked program does not use. The glUniform calls ignore location -1,
// so a variant without fog or shadows can be fed the same values as the others.
GLint U(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

void UploadTexture(GLuint id, int width, int height, const std::uint8_t* pixels, bool smooth) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // No mipmaps are uploaded, so the minifying filter has to be set to one that needs none; GL's
    // default expects them and would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// A depth texture the lit program samples with hardware comparison, and its framebuffer.
struct ShadowMap {
    GLuint texture = 0, fbo = 0;
    int size = 0;

    // Replaces whatever the map held before, and leaves the default framebuffer bound. On false
    // the objects still exist, and DrawShadows frees them.
    bool Make(int texels) {
        Free();
        size = texels;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // With comparison on, a lookup returns how far a reference depth passes against the stored
        // one, rather than the depth itself. Together with linear filtering this typically blends
        // neighbouring results, which softens shadow edges.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
        // There is no colour attachment, and the draw and read buffers are part of this
        // framebuffer's own state. Left at their defaults they would name a missing colour buffer
        // and could make the framebuffer incomplete.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return complete;
    }
    void Free() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (texture) glDeleteTextures(1, &texture);
        fbo = texture = 0;
        size = 0;
    }
};

// The world drawn at a fraction of the window, then stretched onto it.
struct SceneTarget {
    // Renderbuffers are enough, since the picture is blitted to or from another framebuffer and
    // not sampled by a shader.
    GLuint fbo = 0, color = 0, depth = 0;
    glm::ivec2 size{0};

    bool Make(glm::ivec2 pixels) {
        Free();
        size = pixels;
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return complete;
    }
    void Free() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (color) glDeleteRenderbuffers(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        fbo = color = depth = 0;
        size = glm::ivec2(0);
    }
};

// What a shadow map was last drawn from; the same inputs give the same map.
struct ShadowInputs {
    glm::mat4 lightViewProj{0.f};
    // The defaults describe no real map: size 0 differs from the size of a map in use, so
    // assigning {} to the stored inputs forces the next comparison to fail and the map to be drawn
    // again.
    std::uint64_t batches = ~0ull;
    int size = 0;
    bool operator==(const ShadowInputs&) const = default;
};
// A rectangle of shadow-map texels, x0/y0 inclusive, x1/y1 exclusive.
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    TexelRect Union(const TexelRect& o) const {
        // An empty rectangle must be skipped, not merged. Its zeros would drag the minimum to the
        // corner: empty with 100..120 on both axes would give 0..120 and copy far more texels than
        // needed.
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
};

// The texels of the light's view that the casters' bounding spheres cover, with a margin for
// the filter's reach.
TexelRect CoveredTexels(const glm::mat4& lightViewProj, const std::vector<DrawItem>& casters, int mapSize) {
    // The light's projection is orthographic: a radius scales by the rows' lengths.
    const float sx = glm::length(glm::vec3(lightViewProj[0][0], lightViewProj[1][0], lightViewProj[2][0]));
    const float sy = glm::length(glm::vec3(lightViewProj[0][1], lightViewProj[1][1], lightViewProj[2][1]));
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const DrawItem& item : casters) {
        const glm::vec4 c = lightViewProj * glm::vec4(glm::vec3(item.sphere), 1.f);
        // With a light box 48 units wide, sx is 2 / 48, so a sphere of radius 3 reaches 0.125 in
        // clip space, which is 64 texels of a 1024 map.
        const glm::vec2 r(item.sphere.w * sx, item.sphere.w * sy);
        lo = glm::min(lo, glm::vec2(c) - r);
        hi = glm::max(hi, glm::vec2(c) + r);
    }
    // Without casters lo and hi still hold their huge start values, which must not reach the
    // conversion to int below.
    if (casters.empty()) return {};
    const auto texel = [mapSize](float ndc, int margin) {
        return std::clamp(static_cast<int>(std::floor((ndc * 0.5f + 0.5f) * static_cast<float>(mapSize))) + margin, 0, mapSize);
    };
    // The upper edge gets 3 rather than 2 because it is exclusive. On a 1024 map, -0.5 to 0.5 in
    // clip space gives texels 256 to 768, widened to 254 up to but not including 771: two spare
    // texels on both sides.
    return {texel(lo.x, -2), texel(lo.y, -2), texel(hi.x, 3), texel(hi.y, 3)};
}

// What a moving object's shadow depends on. The mesh version is included because editing vertices
// in place changes the shadow while the pointer and the matrix stay the same. Lists are compared
// in order, so a mere reordering counts as a change and costs one redraw.
struct Caster {
    const void* source;
    const Mesh* mesh;
    std::uint64_t meshVersion;
    glm::mat4 model;
    bool operator==(const Caster&) const = default;
};

}  // namespace

// The GL objects and the caches that outlive a frame, together with the passes that use them. GL
// names stay 0 until created, which is how the code tells whether something exists yet.
struct Renderer::State {
    GLuint sprite = 0, ui = 0, shadow = 0;
    std::map<int, LitProgram> lit;  // by LitVariant::Key
    GLint shadowViewProj = -1;
    GLuint white = 0;
    GLuint spriteVao = 0, spriteVbo = 0, quadIbo = 0;
    GLuint uiVao = 0, uiVbo = 0;
    GLuint instanceVbo = 0;
    std::unordered_map<std::uint32_t, GpuMesh> meshes;
    std::unordered_map<std::uint32_t, GpuTexture> textures;
    std::unordered_map<std::uint32_t, GpuTexture> uiImages;
    std::uint64_t frame = 0;
    TexturePtr defaultParticle;
    // These lists are kept between frames for their storage; the pass that uses one clears it
    // first. The instance list is filled twice in a frame with shadows, by DrawCasters and then by
    // DrawWorld.
    std::vector<WorldQuad> quads;
    std::vector<SpriteVertex> spriteVertices;
    std::vector<UiVertex> uiVertices;
    std::vector<Instance> instances;
    int quadIndexCapacity = 0;

    StaticBatcher batcher;
    // Shadows of static scenery are kept in their own map and drawn again only when the light's
    // view or the scenery changes; other casters are drawn over a copy of it when they move.
    ShadowMap staticShadows, shadows;
    // staticInputs describes what staticShadows holds. dynamicInputs and dynamicCasters describe
    // what the other map holds, and they mean something just while dynamicValid is set.
    ShadowInputs staticInputs, dynamicInputs;
    std::vector<Caster> dynamicCasters;
    bool dynamicValid = false;
    TexelRect movingTexels;  // where the moving casters were drawn last
    SceneTarget target;
    SceneTarget held;         // the world's last picture while a window covers it
    bool heldValid = false;

    // Points at the renderer's stats_. Render sets it before DrawWorld and again before
    // DrawInterface, both of which count through it.
    RenderStats* stats = nullptr;  // the frame being drawn counts here
    std::set<int> failedVariants;  // lit variants that would not build
    bool shadowsFailed = false;    // the shadow maps could not be made

    void DrawWorld(Scene& scene, Camera& camera, const RenderSettings& env, const GraphicsQuality::Settings& quality,
                   GLuint sceneFbo, glm::ivec2 sceneSize);
    // Brings the shadow maps up to date; the texture to sample.
    GLuint DrawShadows(const glm::mat4& lightViewProj, int mapSize, const std::vector<DrawItem>& staticCasters,
                       const std::vector<DrawItem>& movingCasters);
    void DrawCasters(GLuint fbo, int mapSize, const glm::mat4& lightViewProj, std::vector<DrawItem> casters, bool clear);
    void DrawQuads(Scene& scene, Camera& camera, const RenderSettings& env, const glm::mat4& viewProj);
    void DrawInterface(const UiDrawList* ui, glm::vec2 windowSize);
    GpuMesh& Mesh(const engine::Mesh& mesh);
    GLuint TextureFor(const Texture* texture);
    GLuint UiTexture(const UiImage* image);
    LitProgram* Lit(const gl::LitVariant& variant, std::string& error);
    void EnsureQuadIndices(int quads);
    // Uploads `instances` and points the bound mesh's instance slots at `first`.
    void UploadInstances();
    void PointInstances(std::size_t first);
    void Evict();
};

// Returns the GPU copy of a mesh, uploading it when the version differs, and marks it used this
// frame so that Evict keeps it. The reference stays good while other meshes are added, because
// unordered_map does not move its elements when it grows.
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
        // Slots 4 to 10 advance once per instance instead of once per vertex. They are switched on
        // here but get their buffer and offset from PointInstances, which therefore has to run
        // before the mesh is drawn.
        for (GLuint slot = kModelSlot; slot < kNormalMatrixSlot + 3; ++slot) {
            glEnableVertexAttribArray(slot);
            glVertexAttribDivisor(slot, 1);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    // New data goes into the same buffer name, so the attribute pointers recorded in the vertex
    // array go on working after an edited mesh is uploaded again, even if its vertex count has
    // changed.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    g.count = static_cast<GLsizei>(mesh.vertices.size());
    g.version = mesh.Version();
    return g;
}

// Sends the list as it stands now. Because the shadow pass and the mesh pass share this one
// buffer, a pass has to finish its draws before the next one uploads.
void Renderer::State::UploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                 GL_STREAM_DRAW);
}

// Makes instance 0 of the next draw read element `first` of the uploaded list. The pointers are
// stored in whichever vertex array is bound, so the mesh's own must be bound first, and they must
// be set again for each draw because they still hold the last offset used with that mesh.
void Renderer::State::PointInstances(std::size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const std::size_t base = first * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(kModelSlot + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, model) + column * sizeof(glm::vec4)));
    for (GLuint column = 0; column < 3; ++column)
        glVertexAttribPointer(kNormalMatrixSlot + column, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, normalMatrix) + column * sizeof(glm::vec3)));
}

// Builds a shader variant the first time it is asked for and looks up its uniforms once. Returns
// null with the builder's message in `error` on failure. The returned pointer stays good as
// variants are added, since std::map does not move its elements.
LitProgram* Renderer::State::Lit(const gl::LitVariant& variant, std::string& error) {
    auto found = lit.find(variant.Key());
    if (found != lit.end()) return &found->second;
    GLuint p = gl::BuildLitProgram(variant, error);
    if (!p) return nullptr;
    LitProgram program;
    program.id = p;
    program.viewProj = U(p, "uViewProj");
    program.lightViewProj = U(p, "uLightViewProj");
    program.color = U(p, "uColor");
    program.lit = U(p, "uLit");
    program.emission = U(p, "uEmission");
    program.receiveShadows = U(p, "uReceiveShadows");
    program.toLight = U(p, "uToLight");
    program.lightColor = U(p, "uLightColor");
    program.ambientSky = U(p, "uAmbientSky");
    program.ambientGround = U(p, "uAmbientGround");
    program.shadowStrength = U(p, "uShadowStrength");
    program.cameraPosition = U(p, "uCameraPosition");
    program.fogMode = U(p, "uFogMode");
    program.fogColor = U(p, "uFogColor");
    program.fog = U(p, "uFog");
    program.texture = U(p, "uTexture");
    program.shadowMap = U(p, "uShadowMap");
    program.shadowSpread = U(p, "uShadowSpread");
    return &lit.emplace(variant.Key(), program).first->second;
}

// Gives the GL name to bind, with plain white standing in for no texture. An upload binds the
// texture to the active unit, so unit 0 must be active during the world passes or the shadow map
// on unit 1 would be replaced.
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
    // A picture with too few bytes falls back to white, because the upload reads width x height x
    // 4 bytes whatever the vector holds. A 64 x 64 picture needs 16384.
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

// Makes the shared index list long enough for `count` quads. Quad 3 owns vertices 12 to 15 and
// gets 12, 13, 14 and 12, 14, 15. Growth at least doubles, so 1025 quads after 1024 make room for
// 2048 and a slowly rising count does not rebuild the list each frame.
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

// Frees GPU copies that have not been asked for lately. The caches are keyed by id and are not
// told when a mesh or picture goes away, so age is the sign used. Frames that show the held world
// picture count too, so world meshes can age out behind a covering window.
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
    // Init builds this program after the others. A renderer on which Init never ran has none, and
    // may have no GL context either, so no GL call is made for it. Otherwise the context must
    // still be current here.
    if (!s.ui) return;
    for (auto& [id, m] : s.meshes) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteVertexArrays(1, &m.vao);
    }
    for (auto* cache : {&s.textures, &s.uiImages})
        for (auto& [id, t] : *cache) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &s.white);
    s.staticShadows.Free();
    s.shadows.Free();
    s.target.Free();
    s.held.Free();
    for (auto& [key, program] : s.lit) glDeleteProgram(program.id);
    for (GLuint p : {s.shadow, s.sprite, s.ui}) glDeleteProgram(p);
    GLuint buffers[] = {s.spriteVbo, s.quadIbo, s.uiVbo, s.instanceVbo};
    glDeleteBuffers(4, buffers);
    GLuint vaos[] = {s.spriteVao, s.uiVao};
    glDeleteVertexArrays(2, vaos);
}

// Empties GL's error queue into one line such as "GL error 0x502, GL error 0x500"; the result is
// empty when there was no error. Reading clears the errors, so a second call does not repeat them.
// The limit of 16 ends the loop even where glGetError keeps returning an error, as it can without
// a current context.
std::string Renderer::TakeGlErrors() {
    std::ostringstream out;
    for (int i = 0; i < 16; ++i) {
        GLenum e = glGetError();
        if (e == GL_NO_ERROR) break;
        out << (i ? ", " : "") << "GL error 0x" << std::hex << e << std::dec;
    }
    return out.str();
}

// Needs a current GL context. On false `error` says what went wrong and the renderer must not be
// used for drawing.
bool Renderer::Init(std::string& error) {
    State& s = *state_;
    if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) GraphicsQuality::RendererFound(name);
    // The common variants are built now, so a broken shader is reported at start-up.
    for (int taps : {0, 1})
        if (!s.Lit({false, false, false, taps}, error)) return false;
    s.shadow = gl::BuildProgram(gl::kShadowVertex, gl::kShadowFragment, "shadow", error);
    // Each build is tried just if the one before succeeded, so `error` keeps the first failure and
    // testing the last program covers the three of them.
    s.sprite = s.shadow ? gl::BuildProgram(gl::kSpriteVertex, gl::kSpriteFragment, "sprite", error) : 0;
    s.ui = s.sprite ? gl::BuildProgram(gl::kUiVertex, gl::kUiFragment, "ui", error) : 0;
    if (!s.ui) return false;
    s.shadowViewProj = U(s.shadow, "uLightViewProj");

    glGenTextures(1, &s.white);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    UploadTexture(s.white, 1, 1, white, false);
    glGenBuffers(1, &s.instanceVbo);

    glGenVertexArrays(1, &s.spriteVao);
    glGenBuffers(1, &s.spriteVbo);
    glGenBuffers(1, &s.quadIbo);
    glBindVertexArray(s.spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.spriteVbo);
    // The index buffer binding is recorded in the bound vertex array, while the vertex buffer is
    // recorded by each glVertexAttribPointer call. Both therefore have to be bound after the array
    // and before the pointers are set.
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

    // GL calls report nothing by themselves, so the queue is read once for the whole set-up.
    // Errors left over from before Init would be found here too.
    std::string glErrors = TakeGlErrors();
    if (!glErrors.empty()) {
        error = "renderer set-up: " + glErrors;
        return false;
    }
    return true;
}

namespace {

// The six clip planes of a view-projection matrix, for sphere tests.
struct Frustum {
    glm::vec4 planes[6];
    // The rows of the matrix are combined into planes whose positive side faces inward: left,
    // right, bottom, top, near, far. Transposing first makes t[i] a row, as glm stores columns.
    // The near plane assumes clip depth from -w to w.
    explicit Frustum(const glm::mat4& m) {
        glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        // Dividing by the normal's length turns the plane equation into a true distance, which
        // Sees needs in order to compare it with a radius.
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    bool Sees(const glm::vec4& sphere) const {
        // A sphere is rejected when it lies wholly outside one plane: at distance -3 with radius 2
        // it is gone, at -1 it is kept. Near the corners a sphere outside the volume may still
        // pass, which costs a draw but loses nothing from the picture.
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), glm::vec3(sphere)) + p.w < -sphere.w) return false;
        return true;
    }
};

glm::vec3 LightDirection(const RenderSettings& env) {
    // A direction of almost zero length cannot be normalized, so the light then shines straight
    // down.
    return glm::length(env.lightDirection) > 1e-5f ? glm::normalize(env.lightDirection) : glm::vec3(0, -1, 0);
}

glm::mat4 LightView(const RenderSettings& env) {
    glm::vec3 dir = LightDirection(env);
    // lookAt breaks down when the up vector is parallel to the view direction, so a nearly
    // vertical light takes z as up. The eye stays at the origin, which keeps light space fixed
    // while the camera moves; both the snapping below and ShadowFootprint rely on that.
    glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::lookAt(glm::vec3(0.f), dir, up);
}

// An orthographic light box around the part of the world the camera sees best. It moves in
// steps of a sixteenth of its width (whole texels), so while the camera stays within a step
// the shadow map stays as it is; it is a fifth wider than the shadow distance so the view
// stays covered wherever the camera is within its step.
glm::mat4 LightViewProjection(const RenderSettings& env, const Camera& camera) {
    // Shadow distance 40 gives radius 20, half 24 and step 3. A focus at light-space x = 7 snaps
    // to 6, so the box spans -18 to 30 and still contains the wanted -13 to 27. Until the focus
    // crosses 9 the matrix stays the same on that axis, which is what lets DrawShadows reuse its
    // map.
    const float radius = env.shadowDistance * 0.5f;
    const float half = radius * 1.2f;
    const float step = 2.f * half / 16.f;
    const Transform& t = camera.GetTransform();
    glm::vec3 focus = t.Position() + t.Forward() * radius;
    glm::mat4 view = LightView(env);
    glm::vec3 at = glm::vec3(view * glm::vec4(focus, 1.f));
    at = glm::floor(at / step) * step;
    // The light looks along -z, so distances in front of it are negated z values. The box reaches
    // four half-widths both ways from the focus, which takes in tall casters standing well towards
    // the light.
    glm::mat4 proj = glm::ortho(at.x - half, at.x + half, at.y - half, at.y + half, -at.z - half * 4.f, -at.z + half * 4.f);
    return proj * view;
}

// Where the camera's view (up to the shadow distance) lies as seen from the light: only
// casters over it, and not beyond it, can darken what the camera sees.
struct ShadowFootprint {
    glm::mat4 view;
    glm::vec2 min{1e30f}, max{-1e30f};
    float farthest = 1e30f;  // light-space z beyond which nothing lies in view

    ShadowFootprint(const RenderSettings& env, const Camera& camera) : view(LightView(env)) {
        const glm::mat4 inverse = glm::inverse(camera.ProjectionMatrix() * camera.ViewMatrix());
        const glm::vec3 eye = camera.GetTransform().Position();
        for (int i = 0; i < 8; ++i) {
            // The three bits of i choose the side on x, y and z, so the loop visits each corner of
            // the clip cube once; bit 4 marks the far ones. Dividing by w afterwards undoes the
            // perspective.
            glm::vec4 corner = inverse * glm::vec4((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f, 1.f);
            glm::vec3 world = glm::vec3(corner) / corner.w;
            // Far corners are pulled in to the shadow distance.
            if (i & 4) world = eye + (world - eye) * std::min(1.f, env.shadowDistance / std::max(glm::distance(world, eye), 1e-3f));
            glm::vec3 light = glm::vec3(view * glm::vec4(world, 1.f));
            min = glm::min(min, glm::vec2(light));
            max = glm::max(max, glm::vec2(light));
            farthest = std::min(farthest, light.z);
        }
    }
    // The depth test has one side on purpose. Light-space z falls with distance from the light, so
    // a caster beyond the farthest visible point is dropped, while one between the light and the
    // view is kept however near the light it is.
    bool Covers(const glm::vec4& sphere) const {
        glm::vec3 c = glm::vec3(view * glm::vec4(glm::vec3(sphere), 1.f));
        const float r = sphere.w;
        return c.x + r >= min.x && c.x - r <= max.x && c.y + r >= min.y && c.y - r <= max.y && c.z + r >= farthest;
    }
};

void AddQuad(std::vector<WorldQuad>& quads, const glm::vec3& center, const glm::vec3& right, const glm::vec3& up,
             const glm::vec2& uvMin, const glm::vec2& uvMax, const glm::vec4& color, const Texture* texture,
             BlendMode blend, float depth) {
    WorldQuad q;
    // Corners run anticlockwise from the bottom left, in the order EnsureQuadIndices expects.
    // Picture rows are stored from the top down, so the bottom corners take uvMax.y. `right` and
    // `up` are half-extents, so the quad is twice as wide as `right` is long.
    q.v[0] = {center - right - up, {uvMin.x, uvMax.y}, color};
    q.v[1] = {center + right - up, {uvMax.x, uvMax.y}, color};
    q.v[2] = {center + right + up, {uvMax.x, uvMin.y}, color};
    q.v[3] = {center - right + up, {uvMin.x, uvMin.y}, color};
    q.texture = texture;
    q.blend = blend;
    q.depth = depth;
    quads.push_back(q);
}

// Runs of items that draw as one: `first`, `count` into a sorted list.
struct Run {
    std::size_t first, count;
    float nearest;
};

// Sorts opaque items so equal draws sit together, and the runs nearest the camera come
// first: what is drawn behind them is then mostly rejected by the depth test before shading.
std::vector<Run> OpaqueRuns(std::vector<DrawItem>& items) {
    // The pointer order itself means nothing; it only has to be consistent so that equal draws
    // meet. The list is reordered in place, and the returned runs index into that new order.
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.texture != b.texture) return a.texture < b.texture;
        if (a.receiveShadows != b.receiveShadows) return a.receiveShadows < b.receiveShadows;
        return a.look < b.look;
    });
    std::vector<Run> runs;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Items with keys A A B at depths 9, 4 and 6 give the runs {0, 2, nearest 4} and {2, 1,
        // nearest 6}. A new run starts with count 0 because the lines below count its first item
        // too.
        if (runs.empty() || !SameDraw(items[runs.back().first], items[i]))
            runs.push_back({i, 0, items[i].depth});
        ++runs.back().count;
        runs.back().nearest = std::min(runs.back().nearest, items[i].depth);
    }
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.nearest < b.nearest; });
    return runs;
}

}  // namespace

void Renderer::Render(Scene& scene, Camera* camera, const UiDrawList* ui, glm::ivec2 drawableSize, glm::vec2 windowSize) {
    State& s = *state_;
    // Counting up before anything is drawn means the first frame is 1, so a newly built lit
    // program, whose frameSet is 0, is seen as not yet set up.
    ++s.frame;
    stats_ = {};
    RenderSettings fallback;
    const RenderSettings* found = scene.FindComponent<RenderSettings>();
    const RenderSettings& env = found ? *found : fallback;
    const GraphicsQuality::Settings& quality = GraphicsQuality::CurrentSettings();

    // The world goes to a smaller target when the quality draws it below the window's size.
    glm::ivec2 sceneSize = camera ? GraphicsQuality::WorldSize(quality, drawableSize) : drawableSize;
    // The target is made again just when its size no longer matches; otherwise it is reused from
    // frame to frame.
    const bool offscreen = sceneSize != drawableSize && (s.target.size == sceneSize || s.target.Make(sceneSize));
    if (!offscreen) sceneSize = drawableSize;
    const GLuint sceneFbo = offscreen ? s.target.fbo : 0;
    stats_.sceneSize = sceneSize;

    // Behind a window that covers it the world's last picture is shown again: copying it costs
    // a small part of drawing it.
    const bool covered = camera && ui && ui->worldCovered;
    // The held picture is usable just at the window's present size, so a resize leads to a full
    // redraw. While it is shown the world stands still behind the covering window.
    if (covered && s.heldValid && s.held.size == drawableSize) {
        camera->viewportSize = windowSize;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.held.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, drawableSize.x, drawableSize.y, 0, 0, drawableSize.x, drawableSize.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        stats_.worldHeld = true;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glViewport(0, 0, sceneSize.x, sceneSize.y);
        glm::vec4 clear = camera ? camera->clearColor : glm::vec4(0.f, 0.f, 0.f, 1.f);
        glClearColor(clear.r, clear.g, clear.b, 1.f);
        // glClear obeys the depth mask, so writing must be on or the old depths would stay and
        // hide the new frame.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        if (camera) {
            // Set in window units, not in pixels of the smaller target, because the camera's
            // screen coordinates share the pointer's space. It comes before DrawWorld, which asks
            // the camera for its projection. The held path sets it too, so conversions follow the
            // window there as well.
            camera->viewportSize = windowSize;
            s.stats = &stats_;
            s.DrawWorld(scene, *camera, env, quality, sceneFbo, sceneSize);
        }
        if (offscreen) {
            // The target is stretched over the window with linear filtering. It happens before the
            // interface is drawn, so the interface keeps the window's full sharpness.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, s.target.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, sceneSize.x, sceneSize.y, 0, 0, drawableSize.x, drawableSize.y, GL_COLOR_BUFFER_BIT,
                              GL_LINEAR);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        // The world has just been drawn afresh, so an older held picture is out of date. It
        // becomes valid again only through the copy below.
        s.heldValid = false;
        if (covered && (s.held.size == drawableSize || s.held.Make(drawableSize))) {
            // Copied from the window after the world and before the interface; later, interface
            // items that have changed or gone leave no trace in the held picture.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.held.fbo);
            glBlitFramebuffer(0, 0, drawableSize.x, drawableSize.y, 0, 0, drawableSize.x, drawableSize.y,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            s.heldValid = true;
        }
    }
    // The world may have used a smaller viewport. ReadPixels also takes the picture's size from
    // this setting, so it has to be the full drawable when Render ends.
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    s.stats = &stats_;
    s.DrawInterface(ui, windowSize);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    s.Evict();
}

void Renderer::State::DrawWorld(Scene& scene, Camera& camera, const RenderSettings& env,
                         const GraphicsQuality::Settings& quality, GLuint sceneFbo, glm::ivec2 sceneSize) {
    State& s = *this;
    const glm::mat4 viewProj = camera.ProjectionMatrix() * camera.ViewMatrix();
    const glm::vec3 cameraPos = camera.GetTransform().Position();
    const glm::vec3 cameraForward = camera.GetTransform().Forward();
    const glm::mat4 lightViewProj = LightViewProjection(env, camera);
    const bool shadows = env.shadows && env.shadowStrength > 0.f;
    const Frustum inView(viewProj), lightBox(lightViewProj);
    const ShadowFootprint footprint(env, camera);
    // Past the end of opaque linear fog nothing can be seen.
    const float fogCull = env.fogMode == FogMode::Linear && env.EffectiveFogColor().a >= 1.f ? env.fogEnd : 1e30f;

    const std::vector<MeshRenderer*> renderers = scene.FindComponents<MeshRenderer>();
    // Must come first: Batches and Batched below, and the version DrawShadows compares, describe
    // the scenery as of this update.
    s.batcher.Update(renderers);
    std::vector<DrawItem> all;
    all.reserve(renderers.size() + s.batcher.Batches().size());
    for (const StaticBatch& batch : s.batcher.Batches())
        all.push_back({batch.mesh.get(), batch.material.get(), batch.texture, batch.receiveShadows, batch.castShadows, true,
                       &batch, glm::mat4(1.f), batch.sphere, 0.f, batch.material->Look()});
    for (MeshRenderer* r : renderers) {
        if (!r->Enabled() || !r->visible || !r->mesh || r->mesh->vertices.empty() || !r->DrawnMaterial()) continue;
        // Its geometry is already in the list as part of a batch; adding it again would draw it
        // twice.
        if (s.batcher.Batched(*r)) continue;
        const glm::mat4 model = r->GetTransform().WorldMatrix();
        const glm::vec4 local = r->mesh->BoundingSphere();
        // A sphere has to be enlarged by the longest axis to go on enclosing the mesh. With scale
        // (1, 3, 1) a radius of 2 becomes 6.
        const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                      glm::length(glm::vec3(model[2]))});
        all.push_back({r->mesh.get(), r->DrawnMaterial(), r->DrawnTexture(), r->receiveShadows, r->castShadows, false, r,
                       model, glm::vec4(glm::vec3(model * glm::vec4(glm::vec3(local), 1.f)), local.w * scale), 0.f,
                       r->DrawnMaterial()->Look()});
    }

    std::vector<DrawItem> opaque, transparent, staticCasters, movingCasters;
    for (DrawItem& item : all) {
        item.depth = glm::dot(glm::vec3(item.sphere) - cameraPos, cameraForward);
        const bool opaqueMaterial = item.material->blend == BlendMode::Opaque;
        // Casters are chosen before the view test below, because an object outside the picture can
        // still throw its shadow into it. Blended materials cast none.
        if (shadows && opaqueMaterial && item.castShadows && lightBox.Sees(item.sphere)) {
            // Static casters are not narrowed to the camera's footprint. Their map is kept while
            // the light matrix is unchanged, during which the camera may turn; a batch left out
            // for one view would then lack its shadow in the next.
            if (item.baked)
                staticCasters.push_back(item);
            else if (footprint.Covers(item.sphere))
                movingCasters.push_back(item);
        }
        // The near side of the sphere is what must be past the fog's end: centre 110 and radius 15
        // with fog ending at 100 is still drawn. With other fog the limit is 1e30 and nothing is
        // dropped by distance.
        if (!inView.Sees(item.sphere) || glm::distance(glm::vec3(item.sphere), cameraPos) - item.sphere.w > fogCull) continue;
        (opaqueMaterial ? opaque : transparent).push_back(item);
    }

    GLuint shadowTexture = 0;
    // Has to run before the instance list is filled, since DrawCasters clears and uploads that
    // same list. It also changes the framebuffer and viewport, which are put back afterwards.
    if (shadows) shadowTexture = DrawShadows(lightViewProj, quality.shadowMapSize, staticCasters, movingCasters);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glViewport(0, 0, sceneSize.x, sceneSize.y);

    // One instance list for the frame: the opaque runs, then the blended items back to front.
    std::vector<Run> runs = OpaqueRuns(opaque);
    std::sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    s.instances.clear();
    // Holds pointers into `opaque` and `transparent`, so neither list may be sorted or changed
    // from here on. In a Run made here, `first` counts in the shared instance list and no longer
    // in `opaque`.
    std::vector<std::pair<const DrawItem*, Run>> draws;
    for (const Run& run : runs) {
        draws.push_back({&opaque[run.first], {s.instances.size(), run.count, 0.f}});
        for (std::size_t i = 0; i < run.count; ++i) s.instances.push_back(InstanceOf(opaque[run.first + i].model));
    }
    for (const DrawItem& item : transparent) {
        draws.push_back({&item, {s.instances.size(), 1, 0.f}});
        s.instances.push_back(InstanceOf(item.model));
    }
    s.UploadInstances();

    glActiveTexture(GL_TEXTURE1);
    // The shadow map sits on unit 1 for the whole mesh pass. Unit 0 is made active again so that
    // the texture binds in the loop leave it alone.
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);

    const glm::vec4 sceneFog = env.EffectiveFogColor();
    const glm::vec3 toLight = -LightDirection(env);
    const glm::vec3 light = env.lightColor * env.lightIntensity;
    // Turns softness from texels into texture coordinates: 2 texels on a 2048 map are about
    // 0.00098. The inner maximum keeps the division away from zero.
    const float spread = std::max(0.f, env.shadowSoftness) / static_cast<float>(std::max(1, quality.shadowMapSize));
    // With shadows off or no map available, the tap count falls to 0 whatever the quality setting
    // asks for, which selects a different shader variant.
    const int taps = shadowTexture ? quality.shadowTaps : 0;
    GLuint current = 0;
    for (const auto& [item, range] : draws) {
        const Material& mat = *item->material;
        const gl::LitVariant variant{item->texture != nullptr, mat.doubleSided, mat.blend != BlendMode::Opaque, taps};
        std::string error;
        LitProgram* program = s.Lit(variant, error);
        if (!program) {
            // Reported once per variant; its meshes are left out rather than drawn wrong.
            if (failedVariants.insert(variant.Key()).second) Log::Error("drawing: " + error);
            continue;
        }
        const LitProgram& u = *program;
        if (u.id != current) {
            glUseProgram(u.id);
            current = u.id;
        }
        // Uniform values stay with a program, so those shared by the whole frame are sent once per
        // program and frame, however often the loop switches between variants.
        if (program->frameSet != s.frame) {
            program->frameSet = s.frame;
            glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
            glUniformMatrix4fv(u.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
            glUniform3fv(u.toLight, 1, glm::value_ptr(toLight));
            glUniform3fv(u.lightColor, 1, glm::value_ptr(light));
            glUniform3fv(u.ambientSky, 1, glm::value_ptr(env.ambientSky));
            glUniform3fv(u.ambientGround, 1, glm::value_ptr(env.ambientGround));
            glUniform1f(u.shadowStrength, shadows ? env.shadowStrength : 0.f);
            glUniform2f(u.shadowSpread, spread, spread);
            glUniform3fv(u.cameraPosition, 1, glm::value_ptr(cameraPos));
            glUniform1i(u.fogMode, static_cast<int>(env.fogMode));
            glUniform3f(u.fog, env.fogStart, env.fogEnd, env.fogDensity);
            glUniform1i(u.texture, 0);
            glUniform1i(u.shadowMap, 1);
        }
        // Blended items test depth but do not write it, so one of them cannot hide another drawn
        // after it. The state is put back below, so each pass through the loop starts from the
        // opaque settings.
        if (variant.blended) {
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
            glBlendFunc(GL_SRC_ALPHA, mat.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        }
        if (mat.doubleSided) glDisable(GL_CULL_FACE);
        glUniform4fv(u.color, 1, glm::value_ptr(mat.color));
        glUniform1i(u.lit, mat.lit ? 1 : 0);
        glUniform1i(u.receiveShadows, item->receiveShadows ? 1 : 0);
        glm::vec3 emission(mat.emission);
        glUniform3fv(u.emission, 1, glm::value_ptr(emission));
        // A material can carry its own fog colour, which then replaces the scene's for this draw.
        // Distances and density still come from the scene.
        glm::vec4 fog = mat.HasColor(Material::FogColorId) ? mat.GetColor(Material::FogColorId) : sceneFog;
        glUniform4fv(u.fogColor, 1, glm::value_ptr(fog));
        if (variant.textured) glBindTexture(GL_TEXTURE_2D, s.TextureFor(item->texture));
        // The lookup comes before the bind because it may create the vertex array or upload new
        // vertices.
        GpuMesh& m = s.Mesh(*item->mesh);
        glBindVertexArray(m.vao);
        s.PointInstances(range.first);
        glDrawArraysInstanced(GL_TRIANGLES, 0, m.count, static_cast<GLsizei>(range.count));
        if (mat.doubleSided) glEnable(GL_CULL_FACE);
        if (variant.blended) {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        ++stats->meshDraws;
        stats->meshInstances += static_cast<int>(range.count);
    }
    // Last in the world pass, so that the depth buffer already holds the opaque meshes that hide
    // sprites and particles.
    DrawQuads(scene, camera, env, viewProj);
}

GLuint Renderer::State::DrawShadows(const glm::mat4& lightViewProj, int mapSize, const std::vector<DrawItem>& staticCasters,
                             const std::vector<DrawItem>& movingCasters) {
    State& s = *this;
    if (s.shadowsFailed) return 0;
    // Both maps are made together at one size, so checking one is enough. This also holds on the
    // first call, when the size is still 0. New maps have no contents, hence the two resets.
    if (s.staticShadows.size != mapSize) {
        s.staticInputs = {};
        s.dynamicValid = false;
        if (!s.staticShadows.Make(mapSize) || !s.shadows.Make(mapSize)) {
            // Without a map the world is drawn unshadowed, not broken.
            Log::Error("drawing: the shadow maps cannot be made; drawing without shadows");
            s.staticShadows.Free();
            s.shadows.Free();
            s.shadowsFailed = true;
            return 0;
        }
    }
    const ShadowInputs inputs{lightViewProj, s.batcher.Version(), mapSize};
    bool staticDrawn = false;
    // Standing scenery under an unmoved light box costs nothing here. With no static casters the
    // map is still cleared, and a cleared map holds the farthest depth, so it casts no shadow.
    if (inputs != s.staticInputs) {
        DrawCasters(s.staticShadows.fbo, mapSize, lightViewProj, staticCasters, true);
        s.staticInputs = inputs;
        staticDrawn = true;
        stats->staticShadowsDrawn = true;
    }
    // The scenery's map can be sampled directly. The other map is marked invalid because it is no
    // longer kept in step; the next moving caster then starts from a full copy.
    if (movingCasters.empty()) {
        s.dynamicValid = false;
        return s.staticShadows.texture;
    }
    std::vector<Caster> casters;
    casters.reserve(movingCasters.size());
    for (const DrawItem& item : movingCasters) casters.push_back({item.source, item.mesh, item.mesh->Version(), item.model});
    if (staticDrawn || !s.dynamicValid || casters != s.dynamicCasters || inputs != s.dynamicInputs) {
        // Over a copy of the scenery's shadows, so those are not drawn again. Only the texels
        // the moving casters cover now or covered when last drawn are copied: the whole map is
        // 16 MB at medium, and its copy stops the rasterizer.
        const TexelRect now = CoveredTexels(lightViewProj, movingCasters, mapSize);
        // If just the casters changed, the two maps differ only where casters were drawn last
        // time, so restoring the old and new rectangles is enough. Movement from 100..140 to
        // 130..170 copies 100..170. After a change to the scenery's map or the light, the whole
        // map has to be copied.
        const TexelRect copy = staticDrawn || !s.dynamicValid || inputs != s.dynamicInputs
                                   ? TexelRect{0, 0, mapSize, mapSize}
                                   : now.Union(s.movingTexels);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.staticShadows.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.shadows.fbo);
        if (!copy.Empty())
            glBlitFramebuffer(copy.x0, copy.y0, copy.x1, copy.y1, copy.x0, copy.y0, copy.x1, copy.y1, GL_DEPTH_BUFFER_BIT,
                              GL_NEAREST);
        DrawCasters(s.shadows.fbo, mapSize, lightViewProj, movingCasters, false);
        // Remembers where this map now differs from the scenery's, which the next update has to
        // restore. It must change together with the caster list, inputs and flag below.
        s.movingTexels = now;
        s.dynamicCasters = std::move(casters);
        s.dynamicInputs = inputs;
        s.dynamicValid = true;
        stats->movingShadowsDrawn = true;
    }
    return s.shadows.texture;
}

// Draws depth only, one instanced draw per mesh. The caster list is taken by value because it is
// sorted here. `clear` is false for moving casters, which go on top of copied scenery depths that
// must survive. Leaves the default framebuffer bound and culling off.
void Renderer::State::DrawCasters(GLuint fbo, int mapSize, const glm::mat4& lightViewProj, std::vector<DrawItem> casters,
                           bool clear) {
    State& s = *this;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, mapSize, mapSize);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Both sides are drawn, so open or single-layered meshes cast a shadow whichever way they face
    // the light.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths slightly away from the light, so that a surface does not shadow itself
    // through rounding. The first factor grows with the slope, where the error is larger.
    glPolygonOffset(1.5f, 3.f);
    glUseProgram(s.shadow);
    glUniformMatrix4fv(s.shadowViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    std::sort(casters.begin(), casters.end(), [](const DrawItem& a, const DrawItem& b) { return a.mesh < b.mesh; });
    s.instances.clear();
    for (const DrawItem& item : casters) s.instances.push_back(InstanceOf(item.model));
    s.UploadInstances();
    // Instances were pushed in the sorted order, so an index into `casters` is also an index into
    // the uploaded list. Meshes A A B give one draw of two copies from 0 and one draw of a single
    // copy from 2.
    for (std::size_t first = 0; first < casters.size();) {
        std::size_t end = first + 1;
        while (end < casters.size() && casters[end].mesh == casters[first].mesh) ++end;
        GpuMesh& m = s.Mesh(*casters[first].mesh);
        glBindVertexArray(m.vao);
        s.PointInstances(first);
        glDrawArraysInstanced(GL_TRIANGLES, 0, m.count, static_cast<GLsizei>(end - first));
        ++stats->shadowDraws;
        first = end;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::State::DrawQuads(Scene& scene, Camera& cameraRef, const RenderSettings& env, const glm::mat4& viewProj) {
    State& s = *this;
    Camera* camera = &cameraRef;
    const glm::vec3 cameraPos = camera->GetTransform().Position();
    const glm::vec3 cameraForward = camera->GetTransform().Forward();
    const glm::vec4 fogColor = env.EffectiveFogColor();
    // Sprites and particles: camera-facing quads, sorted back to front.
    glm::vec3 camRight = camera->GetTransform().Right();
    glm::vec3 camUp = camera->GetTransform().Up();
    s.quads.clear();
    for (SpriteRenderer* sr : scene.FindComponents<SpriteRenderer>()) {
        if (!sr->Enabled() || !sr->visible) continue;
        const Transform& t = sr->GetTransform();
        glm::vec3 scale = t.LossyScale();
        // Half-extents, as AddQuad measures outwards from the centre.
        glm::vec2 half = sr->size * glm::vec2(scale.x, scale.y) * 0.5f;
        glm::vec3 right = sr->faceCamera ? camRight : t.Right();
        glm::vec3 up = sr->faceCamera ? camUp : t.Up();
        // The pivot is the point of the quad that sits on the object's position. For a 2 x 4
        // sprite with pivot (0.5, 0), half is (1, 2) and the shift is (0, 2), so the sprite stands
        // on its lower edge.
        glm::vec2 pivotShift = (glm::vec2(0.5f) - sr->pivot) * half * 2.f;
        glm::vec3 center = t.Position() + right * pivotShift.x + up * pivotShift.y;
        glm::vec2 uvMin(0.f), uvMax(1.f);
        if (sr->texture) sr->texture->FrameRect(sr->frame, uvMin, uvMax);
        AddQuad(s.quads, center, right * half.x, up * half.y, uvMin, uvMax, sr->color, sr->texture.get(), sr->blend,
                glm::dot(center - cameraPos, cameraForward));
        ++stats->spriteQuads;
    }
    double clock = scene.Time().game.time;
    for (ParticleSystem* ps : scene.FindComponents<ParticleSystem>()) {
        if (!ps->Enabled() || ps->ParticleCount() == 0) continue;
        const Texture* tex = ps->texture ? ps->texture.get() : s.defaultParticle.get();
        const Transform& t = ps->GetTransform();
        for (const Particle& p : ps->Particles()) {
            // Particles not in world space are stored relative to the emitter and move along with
            // it.
            glm::vec3 pos = ps->worldSpace ? p.position : t.TransformPoint(p.position);
            float half = ps->SizeOf(p) * 0.5f;
            glm::vec3 right = camRight, up = camUp;
            // Turns the quad's axes within the camera plane, anticlockwise on screen: at 90
            // degrees `right` becomes the camera's up and `up` its left. Unrotated particles skip
            // the sine and cosine.
            if (p.rotation != 0.f) {
                float a = glm::radians(p.rotation), c = std::cos(a), sn = std::sin(a);
                right = camRight * c + camUp * sn;
                up = camUp * c - camRight * sn;
            }
            glm::vec2 uvMin(0.f), uvMax(1.f);
            tex->FrameRect(ps->FrameOf(p, clock), uvMin, uvMax);
            AddQuad(s.quads, pos, right * half, up * half, uvMin, uvMax, ps->ColorOf(p), tex, ps->blend,
                    glm::dot(pos - cameraPos, cameraForward));
            ++stats->particleQuads;
        }
    }
    if (!s.quads.empty()) {
        // Blended quads back to front; additive ones after them, order does not matter there.
        std::stable_sort(s.quads.begin(), s.quads.end(), [](const WorldQuad& a, const WorldQuad& b) {
            bool addA = a.blend == BlendMode::Additive, addB = b.blend == BlendMode::Additive;
            // Puts blended before additive. Additive quads are then grouped by texture alone to
            // give longer batches. The sort is stable, so blended quads at equal depth keep the
            // order they were gathered in.
            if (addA != addB) return addB;
            if (addA) return a.texture < b.texture;
            return a.depth > b.depth;
        });
        s.spriteVertices.clear();
        // Vertices follow the sorted order, four to a quad, which is what lets a batch be
        // addressed by quad number below.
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
        // Sprites that do not face the camera can be seen from behind, so neither side is culled.
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        std::size_t start = 0;
        while (start < s.quads.size()) {
            std::size_t end = start + 1;
            // Just neighbours are merged, which keeps the back-to-front order: textures A B A make
            // three draws.
            while (end < s.quads.size() && s.quads[end].texture == s.quads[start].texture &&
                   s.quads[end].blend == s.quads[start].blend)
                ++end;
            bool add = s.quads[start].blend == BlendMode::Additive;
            glBlendFunc(GL_SRC_ALPHA, add ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            glUniform1i(additive, add ? 1 : 0);
            glBindTexture(GL_TEXTURE_2D, s.TextureFor(s.quads[start].texture));
            // A run of quads 10 to 14 draws 30 indices starting at byte 240 of the index buffer.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - start) * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(start * 6 * sizeof(std::uint32_t)));
            start = end;
        }
        glDepthMask(GL_TRUE);
    }
}

void Renderer::State::DrawInterface(const UiDrawList* ui, glm::vec2 windowSize) {
    State& s = *this;
    // Interface, in window pixels scaled to the drawable.
    if (ui && !ui->quads.empty()) {
        s.uiVertices.clear();
        for (const UiQuad& q : ui->quads) {
            glm::vec4 clip = q.hasClip ? q.clip : glm::vec4(0.f);
            // Positions inside the unrotated quad, from its top left with y down. They travel
            // separately from the corners, so the distance to the quad's edges is known even when
            // the corners are turned.
            const glm::vec2 local[4] = {{0, 0}, {q.size.x, 0}, {q.size.x, q.size.y}, {0, q.size.y}};
            glm::vec2 uv[4] = {{q.uvMin.x, q.uvMin.y}, {q.uvMax.x, q.uvMin.y}, {q.uvMax.x, q.uvMax.y}, {q.uvMin.x, q.uvMax.y}};
            if (q.hasCornerUvs) std::copy(std::begin(q.cornerUvs), std::end(q.cornerUvs), std::begin(uv));
            for (int i = 0; i < 4; ++i)
                s.uiVertices.push_back({q.corners[i], uv[i], q.color, {local[i].x, local[i].y, q.cornerRadius, 0.f}, q.size, clip});
        }
        s.EnsureQuadIndices(static_cast<int>(ui->quads.size()));
        glUseProgram(s.ui);
        // An unset window size falls back to the size the draw list was laid out for.
        glm::vec2 screen = windowSize.x > 0 && windowSize.y > 0 ? windowSize : ui->screenSize;
        glUniform2f(U(s.ui, "uScreen"), screen.x, screen.y);
        glUniform1i(U(s.ui, "uTexture"), 0);
        glBindVertexArray(s.uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, s.uiVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.uiVertices.size() * sizeof(UiVertex)), s.uiVertices.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.quadIbo);
        glDisable(GL_DEPTH_TEST);
        // Culling and the depth test are off, so list order alone decides what is on top: a later
        // quad covers an earlier one.
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: a half-transparent quad
        // over alpha 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        std::size_t start = 0;
        while (start < ui->quads.size()) {
            std::size_t end = start + 1;
            while (end < ui->quads.size() && ui->quads[end].image == ui->quads[start].image) ++end;
            // Quads are not reordered to share a picture, since that would change which is on top.
            // Alternating pictures therefore cost one draw each.
            glBindTexture(GL_TEXTURE_2D, s.UiTexture(ui->quads[start].image));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - start) * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(start * 6 * sizeof(std::uint32_t)));
            start = end;
        }
        stats->uiQuads = static_cast<int>(ui->quads.size());
        glEnable(GL_DEPTH_TEST);
    }
}

// Reads the back buffer at the size of the viewport Render left set, so it belongs after Render
// and before the buffers are swapped, when the back buffer's contents become undefined. A
// zero-sized viewport gives a picture without pixels.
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
    // GL returns the bottom row first while the image starts at the top. With height 3, row 0 is
    // taken from row 2 of the raw data.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(&raw[(image.height - 1 - y) * row], row, &image.pixels[y * row]);
    // The window's alpha is not part of the picture seen on screen, so the result is made fully
    // opaque.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

bool Renderer::SaveScreenshot(const std::string& path, std::string& error) const {
    return WritePng(path, ReadPixels(), error);
}

}  // namespace engine

/*
 * Throws a ring of small images out of a widget and moves them until they have faded. Play adds
 * the images under the origin's parent and keeps a Spark for each, Update moves them and drops the
 * finished ones, and OnDestroy removes those still in flight, since they belong to that parent and
 * would outlast this component.
 */
#include "game/wizard/ui_spark_burst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace quorrin {

void UiSparkBurst::Play(engine::Widget& origin) {
    engine::Widget* parent = origin.Parent();
    if (!parent) return;
    // A fixed scatter: the game's random stream stays the world's alone.
    auto jitter = [](int i, float salt) { return std::fmod(static_cast<float>(i) * 0.618034f + salt, 1.f); };
    const glm::vec4 fallback{0.98f, 0.66f, 0.22f, 1};
    for (int i = 0; i < count; ++i) {
        auto& image = parent->Add<engine::Image>("Spark");
        image.SetSprite(icon);
        image.SetAnchors(origin.rect.anchorMin, origin.rect.anchorMax);
        image.SetSize({size, size});
        image.raycastTarget = false;
        image.color = colours.empty() ? fallback : colours[static_cast<std::size_t>(i) % colours.size()];
        // Each spark has its own slice of the circle and shifts by less than 0.8 of it, so the
        // ring stays evenly filled. With 14 sparks a slice is about 0.449 radians, and the first
        // spark turns by 0.8 * 0.1 * 0.449 = 0.036.
        const float angle = 6.2831853f * (static_cast<float>(i) + 0.8f * jitter(i, 0.1f)) / static_cast<float>(count);
        // Speeds lie between 0.6 and 1.1 times the base: 156 to 286 for 260. The 90 added to y
        // below gives an upward kick before gravity wins.
        const float push = speed * (0.6f + 0.5f * jitter(i, 0.37f));
        Spark spark{&image, origin.rect.anchoredPosition, {std::cos(angle) * push, std::sin(angle) * push + 90}};
        spark.spin = 720.f * jitter(i, 0.71f) - 360.f;
        image.rect.anchoredPosition = spark.position;
        sparks_.push_back(spark);
    }
}

void UiSparkBurst::Update() {
    const float dt = GetScene().Time().real.deltaTime;
    for (auto& spark : sparks_) {
        spark.age += dt;
        // The image can disappear with its parent before its time is up; the handle is then empty
        // and the spark is erased below.
        if (!spark.image) continue;
        spark.velocity.y -= gravity * dt;
        spark.position += spark.velocity * dt;
        auto& image = *spark.image;
        image.rect.anchoredPosition = spark.position;
        image.rect.rotation += spark.spin * dt;
        const float t = std::clamp(spark.age / lifetime, 0.f, 1.f);
        image.rect.scale = glm::vec2(1.f - 0.6f * t);
        // The fade comes late: half-way through, alpha is still 0.75 while the scale is 0.7. This
        // replaces whatever alpha the colour had.
        image.color.a = 1.f - t * t;
        if (t >= 1.f) image.Destroy();
    }
    std::erase_if(sparks_, [this](const Spark& spark) { return !spark.image || spark.age >= lifetime; });
}

void UiSparkBurst::OnDestroy() {
    for (auto& spark : sparks_)
        if (spark.image) spark.image->Destroy();
    sparks_.clear();
}

}  // namespace quorrin

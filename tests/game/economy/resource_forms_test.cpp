/*
 * Checks the resource list that ships with the game and the way its names are put into sentences.
 * The authored file is loaded through the same reader the catalog offers, then compared with the
 * icon atlas and with expected texts. Two further tests build their input by hand to show how a
 * missing form is reported and what a resource falls back to.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/data_reader.h"
#include "engine/ui/icon_atlas.h"
#include "game/economy/resource_catalog.h"
#include "game/economy/resource_icons.h"

namespace {

using quorrin::ResourceCatalog;

// Loads the file afresh on each call, so no test can see changes another made to a catalog.
ResourceCatalog Authored() {
    return ResourceCatalog::Read(
        engine::DataNode::Load(std::filesystem::path(QUORRIN_TEST_DATA_DIR) / "resources.json"), {});
}

TEST(ResourceForms, EveryAuthoredResourceHasADrawnIcon) {
    engine::IconAtlas atlas;
    quorrin::RegisterGameIcons(atlas);
    const engine::UiImage& image = atlas.Image();
    for (const auto& item : Authored().items) {
        const engine::UiSprite sprite = atlas.Find(item->sprite);
        // Asserted, because the pixel check below needs a real sprite with bounds.
        ASSERT_TRUE(sprite) << item->sprite;
        // Middle of the sprite in pixels: bounds of 0.25 and 0.5 in an image 256 wide give 96.
        const int x = static_cast<int>((sprite.uvMin.x + sprite.uvMax.x) * 0.5f * image.width);
        const int y = static_cast<int>((sprite.uvMin.y + sprite.uvMax.y) * 0.5f * image.height);
        int inked = 0;
        // Looks at 17 by 17 pixels around the middle. Each pixel takes four bytes and the fourth
        // is its opacity, so one clearly opaque pixel is enough to call the icon drawn.
        for (int dy = -8; dy <= 8; ++dy)
            for (int dx = -8; dx <= 8; ++dx) inked += image.pixels[((y + dy) * image.width + x + dx) * 4 + 3] > 128;
        EXPECT_GT(inked, 0) << item->sprite;
    }
    // Two names for one picture: both must lead to the same corner of the atlas.
    EXPECT_EQ(atlas.Find("gold").uvMin, atlas.Find("coin").uvMin);
}

TEST(ResourceForms, TextsThatCountOrNameAResourceReadAsEnglish) {
    const ResourceCatalog catalog = Authored();
    struct Case {
        const char* name;
        int count;
        const char* counted;
        const char* withArticle;
    };
    // Only a count of 1 takes the singular; 0 reads as a plural, like 6.
    const Case cases[] = {
        {"Cactus Flower", 3, "3 Cactus Flowers", "a Cactus Flower"},
        {"Cactus Flower", 1, "1 Cactus Flower", "a Cactus Flower"},
        {"Ankh", 2, "2 Ankhs", "an Ankh"},
        {"Dates", 1, "1 bundle of Dates", "a bundle of Dates"},
        {"Stone", 6, "6 blocks of Stone", "a block of Stone"},
        {"Stone", 0, "0 blocks of Stone", "a block of Stone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const quorrin::ResourceData* type = catalog.Find(c.name);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->CountText(c.count), c.counted);
        EXPECT_EQ(type->article, c.withArticle);
        EXPECT_EQ(type->resourceName, c.name) << "the saved name stays as it is";
    }
    for (const auto& type : catalog.items) {
        SCOPED_TRACE(type->resourceName);
        EXPECT_NE(type->article.find(' '), std::string::npos);
        // Searching backwards from position 0 can match only at the very start, so this tests how
        // the text begins.
        EXPECT_NE(type->article.rfind("a A", 0), 0u) << "no \"a\" before a vowel";
    }
}

TEST(ResourceForms, AResourceWithoutItsFormsIsRefusedByName) {
    // Every field of the item is given except its plural, so that is the only thing the reader can
    // object to.
    const std::string text = R"({"items": [{"resourceName": "Ankh", "singular": "Ankh", "article": "an Ankh",
        "sprite": "ankh", "shopCost": 1, "resourceHint": ""}], "starterItems": [], "rareItems": [], "camelNames": []})";
    try {
        ResourceCatalog::Read(engine::DataNode::Parse(text, "resources.json"), {});
        // Reached only if the reading did not throw.
        ADD_FAILURE() << "read without a plural";
    } catch (const engine::DataError& e) {
        EXPECT_STREQ(e.what(), "resources.json: items[0].plural: is missing");
    }
}

TEST(ResourceForms, UnauthoredFormsFallBackToTheNameWithTheRightArticle) {
    quorrin::ResourceData orb;
    // The name comes first because the fallback forms are made from it.
    orb.resourceName = "Orb";
    orb.SetDisplayForms("", "", "");
    EXPECT_EQ(orb.article, "an Orb");
    EXPECT_EQ(orb.CountText(2), "2 Orb");
    // With a plural supplied, the count uses it instead of the bare name.
    orb.SetDisplayForms("Orb", "Orbs", "");
    EXPECT_EQ(orb.CountText(2), "2 Orbs");
}

}  // namespace

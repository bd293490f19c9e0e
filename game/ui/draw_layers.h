#pragma once
#include <string>

namespace engine {
class Canvas;
class Object;
class UiSystem;
class Widget;
}  // namespace engine

namespace quorrin {

// What draws over what, from the bottom up. The world's own effects (sparkles, dust, hit
// bursts) are drawn with the world, under all of these. Each layer is a canvas of its own, so
// whatever a layer holds draws over everything of the layers below it, whichever was made
// first; inside a layer the newest draws on top.
enum class DrawLayer {
    WorldLabels,  // names, health over heads, markers over villagers
    Hud,          // gold, Quests, Pieces, the bottom menu, the stick, Super, Dismount
    HudNotices,   // over the HUD's buttons: pickup cards, the safe-area banner, boss banners
    Windows,      // backpack, job board, shops, puzzle board, settings, the title screen
    Popups,       // the popup window, tooltips, the black screen
    Tutorials,    // the guided overlay, over the popups it explains around
};

class DrawLayers {
public:
    // The layer's canvas, made on first use. The HUD's is the interface's default canvas.
    static engine::Canvas& Canvas(engine::UiSystem& ui, DrawLayer layer);
    // The layer a screen made by the interface's factory draws on, by its class name.
    static DrawLayer OfScreen(const std::string& screenClass);
    // Moves a screen's widgets onto its layer, on top of what is there. The scene object stays
    // where it is, so the screen still goes away with its owner.
    static void Place(engine::Object& screen, DrawLayer layer);

    // A cutscene puts the HUD (its notices too) aside and brings it back when it ends.
    static void ShowHud(engine::UiSystem& ui, bool shown);
    static bool HudShown(engine::UiSystem& ui);
};

}  // namespace quorrin

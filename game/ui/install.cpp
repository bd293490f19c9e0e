/*
 * Puts the interface into the scene at the start of a run and publishes named states that describe
 * it. Install clears what the last run left, builds the interface, applies the saved graphics
 * quality and adds the save notice. The states are functions, so each reading reflects the
 * interface at that moment.
 */
#include "game/ui/install.h"

#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/ui/game_interface.h"
#include "game/ui/interface_scale.h"
#include "game/ui/menu_viewer_ui.h"
#include "game/ui/popup_info_ui.h"
#include "game/ui/save_notice_ui.h"
#include "game/ui/ui_state.h"

namespace quorrin::ui {

namespace {
std::string Website(const engine::DataNode& links) {
    std::string website = links["website"].NonEmptyString();
    // Searching backwards from position 0 can match just at the very start, so this is a prefix
    // test. It is case-sensitive: a scheme in capitals fails too.
    if (website.rfind("https://", 0) != 0) links["website"].Fail("must be an https:// address");
    return website;
}
}  // namespace

void Install(Installer& installer) {
    // A new run: no popup waits from the last one.
    PopupChain::Clear();
    GameInterface::Build(installer.Scene(), Website(installer.Data("links.json")));
    QualityChoiceUi::ApplySaved();
    installer.Scene().CreateObject("SaveNoticeUi").AddComponent<SaveNoticeUi>();

    installer.AddState("menus", [] { return engine::StateValue::Texts(OpenMenuNames()); });
    installer.AddState("screens", [] { return engine::StateValue::Texts(LiveScreenNames()); });
    installer.AddState("texts", [] { return engine::StateValue::Texts(VisibleTexts()); });
    installer.AddState("buttons", [] { return engine::StateValue::Texts(ClickableButtons()); });
    auto& scene = installer.Scene();
    // Holds the scene by reference, so the state may be read just as long as the scene lives. It
    // gives null when there is no interface system or nothing has the focus.
    installer.AddState("focus", [&scene]() -> engine::StateValue {
        auto* ui = scene.GetSystem<engine::UiSystem>();
        engine::Widget* focused = ui ? ui->Focused() : nullptr;
        if (!focused) return nullptr;
        auto* button = dynamic_cast<engine::Button*>(focused);
        std::string caption = button ? button->CaptionText() : "";
        // A slider is known by the row it sits in ("MusicVolume").
        if (caption.empty() && !button && focused->Parent()) return focused->Parent()->Name();
        // A button without a caption goes by its own widget name.
        return caption.empty() ? focused->Name() : caption;
    });
    installer.AddState("interfaceScale", [] { return engine::StateValue(InterfaceScale::Percent()); });
}

}  // namespace quorrin::ui

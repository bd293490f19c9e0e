#include "game/ui/install.h"

#include "game/ui/game_interface.h"
#include "game/ui/popup_info_ui.h"
#include "game/ui/save_notice_ui.h"
#include "game/ui/ui_state.h"

namespace quorrin::ui {

namespace {
std::string Website(const engine::DataNode& links) {
    std::string website = links["website"].NonEmptyString();
    if (website.rfind("https://", 0) != 0) links["website"].Fail("must be an https:// address");
    return website;
}
}  // namespace

void Install(Installer& installer) {
    // A new run: no popup waits from the last one.
    PopupChain::Clear();
    GameInterface::Build(installer.Scene(), Website(installer.Data("links.json")));
    installer.Scene().CreateObject("SaveNoticeUi").AddComponent<SaveNoticeUi>();

    installer.AddState("menus", [] { return engine::StateValue::Texts(OpenMenuNames()); });
    installer.AddState("screens", [] { return engine::StateValue::Texts(LiveScreenNames()); });
    installer.AddState("texts", [] { return engine::StateValue::Texts(VisibleTexts()); });
}

}  // namespace quorrin::ui

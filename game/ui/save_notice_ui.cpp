#include "game/ui/save_notice_ui.h"

#include "game/core/save_manager.h"
#include "game/ui/popup_info_ui.h"

namespace quorrin {

// Late, so the title screen made in the first frame is already up and the popup opens over it.
void SaveNoticeUi::LateUpdate() {
    for (const SaveNotice& notice : SaveManager::TakeNotices())
        PopupInfoUi::ShowIfAvailable(PopupData(notice.heading, notice.bodyText, "OK", sprite, true, false, true));
}

}  // namespace quorrin

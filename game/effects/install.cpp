#include "game/effects/install.h"

#include "game/effects/music_player.h"

namespace quorrin::effects {

void Install(Installer& installer) {
    installer.OnLaunchLoad(LaunchSection::MusicMute,
                           [](const GlobalSaveData& record) { MusicPlayer::SetMuted(record.muteMusic); });
}

}  // namespace quorrin::effects

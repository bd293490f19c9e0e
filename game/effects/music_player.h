#pragma once

namespace quorrin {

// The music's mute switch: the music group of the mixer at full volume or silent.
class MusicPlayer {
public:
    static void SetMuted(bool muted);
    static bool IsMuted();
};

}  // namespace quorrin

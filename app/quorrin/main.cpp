#include <iostream>
#include "engine/core/scene.h"

int main(int argc, char** argv) {
    engine::Scene scene;
    for (int i = 0; i < 60; ++i) scene.RunFrame(1.f / 60.f);
    std::cout << "ran " << scene.FrameCount() << " frames\n";
    return 0;
}

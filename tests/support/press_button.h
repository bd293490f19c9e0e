#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/ui_system.h"

namespace testing_support {

// Queues a press and release of the topmost button with this caption, as a player's click; the
// next frame answers it. Fails when the scene has no interface or no such button shows.
inline ::testing::AssertionResult PressButton(engine::Scene& scene, const std::string& caption) {
    auto* ui = scene.GetSystem<engine::UiSystem>();
    if (!ui) return ::testing::AssertionFailure() << "no interface to press " << caption << " in";
    if (!ui->QueueClick(caption, scene.GetInput())) return ::testing::AssertionFailure() << "no button " << caption;
    return ::testing::AssertionSuccess();
}

}  // namespace testing_support

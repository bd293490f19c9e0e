/*
 * Tests desktop notifications and event reports without starting a program: a replacement launcher
 * records each argument list and answers in the command's place. DeviceNotification is reached
 * through static calls and keeps state between them, so the fixture makes it forget before and
 * after each test. Showing, cancelling and delaying are judged by the recorded runs.
 */
#include <gtest/gtest.h>

#include "engine/core/desktop.h"
#include "game/core/device_notification.h"
#include "game/core/event_reporter.h"

namespace {

using quorrin::DeviceNotification;

class NotificationTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeviceNotification::Forget();
        engine::Desktop::SetLauncher([this](const std::vector<std::string>& argv) -> std::optional<std::string> {
            runs.push_back(argv);
            if (!serviceAnswers) return std::nullopt;
            // Only notify-send is answered with an id, as a line of text. The counter is raised
            // first, so the first id is 41, the one the cancel must pass on. Other commands get an
            // empty answer, which is still an answer, unlike nullopt.
            return argv[0] == "notify-send" ? std::optional<std::string>(std::to_string(++nextId) + "\n")
                                            : std::optional<std::string>("");
        });
    }
    void TearDown() override {
        engine::Desktop::ResetLauncher();
        DeviceNotification::Forget();
    }
    std::vector<std::vector<std::string>> runs;
    bool serviceAnswers = true;
    int nextId = 40;
};

TEST_F(NotificationTest, ShowsThroughAnArgumentListAndCancelsWhatItShowed) {
    // The leading dash would read as an option, and a shell would act on the rest.
    const std::string message = "-rf $(reboot); \"quoted\" & more";
    DeviceNotification::Show(message, 0);
    ASSERT_EQ(runs.size(), 1u);
    const std::vector<std::string> expected{"notify-send", "--print-id", "--app-name=Quorrin", "--", "Quorrin", message};
    EXPECT_EQ(runs[0], expected) << "the text is one argument, after the end of options";

    DeviceNotification::CancelAllDisplayed();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].front(), "gdbus");
    EXPECT_EQ(runs[1].back(), "41");
    runs.clear();
    DeviceNotification::CancelAllDisplayed();
    EXPECT_TRUE(runs.empty()) << "nothing shown, nothing to cancel";
}

TEST_F(NotificationTest, ADelayedNotificationWaitsForTheWallClock) {
    auto now = std::chrono::system_clock::now();
    DeviceNotification::Show("later", 2.0);
    EXPECT_TRUE(runs.empty());
    // The delay counts minutes: 2.0 is still pending after 60 seconds and due by 121. The extra
    // second covers the moment between reading now and queueing.
    DeviceNotification::ShowDue(now + std::chrono::seconds(60));
    EXPECT_TRUE(runs.empty());
    DeviceNotification::ShowDue(now + std::chrono::seconds(121));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].back(), "later");
    EXPECT_EQ(DeviceNotification::PendingCount(), 0u);
}

TEST_F(NotificationTest, WithoutANotificationServiceTheyAreDropped) {
    serviceAnswers = false;
    DeviceNotification::Show("nobody listens", 0);
    EXPECT_EQ(DeviceNotification::DisplayedCount(), 0u);
    // The launcher records a run even when it gives no answer, so earlier runs are dropped to see
    // only what cancelling does.
    runs.clear();
    DeviceNotification::CancelAllDisplayed();
    EXPECT_TRUE(runs.empty());
}

TEST(EventReporter, ReportsTakeAnyArgumentAndSendNothing) {
    std::vector<std::vector<std::string>> runs;
    engine::Desktop::SetLauncher([&](const std::vector<std::string>& argv) -> std::optional<std::string> {
        runs.push_back(argv);
        return std::nullopt;
    });
    quorrin::EventReporter::ReportItemFound(nullptr);
    quorrin::EventReporter::ReportMissionDelivered(nullptr);
    quorrin::EventReporter::ReportPlayerDied({1, 2, 3});
    quorrin::EventReporter::ReportEnemyKilled({0, 0, 0});
    quorrin::EventReporter::ReportGoldEarned(4294967295u);
    engine::Desktop::ResetLauncher();
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(quorrin::EventReporter::GOLD_EARNED, "gold_earned");
}

}  // namespace

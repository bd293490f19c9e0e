#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

class BuildingData;
class Camel;
class Friend;

// A screen opened with an argument takes it through this (the cutscene its building, the
// companion screen its companion, the boss banner its name).
template <class Arg>
class UiArgument {
public:
    virtual ~UiArgument() = default;
    virtual void Receive(Arg& argument) = 0;
};

// A screen that the factory opens right after creating it (the shops, the architect).
class UiOpenable {
public:
    virtual ~UiOpenable() = default;
    virtual void Open() = 0;
};

// Creates every screen, popup window, tooltip, temporary message, black screen and boss
// banner from its template, under its own interface root, and refuses the requests that
// cannot be honoured: most screens stay shut while a menu is open (the menu guard) or while a
// copy is up (the single-copy guard). Templates are names in the scene's template library; a
// screen whose template is not registered yet is never opened.
class UiFactory : public SceneSingleton<UiFactory> {
public:
    std::string temporaryTextPrefab = "TemporaryTextUi";
    std::string wizardShopPrefab = "WizardShopUi";
    std::string architectPrefab = "ArchitectUi";
    std::string titleScreenPrefab = "TitleScreenUi";
    std::string tooltipPrefab = "TooltipUi";
    std::string cutscenePrefab = "BuildingCutsceneUi";
    std::string cactusGodPrefab = "CactusGodUi";
    std::string miniBossPrefab = "MiniBossUi";
    std::string worldString = "WorldStringUi";
    std::string camelName = "CamelNameUi";
    std::string blackScreen = "BlackScreen";
    std::string itemShop = "ShopUi";
    std::string popup = "PopupInfoUi";
    std::string merchantChoice = "MerchantChoice";
    std::string jobBoard = "JobBoardUi";
    std::string tutorial = "TutorialUi";
    std::string villageProtector = "VillageProtectorUi";
    std::string settingsMenu = "MenuViewerUi";
    std::string inventory = "InventoryUi";
    std::string timeShrine = "TimeShrineUi";
    std::string friendUpgrade = "FriendUpgradeUi";
    std::string progressBoard = "ProgressBoardUi";
    std::string quests = "QuestScreenUi";
    std::string controls = "ControlsUi";
    std::string earlierSaves = "EarlierSavesUi";
    std::string accessibility = "AccessibilityUi";

    static void CreateWizardShop();
    static void CreateArchitect();
    void InstanceCreateArchitect() { CreateArchitect(); }
    // `position` is a point of the interface canvas (x, y in interface units; z unused).
    static void CreateTooltip(const std::string& displayText, const glm::vec3& position);
    static void CreateCutscene(const BuildingData& buildingData);
    static void CreateCactusGod();
    static void CreateShop();
    static void Popup();
    static void MiniBoss(const std::string& name);
    // The label follows `target` (a character's object).
    static void WorldString(engine::Object& target, const std::string& newName);
    static void CamelNameUi(Camel& camel);
    static void BlackScreen(float duration);
    static void Tutorial(engine::Object& parent);
    static void MerchantChoice();
    static void JobBoard();
    static void VillageProtectorUi();
    static void FriendUpgrade(Friend& companion);
    static void SettingsMenu();
    // The help screen of controls; opened from the settings menu, so no menu keeps it shut.
    static void Controls();
    // "Restore an earlier save", opened from the settings menu too.
    static void EarlierSaves();
    static void Accessibility();
    static void ProgressBoard();
    static void Inventory();
    static void Quests();
    static void TimeShrine();
    static void CreateTemporaryText(const std::string& text, float duration);

    // Is a screen of this class up (by the class name its template gives it)?
    static bool IsScreenUp(const std::string& screenClass);

    void Start() override;

private:
    struct Request {
        const std::string* templateName;
        const char* screenClass;
        bool menuGuard = false;
        bool singleCopy = true;
        engine::Object* parent = nullptr;  // none: under the factory
    };
    // The created screen, or null when the request was refused or has no template.
    static engine::Object* Create(const Request& request);
    template <class Arg>
    static void Pass(engine::Object* screen, Arg& argument);
    static void OpenScreen(engine::Object* screen);
    void CreateTitleScreen();
};

}  // namespace quorrin

#pragma once
#include <string>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/scene_singleton.h"
#include "game/ui/ui_factory.h"

namespace quorrin {

class BuildingData;
class BuildingList;

// The architect's catalogue: one blueprint card per building, with what the next level costs
// and a button that says what can be done. Game time stands still while it is open.
class ArchitectUi : public SceneSingleton<ArchitectUi>, public UiOpenable {
public:
    engine::Handle<engine::FadeGroup> canvas;
    engine::Handle<engine::Widget> itemHolder;
    std::string itemPrefab = "BuildingBlueprintUi";
    const BuildingList* purchasableBuildings = nullptr;
    engine::Event<> onWindowClosed;
    engine::Handle<engine::Button> closeButton;

    void Open() override;
    void ShowShopItems();
    engine::Object* CreateShopItem(const BuildingData& data);
    // Bound to the close button; a purchase closes it too.
    void Close();
    void CloseResponse();
    bool IsClosing() const { return closing_; }

    void Start() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

protected:
    void TearDown() override;

private:
    engine::Routine DestroyLater();
    bool closing_ = false;
    engine::Connection closeListener_, closedResponse_;
};

// One building's card: picture, level, next price, the extra resources, and the buy button.
class BuildingBlueprintUi : public engine::Component {
public:
    const BuildingData* data = nullptr;
    engine::Handle<engine::Image> preview;
    engine::Handle<engine::Label> cost;
    engine::Handle<engine::Label> level;
    engine::Handle<engine::Label> title;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Widget> goldGroup;
    engine::Handle<engine::FadeGroup> canvas;
    std::string iconNumberPrefab = "IconNumberUi";
    engine::Handle<engine::Widget> additionalResourcesParent;
    engine::Handle<engine::Button> buyButton;
    engine::Handle<engine::Label> buyText;

    void SetData(const BuildingData& newBuilding);
    void CreateTooltip();
    void UpdateBuyText();
    void BuyRequest();
    void Buy();

    void Start() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);
    // The picture-and-number line of a cost.
    static engine::Object& BuildIconNumber(engine::Scene& scene, engine::Object* parent);

private:
    void Refresh();
    void ClearResourceLines();
    engine::Connection pictureListener_, buyListener_;
};

}  // namespace quorrin

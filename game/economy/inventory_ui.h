#pragma once
#include <string>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/save/save_records.h"
#include "game/core/scene_singleton.h"

namespace quorrin {

class ResourceData;

// The backpack window, opened from the bottom menu: every resource type held, with its icon
// and count. Entries pop in one after another; game time stands still while it is open.
class InventoryUi : public engine::Component {
public:
    static constexpr int Columns = 5;

    engine::Handle<engine::FadeGroup> canvasGroup;
    engine::Handle<engine::Widget> itemHolder;
    std::string itemPrefab = "InventoryItemUi";
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Label> emptyText;
    bool inOpenRoutine = false;

    void Open();
    void CreateAllItems();
    void CreateSingleItem(const ItemInfo& data);
    void Close();

    void Start() override;
    void OnDestroy() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

private:
    engine::Routine CreateAllItemsRoutine();
    engine::Routine DestroyLater();
    bool closing_ = false;
    int created_ = 0;
    engine::Connection closeListener_;
};

// One entry of the backpack; pressing it tells what the item is good for.
class InventoryItemUi : public engine::Component {
public:
    engine::Handle<engine::Image> itemImage;
    engine::Handle<engine::Label> amountText;
    engine::Handle<engine::Label> nameText;
    engine::Handle<engine::Button> button_;

    void SetData(const ItemInfo& info);
    void Interact();
    const ResourceData* Data() const { return data_; }
    bool IsSpinning() const { return spinning_; }

    void Start() override;

    static engine::Object& Build(engine::Scene& scene, engine::Object* parent);

private:
    engine::Routine Bounce();
    const ResourceData* data_ = nullptr;
    bool spinning_ = false;
    engine::Connection pressListener_;
};

// Marks the backpack's place in the interface.
class InventoryHolderUi : public SceneSingleton<InventoryHolderUi> {};

}  // namespace quorrin

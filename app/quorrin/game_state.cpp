/*
 * Turns the game's state tree into one JSON value and adds two frame timing figures, which replace
 * entries of the same name.
 */
#include "game_state.h"

#include "engine/render/frame_rate.h"
#include "game/boot/world_scene.h"

namespace quorrin_app {

namespace {
nlohmann::json ToJson(const engine::StateValue& value) {
    using Kind = engine::StateValue::Kind;
    switch (value.GetKind()) {
        case Kind::Null: return nullptr;
        case Kind::Bool: return value.AsBool();
        case Kind::Integer: return value.AsInteger();
        case Kind::Real: return value.AsNumber();
        case Kind::Text: return value.AsText();
        case Kind::Array: {
            // Made explicitly because a default json is null: an empty list has to come out as [],
            // not null.
            nlohmann::json array = nlohmann::json::array();
            for (const auto& item : value.Items()) array.push_back(ToJson(item));
            return array;
        }
        case Kind::Object: {
            nlohmann::json object = nlohmann::json::object();
            // Keys and items run in parallel: key i names item i.
            for (std::size_t i = 0; i < value.Size(); ++i) object[value.Keys()[i]] = ToJson(value.Items()[i]);
            return object;
        }
    }
    return nullptr;
}
}  // namespace

nlohmann::json GameState(engine::Scene& scene) {
    nlohmann::json state = ToJson(quorrin::WorldScene::State());
    // Indexing by name works on an object or on null, which becomes an object; other JSON types
    // throw.
    state["fps"] = engine::FrameRate::LastSecond();
    state["firstFrameMs"] = engine::FrameRate::FirstFrameMs();
    return state;
}

}  // namespace quorrin_app

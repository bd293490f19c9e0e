#pragma once
#include <memory>
#include <vector>

namespace quorrin {

// An authored data asset (a resource type, a list of names, ...), loaded at start-up.
class Asset {
public:
    virtual ~Asset() = default;
};

// Every loaded authored asset, in load order.
class Assets {
public:
    static void Add(std::shared_ptr<Asset> asset) { All().push_back(std::move(asset)); }
    static void Clear() { All().clear(); }
    template <class T>
    static T* First() {
        for (auto& a : All())
            if (auto* t = dynamic_cast<T*>(a.get())) return t;
        return nullptr;
    }
    template <class T>
    static std::vector<T*> OfType() {
        std::vector<T*> found;
        for (auto& a : All())
            if (auto* t = dynamic_cast<T*>(a.get())) found.push_back(t);
        return found;
    }

private:
    static std::vector<std::shared_ptr<Asset>>& All() {
        static std::vector<std::shared_ptr<Asset>> assets;
        return assets;
    }
};

// Base of a single shared authored asset: Instance is the first loaded asset of type T.
template <class T>
class SingletonAsset : public Asset {
public:
    static T* Instance() {
        if (!instance_ || !Alive(instance_)) instance_ = Assets::First<T>();
        return instance_;
    }

private:
    static bool Alive(T* asset) {
        for (T* a : Assets::OfType<T>())
            if (a == asset) return true;
        return false;
    }
    static inline T* instance_ = nullptr;
};

}  // namespace quorrin

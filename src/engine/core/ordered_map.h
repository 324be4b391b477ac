#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/error.h"

namespace engine {

/// A hash map that is walked in insertion order, except that a new entry takes the place of the entry removed last.
/// Removing during a walk is safe; adding may move the values.
template <class Key, class Value>
class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;

    template <class Map, class Item>
    class Cursor {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = Item*;
        using reference = Item&;

        Cursor() = default;
        Cursor(Map* map, std::size_t slot) : map_(map), slot_(slot) { SkipHoles(); }

        Item& operator*() const { return *map_->slots_[slot_]; }
        Item* operator->() const { return &**this; }
        Cursor& operator++() {
            ++slot_;
            SkipHoles();
            return *this;
        }
        Cursor operator++(int) { return std::exchange(*this, Cursor(map_, slot_ + 1)); }
        bool operator==(const Cursor& other) const { return AtEnd() ? other.AtEnd() : slot_ == other.slot_; }

    private:
        bool AtEnd() const { return !map_ || slot_ >= map_->slots_.size(); }
        void SkipHoles() {
            while (!AtEnd() && !map_->slots_[slot_]) ++slot_;
        }

        Map* map_ = nullptr;
        std::size_t slot_ = 0;
    };

    auto begin() { return Cursor<OrderedMap, Entry>(this, 0); }
    auto end() { return Cursor<OrderedMap, Entry>(this, slots_.size()); }
    auto begin() const { return Cursor<const OrderedMap, const Entry>(this, 0); }
    auto end() const { return Cursor<const OrderedMap, const Entry>(this, slots_.size()); }

    std::size_t Size() const { return index_.size(); }
    bool IsEmpty() const { return index_.empty(); }
    bool Contains(const Key& key) const { return index_.contains(key); }

    /// Null when the key is absent.
    Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
    const Value* Find(const Key& key) const {
        const auto found = index_.find(key);
        return found == index_.end() ? nullptr : &slots_[found->second]->second;
    }

    /// A copy of the value, or `fallback` when the key is absent.
    Value ValueOr(const Key& key, Value fallback = {}) const {
        const Value* value = Find(key);
        return value ? *value : fallback;
    }

    /// An absent key is an error.
    Value& At(const Key& key) { return const_cast<Value&>(std::as_const(*this).At(key)); }
    const Value& At(const Key& key) const {
        if (const Value* value = Find(key)) return *value;
        throw Error("no entry with the key {}", Printable(key));
    }

    /// A key that is present is an error.
    Value& Add(const Key& key, Value value) {
        const std::size_t slot = holes_.empty() ? slots_.size() : holes_.back();
        if (!index_.emplace(key, slot).second) throw Error("there is already an entry with the key {}", Printable(key));
        if (holes_.empty()) return slots_.emplace_back(std::in_place, key, std::move(value))->second;
        holes_.pop_back();
        return slots_[slot].emplace(key, std::move(value)).second;
    }

    /// Adds the entry, or replaces its value in place.
    Value& Set(const Key& key, Value value) {
        if (Value* present = Find(key)) return *present = std::move(value);
        return Add(key, std::move(value));
    }

    /// Adds a default value when the key is absent.
    Value& operator[](const Key& key) {
        Value* present = Find(key);
        return present ? *present : Add(key, Value{});
    }

    bool Remove(const Key& key) {
        const auto found = index_.find(key);
        if (found == index_.end()) return false;
        const std::size_t slot = found->second;
        index_.erase(found);
        slots_[slot].reset();
        holes_.push_back(slot);
        return true;
    }

    void Clear() { *this = {}; }

    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        for (const Entry& entry : *this) keys.push_back(entry.first);
        return keys;
    }

    std::vector<Value> Values() const {
        std::vector<Value> values;
        for (const Entry& entry : *this) values.push_back(entry.second);
        return values;
    }

private:
    static auto Printable(const Key& key) {
        if constexpr (std::is_enum_v<Key>) {
            return static_cast<int>(key);
        } else {
            return key;
        }
    }

    std::vector<std::optional<Entry>> slots_;
    std::unordered_map<Key, std::size_t> index_;
    std::vector<std::size_t> holes_;
};

}  // namespace engine

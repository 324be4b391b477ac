#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace torvi {

/// A list that `Add` keeps in the order of a comparer.
template <class T>
class SortList : public std::vector<T> {
public:
    /// Negative when the first comes before the second, 0 when they are equal.
    using Compare = std::function<int(const T&, const T&)>;

    explicit SortList(Compare comparer) : m_pobjComparer(std::move(comparer)) {}

    const Compare& Comparer() const { return m_pobjComparer; }

    void Add(T item) { AddTo(std::move(item), 0, this->size()); }

    /// Inserts within a range of positions. Among equal items it lands behind the one that the search meets first.
    void AddTo(T item, std::size_t n32Start, std::size_t n32End) {
        while (n32Start < n32End) {
            const std::size_t middle = (n32Start + n32End) / 2;
            const int order = m_pobjComparer(item, this->at(middle));
            if (order == 0) {
                n32Start = n32End = middle + 1;
            } else if ((order < 0) != Reverse) {
                n32End = middle;
            } else {
                n32Start = middle + 1;
            }
        }
        this->insert(this->begin() + std::min(n32Start, this->size()), std::move(item));
    }

    /// The list is in descending order.
    bool Reverse = false;

private:
    Compare m_pobjComparer;
};

}  // namespace torvi

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

namespace Quarnel {

// What a 128-bit vector load needs.
inline constexpr int VectorAlignment = 16;

// An array of plain values in aligned storage. Resizing never keeps the contents, and indices are not checked.
// A refused allocation throws std::bad_alloc and leaves the array empty.
template <class T>
class ArrayBasic {
    static_assert(std::is_trivially_destructible_v<T>);

public:
    ArrayBasic() = default;

    // A copy of the other array, or a view of its elements that must not outlive them.
    ArrayBasic(const ArrayBasic& other, bool view = false) {
        if (view) {
            data = other.data;
            size = other.size;
        } else {
            SetSize(other.size);
            std::ranges::copy(other, data);
        }
    }

    ArrayBasic& operator=(const ArrayBasic&) = delete;
    ~ArrayBasic() { Free(); }

    // Releases the storage. A view stays as it is.
    void Free() {
        if (!Owns())
            return;
        ::operator delete(data, alignment);
        data = nullptr;
        size = capacity = 0;
    }

    // Gives the array n elements of undefined value. Nothing changes, not even the size, when n is the capacity.
    void SetSize(int n, int alignTo = VectorAlignment) {
        if (n == capacity)
            return;
        Allocate(n, alignTo);
        size = capacity;
    }

    // SetSize, with the elements set to zero.
    void SetSizeClear(int n, int alignTo = VectorAlignment) {
        SetSize(n, alignTo);
        std::fill_n(data, size, T{});
    }

    // Makes room for n elements. An array that has to grow for it comes out empty.
    void Reserve(int n, int alignTo = VectorAlignment) {
        if (n > capacity)
            Allocate(n, alignTo);
    }

    // Appends an element. A full array grows fourfold and keeps its elements.
    void Add(T element) {
        if (size >= capacity) {
            const ArrayBasic kept(*this);
            Reserve(size > 0 ? 4 * size : 16);
            std::ranges::copy(kept, data);
            size = kept.size;
        }
        data[size++] = element;
    }

    int GetSize() const { return size; }
    int GetCapacity() const { return capacity; }
    T* GetData() { return data; }
    const T* GetData() const { return data; }

    T& operator[](int i) { return data[i]; }
    const T& operator[](int i) const { return data[i]; }

    T* begin() { return data; }
    T* end() { return data + size; }
    const T* begin() const { return data; }
    const T* end() const { return data + size; }

protected:
    bool Owns() const { return capacity > 0; }

private:
    void Allocate(int n, int alignTo) {
        Free();
        data = nullptr;
        size = 0;
        if (n < 1)
            return;
        if (static_cast<std::size_t>(n) > PTRDIFF_MAX / sizeof(T))
            throw std::bad_alloc();
        alignment = static_cast<std::align_val_t>(alignTo);
        data = static_cast<T*>(::operator new(static_cast<std::size_t>(n) * sizeof(T), alignment));
        capacity = n;
    }

    T* data = nullptr;
    int size = 0;
    int capacity = 0; // 0 in a view
    std::align_val_t alignment{};
};

// A table of plain values, stored row after row.
template <class T>
class ArrayBasic2 {
public:
    ArrayBasic2() = default;
    ArrayBasic2(const ArrayBasic2&) = default;

    ArrayBasic2& operator=(const ArrayBasic2& other) {
        if (this != &other) {
            SetSize(other.rows, other.columns);
            std::ranges::copy(other.elements, elements.begin());
        }
        return *this;
    }

    void Free() { SetSize(0, 0); }

    // The contents are kept only when the number of elements stays the same.
    void SetSize(int newRows, int newColumns, int alignTo = VectorAlignment) {
        rows = columns = 0;
        elements.SetSize(newRows * newColumns, alignTo);
        rows = newRows;
        columns = newColumns;
    }

    void SetSizeClear(int newRows, int newColumns) {
        SetSize(newRows, newColumns);
        std::ranges::fill(elements, T{});
    }

    int GetRows() const { return rows; }

    T* operator[](int row) { return &elements[row * columns]; }
    const T* operator[](int row) const { return &elements[row * columns]; }

private:
    ArrayBasic<T> elements;
    int rows = 0;
    int columns = 0;
};

// An array of pointers that deletes the objects when it is destroyed, unless it is a view.
template <class T>
class ArrayOwnedPtr : public ArrayBasic<T*> {
public:
    ArrayOwnedPtr() = default;

    // A view of the other array.
    explicit ArrayOwnedPtr(const ArrayBasic<T*>& other) : ArrayBasic<T*>(other, true) {}
    ArrayOwnedPtr(const ArrayOwnedPtr&) = delete;

    ~ArrayOwnedPtr() {
        if (this->Owns())
            for (T* element : *this)
                delete element;
    }

    // Gives the array n null pointers.
    void SetSize(int n, int alignTo = VectorAlignment) { this->SetSizeClear(n, alignTo); }
};

} // namespace Quarnel
